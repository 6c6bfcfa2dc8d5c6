// A row (150 points, white) of the gifts received or sent: the member the
// server puts on the row (avatar, nickname, the age on "man_1.png" for
// gender 1 and "woman_1.png" otherwise, the gender icon), the amount of
// the giving ("+12.50" above 0, "-3.00", "0.00"), the gift's picture,
// "名称：玫瑰x3", the unit price "价格：￥1.00" and "日期：" with the date as
// sent. Its data is the GiftGiveRecord; missing parts leave their elements
// empty. Rows raise no signals.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class GiftCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "GiftCell_iPhone";
  static constexpr double rowHeight = 150;

  explicit GiftCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
