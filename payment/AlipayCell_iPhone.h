// A pay-way row (50 points) of the checkout and the top-up: the way's name
// and icon, and on the wallet row ("余额支付") the balance. Its data is
// {"payWay": a PayWayRecord, "price": the balance on the wallet row, else 0}.
// Tappable: a tap raises "TAPPED".
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListItem.h"

#include <string_view>

namespace qzv {

class AlipayCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "AlipayCell_iPhone";
  static constexpr double rowHeight = 50;
  static constexpr std::string_view walletWay = "余额支付";
  static constexpr std::string_view alipayWay = "支付宝钱包";

  explicit AlipayCell_iPhone(Application& app);

  // The list item of `way` in a list line `breadth` wide, showing `balance`
  // on the wallet row (the number 0 elsewhere).
  static ListItem item(const Json& way, const Json& balance, Points breadth);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
