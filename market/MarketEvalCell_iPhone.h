// One review line (of the product page's reviews row and of the reviews
// board): data a ProductReviewRecord. It shows "#nick", "#dates" and
// "#evalCon", and of the five stars "#img1" to "#img5" the first
// "eval_score" as "xing.png", the rest "unxing.png" (all empty for a score
// outside 1 to 5). Absent or null data changes nothing. The template's
// "detail" becomes "DETAIL", which the board answers with the reviewer's page.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class MarketEvalCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "MarketEvalCell_iPhone";
  static constexpr int stars = 5;

  explicit MarketEvalCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
