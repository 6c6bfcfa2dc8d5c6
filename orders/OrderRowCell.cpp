/*
 * Binds one row value to the elements of the row's template and turns taps into order signals.
 * Each binding fills the texts first, then has OrderActions work out the buttons for the order,
 * the role and the current time. The result stays in buttons_, which both the drawing and the
 * later taps read, so a tap raises what the last binding decided, with the order still held in
 * data().
 */
#include "orders/OrderRowCell.h"

#include "platform/core/Application.h"
#include "platform/core/Money.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

namespace {

const Json* firstOf(const Json& record, std::string_view key) {
  const Json* list = member(record, key);
  return list && list->is_array() && !list->empty() ? &(*list)[0] : nullptr;
}

// A hidden button gets neither caption nor position. A shown one without a `right` of its own
// keeps the position that showButtons() gave it just before.
void place(ViewQuery element, const OrderButton& button) {
  element.hidden(!button.shown);
  if (!button.shown) return;
  element.text(button.caption);
  if (button.right) element.style("right:" + std::to_string(*button.right) + "px");
}

}  // namespace

Json OrderRowCell::rowData(const Json& order, std::optional<OrderRole> role) {
  // An unknown role travels as "", which roleFromText() reads back as nullopt when the row is
  // bound.
  return Json{{"order", order}, {"role", role ? roleText(*role) : std::string()}};
}

Points OrderRowCell::heightFor(const Json& order) {
  // The difference, 240 - 180 = 60 points, is the height fillFields() gives "#reply". Both test
  // for an empty message, so change them together.
  return OrderRecord(order).buyerMessage().empty() ? plainHeight : messageHeight;
}

OrderRowCell::OrderRowCell(Application& app, bool detailRow) : TemplateCell(app), detailRow_(detailRow) {
  handle("detail", [this](ViewSignal&) { raise(OrderActions::DETAILS, order()); });
  handle("marketDetail", [this](ViewSignal&) { raise(OrderActions::MARKETDETAIL, order()); });
  handle("close", [this](ViewSignal&) { tap(buttons_.close); });
  handle("delete", [this](ViewSignal&) { tap(buttons_.remove); });
  handle("payment", [this](ViewSignal&) { tap(buttons_.payment); });
  handle("evals", [](ViewSignal&) {});
}

const Json& OrderRowCell::order() const {
  // Stands in for a missing order: it is null, not an object, so dataDidChange() stops before
  // filling anything.
  static const Json none;
  const Json* record = member(data(), "order");
  return record ? *record : none;
}

void OrderRowCell::dataDidChange() {
  if (!order().is_object()) return;
  fillFields(order());
  // The time is read once per binding; buttons that depend on it do not change until the row is
  // bound again.
  buttons_ = OrderActions::of(order(), roleFromText(textAt(data(), "role")), app().now(), detailRow_);
  showButtons();
}

void OrderRowCell::fillFields(const Json& order) {
  const OrderRecord record(order);
  const Json& product = record.product();
  query("#orderid").text("订单编号：" + record.orderNum());
  query("#orderstatus").text(record.stateName());
  const Json* photo = firstOf(product, "product_imgs");
  query("#wearimage").imageUrl(photo ? textAt(*photo, "thum_img") : std::string());
  query("#names").text(textAt(product, "product_name"));
  // A price of 12.5 and a quantity of 2 read "￥12.50x2".
  query("#numbers").text(Money::yuanTextAt(product, "product_price") + "x" + textAt(order, "product_num"));
  query("#dates").text("下单日期：" + textAt(order, "order_date"));
  const std::string message = record.buyerMessage();
  // Both cases set the height, because a row bound again may still have the height of its previous
  // order.
  query("#reply").style(message.empty() ? "height:0px" : "height:60px").text(message.empty() ? "" : "留言：" + message);
  query("#replyLine").style(message.empty() ? "height:0px" : "height:1px");
  const Json* option = firstOf(product, "product_extras");
  query("#evals").hidden(!option).text(option ? textAt(*option, "extra_name") : "");
  query("#evalsPrice").hidden(!option).text(option ? Money::yuanTextAt(*option, "extra_price") : "");
  query("#price").text("金额：" + Money::yuanTextAt(order, "order_acc"));
}

void OrderRowCell::showButtons() {
  // Styles are restored before place() runs, since an earlier binding may have moved a button and
  // place() sets a position only when the button carries one. "#close" starts hidden here and is
  // uncovered by place() when it is shown.
  query("#delete").restoreStyle().style("right:80px").text("删除订单");
  query("#close").restoreStyle().style("right:150px").text("关闭交易").hide();
  query("#payment").restoreStyle().text("立即支付");
  place(query("#close"), buttons_.close);
  place(query("#delete"), buttons_.remove);
  place(query("#payment"), buttons_.payment);
}

void OrderRowCell::tap(const OrderButton& button) {
  // A button that is hidden, or shown without a signal, raises nothing.
  if (button.shown && !button.signal.empty()) raise(button.signal, order());
}

}  // namespace qzv
