/*
 * Runs the checkout as a chain in which each reply starts the next request: configuration, pay
 * ways, balance, and then the rows are drawn. A tap takes either the wallet road, which ends in
 * paidFromWallet, or the Alipay road, which ends in alipayFinished. Both compute the total afresh
 * from request_, and both leave through returnAfterPayment. paying_ is shared by the two roads and
 * has to be cleared when a payment ends, or later taps are ignored. product_ and merchant_ are
 * filled once the pay ways are read.
 */
#include "payment/AlipayBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/BoardKinds.h"
#include "common/BoardOpening.h"
#include "common/OpenOrderList.h"
#include "common/PageLook.h"
#include "orders/OrderController.h"
#include "orders/OrderModel.h"
#include "payment/AlipayCell_iPhone.h"
#include "payment/AlipayPayment.h"
#include "payment/LoadingTip.h"
#include "payment/CheckoutLine.h"
#include "payment/PocketController.h"
#include "payment/PocketModel.h"
#include "platform/core/Utf16.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Label.h"

namespace qzv {

namespace {

const Color accent = Color::rgb(200, 100, 240);

// Colours the text of `label` from UTF-16 position `start` to `end`.
void colour(Label* label, std::size_t start, std::size_t end) {
  if (!label) return;
  // Old spans go first, since showProduct runs again on each pay-ways reply and would pile them
  // up.
  label->clearSpans();
  label->addSpan({.start = start, .length = end - start, .color = accent});
}

}  // namespace

AlipayBoard_iPhone::AlipayBoard_iPhone(Application& app, CheckoutRequest request)
    : Board(app), request_(std::move(request)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(AlipayCell_iPhone::declaredClass, "TAPPED", &AlipayBoard_iPhone::tapped);
  // keepsLoading leaves the loading tip up, as the pay-ways request follows at once.
  onReply(OrderController::getAlipayConfig, &AlipayBoard_iPhone::configurationRead,
          {.failureText = "请求支付宝配置失败！", .cancelledText = "请求支付宝配置已取消！", .keepsLoading = true});
  // Each step takes down only the loading tip, so that a payment's outcome
  // shown as the board comes back keeps its time.
  onReply(OrderController::getPayOrderWay, &AlipayBoard_iPhone::payWaysRead,
          {.failureText = "支付方式请求失败", .cancelledText = "支付方式请求取消", .keepsLoading = true});
  onReply(PocketController::getWalletTotal, &AlipayBoard_iPhone::balanceRead, {.keepsLoading = true});
  // whenNotAccepted clears paying_ too, so a request that comes to nothing does not leave the rows
  // dead to taps.
  onReply(OrderController::pay, &AlipayBoard_iPhone::paidFromWallet,
          {.failureText = "支付请求失败",
           .cancelledText = "支付请求取消",
           .handlesRefusals = true,
           .whenNotAccepted = [this] { paying_ = false; }});
}

void AlipayBoard_iPhone::load() {
  auto& cells = app().shared<CellClasses>();
  cells.addOnce<AlipayCell_iPhone>();
  orderModel_ = &bindShared<OrderModel>();
  pocketModel_ = &bindOwn<PocketModel>();
}

// merchant_ holds the private signing key; payWaysRead fills it again when the board next appears.
void AlipayBoard_iPhone::unload() { merchant_.forget(); }

void AlipayBoard_iPhone::createViews() {
  PageLook::apply(*this, "结算");
  if (request_.returnTo == CheckoutRequest::ReturnTo::market)
    showBarButton(BarSide::right, BarButton::picture("orderDetail.png", {45, 13}));
  list_ = query("#list").sharedAs<ListView>();
  if (list_) {
    list_->setLineCount(1);
    list_->setAnimationSeconds(0.25);
    list_->whileReloading([this](ListView& list) {
      // Without a price in the balance reply the wallet counts as holding 0.
      const Json balance = member(walletTotal_, "price") ? walletTotal_["price"] : Json(0);
      const Points width = list.lineBreadth();
      // There are no rows until the first balance has arrived. The flag then stays set, so later
      // visits keep the old rows until balanceRead reloads the list.
      list.setRows(balanceRead_ ? payWay_ : Json::array(),
                   [&](const Json& way) { return AlipayCell_iPhone::item(way, balance, width); });
    });
    list_->reloadData();
  }
  query("#extras").hide();
  query("#extrasPrice").hide();
}

void AlipayBoard_iPhone::deleteViews() { list_.reset(); }

void AlipayBoard_iPhone::willAppear() {
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView("Alipay");
}

void AlipayBoard_iPhone::didAppear() {
  LoadingTip::showUnlessMessage(*this);
  // First link of the chain; it runs on each appearance, so configuration, pay ways and balance
  // are read anew.
  orderModel_->getAlipayConfig(this);
}

void AlipayBoard_iPhone::willDisappear() {
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView("Alipay");
}

void AlipayBoard_iPhone::rightTouched() {
  if (request_.returnTo != CheckoutRequest::ReturnTo::market || !stack()) return;
  stack()->push(openBoard(app(), OpenOrderList{}), true);
}

void AlipayBoard_iPhone::configurationRead(const ApiReply&) {
  alipayConfig_ = orderModel_->alipayConfig();
  orderModel_->getPayOrderWay(this);
}

void AlipayBoard_iPhone::payWaysRead(const ApiReply&) {
  LoadingTip::dismiss(*this);
  payWay_ = orderModel_->payWayArray();
  showProduct();
  // The price here is for one unit; the amount charged comes from CheckoutLine. Order number 1001
  // gets the orderId "SP_1001", and the wallet road passes product_.orderNumber().
  product_ = Product{.price = Money::fromMember(request_.marketData, "product_price"),
                     .subject = textAt(request_.marketData, "product_id"),
                     .body = textAt(request_.marketData, "product_name"),
                     .orderId = "SP_" + request_.orderNum};
  merchant_ = MerchantConfig(alipayConfig_);
  pocketModel_->getWalletTotal(this);
}

void AlipayBoard_iPhone::balanceRead(const ApiReply&) {
  LoadingTip::dismiss(*this);
  walletTotal_ = pocketModel_->walletTotal();
  balanceRead_ = true;
  if (list_) list_->reloadData();
}

void AlipayBoard_iPhone::showProduct() {
  const Json& product = request_.marketData;
  const Json* images = member(product, "product_imgs");
  if (images && images->is_array() && !images->empty()) {
    const Json& first = images->front();
    const std::string img = textAt(first, "img");
    // The thumbnail stands in when the first entry has no full image; with no images at all the
    // view is left as it was.
    query("#wearimage").imageUrl(img.empty() ? textAt(first, "thum_img") : img);
  }
  query("#names").text(textAt(product, "product_name"));
  const CheckoutLine line(request_);
  const std::string unit = Money::yuanTextAt(request_.marketData, "product_price");
  query("#price").text(unit + "x" + std::to_string(line.number));
  colour(query("#price").as<Label>(), 0, utf16Length(unit));
  query("#extras").hidden(!line.hasOption());
  query("#extrasPrice").hidden(!line.hasOption());
  // Without an option its row folds away.
  if (line.hasOption()) query("#optionRow").restoreStyle().show();
  else query("#optionRow").style("height:0px").hide();
  if (line.hasOption()) {
    query("#extras").text(textAt(line.option, "extra_name"));
    query("#extrasPrice").text(Money::yuanTextAt(line.option, "extra_price"));
  }
  const std::string caption = "应付总额：";
  const auto sum = line.total();
  // Without a readable total (the price rows show the reply's own text) none shows.
  const std::string total = caption + (sum ? sum->yuanText() : std::string());
  query("#total").text(total);
  // Spans count UTF-16 units, not bytes: the caption is 5 units but 15 bytes in UTF-8, so the
  // colour starts at 5. Without a total the span is empty.
  colour(query("#total").as<Label>(), utf16Length(caption), utf16Length(total));
}

void AlipayBoard_iPhone::tapped(ViewSignal& signal) {
  TemplateCell* cell = signal.sourceCell();
  if (!cell || paying_) return;
  const Json* record = member(cell->data(), "payWay");
  const std::string way = record ? textAt(*record, "way_name") : std::string();
  if (way == AlipayCell_iPhone::walletWay) {
    payFromWallet(Money::fromMember(cell->data(), "price"));
  } else if (way == AlipayCell_iPhone::alipayWay) {
    payWithAlipay();
  }
}

// The balance has to exceed the total: with a total of 50.00, a balance of 50.01 pays and one of
// 50.00 shows "余额不足！".
void AlipayBoard_iPhone::payFromWallet(Money balance) {
  auto& tips = app().shared<ToastCenter>();
  const auto total = CheckoutLine(request_).total();
  if (!total) {
    tips.showMessage(*this, "交易失败！");
  } else if (balance > Money() && balance > *total) {
    tips.showLoading(*this);
    // Set before the request goes out, so a second tap cannot start another payment;
    // paidFromWallet or whenNotAccepted clears it.
    paying_ = true;
    orderModel_->pay(product_.orderNumber(), this);
  } else {
    tips.showMessage(*this, "余额不足！");
  }
}

void AlipayBoard_iPhone::payWithAlipay() {
  // Checked before an order is built, since signing needs the merchant's private key.
  if (!merchant_.complete()) {
    AlipayPayment::alertMissingMerchant(app());
    return;
  }
  auto& tips = app().shared<ToastCenter>();
  const auto total = CheckoutLine(request_).total();
  if (!total) {
    tips.showMessage(*this, "交易失败！");
    return;
  }
  const Order order =
      AlipayPayment::order(app(), merchant_, product_.orderId, product_.subject, product_.body, *total);
  // pay returns false when nothing was handed over, so paying_ stays clear and the row can be
  // tapped again.
  paying_ = AlipayPayment::pay(app(), order, merchant_, *this, [this](bool paid) { alipayFinished(paid); });
  if (paying_) tips.showLoading(*this);
  else tips.showMessage(*this, "交易失败！");
}

void AlipayBoard_iPhone::alipayFinished(bool paid) {
  paying_ = false;
  auto& tips = app().shared<ToastCenter>();
  if (!paid) {
    tips.showMessage(*this, "交易失败！");
    return;
  }
  tips.dismiss(*this);
  report("clickMarketAlipay");
  orderModel_->setLoaded(false);
  returnAfterPayment();
}

void AlipayBoard_iPhone::paidFromWallet(const ApiReply& reply) {
  paying_ = false;
  auto& tips = app().shared<ToastCenter>();
  if (!reply.accepted()) {
    tips.showMessage(*this, reply.msgdetail().empty() ? std::string(networkErrorText) : reply.msgdetail());
    return;
  }
  // A reply without a result counts as 0, hence as not paid.
  if (reply.result().value_or(0) < 1) {
    tips.showMessage(*this, "支付失败！");
    return;
  }
  orderModel_->setLoaded(false);
  report("clickMarketPay");
  // Popping to the order list can drop the stack's hold on this board; without this reference the
  // tip call below could use a destroyed object.
  auto keepAlive = shared_from_this();
  ViewController* top = returnAfterPayment();
  tips.showMessage(top ? *top : *this, "支付成功！");
}

// May take this board off its stack, so a caller must touch no member afterwards unless it holds a
// reference.
ViewController* AlipayBoard_iPhone::returnAfterPayment() {
  BoardStack* own = stack();
  if (!own) return nullptr;
  switch (request_.returnTo) {
    case CheckoutRequest::ReturnTo::order:
      if (ViewController* list = own->lowestOfKind(BoardKinds::orderList)) {
        own->popTo(*list, true);
        return list;
      }
      return this;
    case CheckoutRequest::ReturnTo::market: {
      auto list = openBoard(app(), OpenOrderList{});
      own->push(list, true);
      return list.get();
    }
    case CheckoutRequest::ReturnTo::stay:
      return this;
  }
  // Reached only for a mode the switch does not list.
  return this;
}

void AlipayBoard_iPhone::report(const char* event) {
  auto* analytics = app().find<UsageAnalytics>();
  if (!analytics) return;
  const std::string userId = app().shared<CurrentUserStore>().ownId().value_or("");
  // The orderNum sent is product_.orderId, so it carries the "SP_" prefix; without a known user
  // the id is empty.
  analytics->event(event, {{"orderNum", product_.orderId}, {"user_id", userId}});
}

}  // namespace qzv
