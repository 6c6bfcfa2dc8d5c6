// A row (50 points) of the income and expense: the picture ("#imageItem"),
// the title ("#titile", so spelled), the signed amount ("#price") and the
// date of one record, in its goods ("product"), gift ("gift") or group
// ("user_group") form; a later form overrides an earlier one. An amount
// above 0 shows "+￥12.50", any other "-￥" and its magnitude (a text that is
// no number reads 0). Its "detail" element raises the cell's DETAIL.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string>

namespace qzv {

class PocketInOutDetailCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "PocketInOutDetailCell_iPhone";
  static constexpr double rowHeight = 50;

  explicit PocketInOutDetailCell_iPhone(Application& app);

  // The "#price" text of an amount (JSON number or decimal text).
  static std::string amountText(const Json& amount);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
