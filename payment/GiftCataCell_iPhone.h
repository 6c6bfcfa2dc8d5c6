// A gift category (a third of the list wide, 40 points high): its name.
// Its data is the GiftCategoryRecord; tappable: a tap raises "TAPPED".
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class GiftCataCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "GiftCataCell_iPhone";
  static constexpr double rowHeight = 40;

  explicit GiftCataCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
