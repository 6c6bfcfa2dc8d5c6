// An order with its action buttons (OrderActions): number, status, product
// thumbnail (the placeholder without one), name, "￥%.2fx%@" price and
// quantity, order date, buyer message (collapsed to height 0 without one),
// the first option with its price (hidden without one) and the amount. Its
// data is a row value {"order": OrderRecord, "role": "1" buyer or "2"
// seller} made by the board with rowData(): the board hands the role down,
// the row reads no setting. Each binding fills the row afresh; data that
// is no object leaves it untouched.
//
// Taps raise the row signals of OrderActions with the OrderRecord as the
// signal's object: "detail" DETAILS, "marketDetail" MARKETDETAIL, and each
// shown button the signal its table cell names.
//
// The base of OrderBottomCell_iPhone (the list row) and
// OrderDetailBottom_Cell (the detail row, which also honours "order_del").
// Owned by its list. Main-loop thread only.
#pragma once

#include "orders/OrderActions.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/view/Geometry.h"

namespace qzv {

class OrderRowCell : public TemplateCell {
 public:
  static constexpr Points plainHeight = 180;
  static constexpr Points messageHeight = 240;

  // The row value for `order` seen in `role`.
  static Json rowData(const Json& order, std::optional<OrderRole> role);
  // 180 points, or 240 when the order carries a buyer message.
  static Points heightFor(const Json& order);

  const OrderButtons& buttons() const { return buttons_; }

 protected:
  OrderRowCell(Application& app, bool detailRow);

  void dataDidChange() override;

 private:
  const Json& order() const;
  void fillFields(const Json& order);
  void showButtons();
  void tap(const OrderButton& button);

  bool detailRow_;
  OrderButtons buttons_;
};

}  // namespace qzv
