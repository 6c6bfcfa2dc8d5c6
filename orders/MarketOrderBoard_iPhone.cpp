/*
 * Collects what one order needs, sends it and hands the result on to the checkout. `number_` and
 * `addrDict_` hold the current choice: the buttons and the typed text change the first, each
 * appearance works out the second again. `rightTouched` checks both and sends the order; `placed`
 * then reads the outcome from the shared OrderModel. The models are bound in `load`, which has to
 * run before a tap or a reply uses them.
 */
#include "orders/MarketOrderBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/BoardOpening.h"
#include "common/OpenCheckout.h"
#include "common/OpenProduct.h"
#include "common/PageLook.h"
#include "market/WearsModel.h"
#include "orders/AddressRecord.h"
#include "orders/AddressRow.h"
#include "orders/KeyboardLift.h"
#include "orders/MarketOrderAddrBoard_iPhone.h"
#include "orders/OrderController.h"
#include "orders/OrderModel.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Money.h"
#include "platform/core/TextPattern.h"
#include "platform/core/Utf16.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextInput.h"

namespace qzv {

namespace {

const Color accent = Color::rgb(200, 100, 240);

void alert(Application& app, const char* message) { AlertDialog::make(app, "提示", message, "确定", {})->show(); }

}  // namespace

MarketOrderBoard_iPhone::MarketOrderBoard_iPhone(Application& app, OpenOrderPlacing placing)
    : Board(app), placing_(std::move(placing)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "minus", [this](ViewSignal&) { minus(); });
  handle(declaredClass, "add", [this](ViewSignal&) { add(); });
  handle(declaredClass, "addrDetail",
         [this](ViewSignal&) { stack()->push(Board::make<MarketOrderAddrBoard_iPhone>(this->app()), true); });
  handle(declaredClass, "wearDetail", [this](ViewSignal&) {
    // The product page asks for the product again.
    wearsModel_->setLoaded(false);
    auto& opening = this->app().shared<BoardOpening<OpenProduct>>();
    if (opening.hasOpener()) stack()->push(opening.open({textAt(placing_.marketData, "product_id")}), true);
  });
  // Typed text becomes the quantity only through `takeTypedNumber`, here and again when the order
  // is sent.
  handle("RETURN", [this](ViewSignal&) { takeTypedNumber(); });
  // The quantity field and the message view stay above the keyboard.
  handle("WILL_ACTIVE", [this](ViewSignal& signal) {
    if (signal.source()) KeyboardLift::lift(*this, *signal.source(), 32, 256);
  });
  handle("WILL_DEACTIVE", [this](ViewSignal&) { KeyboardLift::lower(*this, true); });
  // `keepsLoading` leaves the loading tip up when the reply comes, so `placed` has to deal with
  // it. A cancelled request gets its own message in place of silence.
  onReply(OrderController::addOrderItem, &MarketOrderBoard_iPhone::placed,
          {.failureText = "请求失败！", .keepsLoading = true, .whenNotAccepted = [this] {
             if (adding_ && adding_->cancelled()) this->app().shared<ToastCenter>().showMessage(*this, "请求订单添加已取消！");
           }});
}

void MarketOrderBoard_iPhone::load() {
  orderModel_ = &bindShared<OrderModel>();
  wearsModel_ = &bindShared<WearsModel>();
}

void MarketOrderBoard_iPhone::createViews() {
  PageLook::apply(*this, "确认订单");
  BarButton next = BarButton::text("下一步", accent, {60, 20});
  next.font = Font{"", 14, false};
  next.offsetX = -5;
  showBarButton(BarSide::right, next);
}

// A product without "cata" or without "cata_virtual" counts as physical goods and so needs an
// address.
bool MarketOrderBoard_iPhone::isVirtual() const {
  const Json* cata = member(placing_.marketData, "cata");
  return cata && intAt(*cata, "cata_virtual").value_or(0) >= 1;
}

// A missing or unreadable number counts as no stock, which makes `add` refuse every step.
long long MarketOrderBoard_iPhone::stock() const { return intAt(placing_.marketData, "product_number").value_or(0); }

// Runs at every appearance, also on the way back from the address picker, so the fields are
// written again from `number_` and `placing_` and a newly picked address shows up.
void MarketOrderBoard_iPhone::willAppear() {
  const Json& product = placing_.marketData;
  query("#minus").text("-");
  query("#add").text("+");
  query("#number").text(std::to_string(number_));
  const Json* photos = member(product, "product_imgs");
  if (photos && photos->is_array() && !photos->empty()) query("#wearimage").imageUrl(textAt((*photos)[0], "img"));
  query("#names").text(textAt(product, "product_name"));
  query("#price").text(Money::yuanTextAt(product, "product_price"));
  query("#store").text("库存" + textAt(product, "product_number"));
  // `extraData` is an object only when an option was chosen; otherwise both option labels are
  // emptied and hidden.
  const bool option = placing_.extraData.is_object();
  query("#extras").hidden(!option).text(option ? textAt(placing_.extraData, "extra_name") : "");
  query("#extrasPrice").hidden(!option).text(option ? Money::yuanTextAt(placing_.extraData, "extra_price") : "");
  showTotal();
  showAddress();
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView("MarketOrder");
}

// Works out (product price + option price) x quantity in Money, not in floating point. With 12.50,
// an option of 2.00 and quantity 3 the sum is 14.50 x 3 = 43.50. Call it after each change of
// `number_`.
void MarketOrderBoard_iPhone::showTotal() {
  const Json* price = member(placing_.marketData, "product_price");
  // A missing price counts as zero, while one that is present but unreadable leaves `unit` empty.
  std::optional<Money> unit = price ? Money::fromJson(*price) : Money();
  if (unit && placing_.extraData.is_object()) {
    const Json* extra = member(placing_.extraData, "extra_price");
    const auto extraPrice = extra ? Money::fromJson(*extra) : Money();
    // An option price that cannot be read empties `unit` as well, so no total is shown that leaves
    // the option out.
    unit = extraPrice ? std::optional(*unit + *extraPrice) : std::nullopt;
  }
  // The product is itself optional: it is empty when the amount goes past the range.
  const std::optional<Money> total = unit ? *unit * number_ : std::nullopt;
  // A price that cannot be read shows as the reply gave it; a total past the
  // range shows none: never a wrapped sum.
  const std::string text = "合计：" + (total ? total->yuanText() : !unit && price ? asText(*price) : std::string());
  query("#total").text(text);
  if (auto* label = query("#total").as<Label>()) {
    label->clearSpans();
    // Spans count UTF-16 units, not bytes. The caption "合计：" is 3 units, so in "合计：￥43.50", 9
    // units long, the colour covers the last 6.
    label->addSpan({.start = 3, .length = utf16Length(text) - 3, .color = accent});
  }
}

void MarketOrderBoard_iPhone::showAddress() {
  // Cleared first, so that virtual goods and a buyer without addresses end with null, the value
  // `rightTouched` tests.
  addrDict_ = Json();
  query("#addrRow").style("margin-top:74px;");
  if (isVirtual()) {
    // Virtual goods need no delivery, so the address row folds to zero height and `addrDict_`
    // stays null.
    query("#addrRow").style("margin-top:64px;height:0px");
    return;
  }
  query("#defaultTips").hide();
  // A picked address wins over the list that came with the purchase; a setting that holds no
  // object falls through to that list.
  auto picked = app().shared<SettingsStore>().archive("selectAddr");
  if (picked && picked->is_object()) {
    addrDict_ = *picked;
    AddressRecord record(addrDict_);
    AddressRow::show(*view(), record, record.line());
    return;
  }
  if (placing_.addrArray.is_array() && !placing_.addrArray.empty() && placing_.addrArray[0].is_object()) {
    // The first address shows its area names alone, as listed.
    addrDict_ = placing_.addrArray[0];
    AddressRecord record(addrDict_);
    AddressRow::show(*view(), record, record.areaNames());
    return;
  }
  // Neither source gave an address: the tip takes the place of the address view.
  query("#addrDefault").hide();
  query("#defaultTips").show();
}

void MarketOrderBoard_iPhone::willDisappear() {
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView("MarketOrder");
}

void MarketOrderBoard_iPhone::minus() {
  // The quantity never goes below 1.
  if (number_ <= 1) return;
  --number_;
  query("#number").text(std::to_string(number_));
  showTotal();
}

void MarketOrderBoard_iPhone::add() {
  // Tests the next value before taking it: with a stock of 5, going from 5 to 6 is refused and
  // `number_` stays 5.
  if (number_ + 1 > stock()) return alert(app(), "商品数量不能大于库存");
  ++number_;
  query("#number").text(std::to_string(number_));
  showTotal();
}

// Brings the typed text into the range from 1 to the stock. With a stock of 5, "3" and "+3" give 3
// and "12" gives 5. Text that is no whole number resets the quantity to 1 with an alert.
void MarketOrderBoard_iPhone::takeTypedNumber() {
  KeyboardLift::lower(*this, true);
  const std::string typed = trimWhitespace(query("#number").text());
  if (TextPattern::matchesWhole(typed, TextPattern::kWholeNumber)) {
    auto value = asInt(Json(typed[0] == '+' ? typed.substr(1) : typed));
    // Digits that do not convert, such as a number too long for the type, count as the whole
    // stock.
    long long wanted = value.value_or(stock());
    if (wanted >= stock()) wanted = stock();
    // The lower bound is applied last and wins over the stock: with a stock of 0 the quantity is
    // still 1.
    number_ = static_cast<int>(std::max<long long>(wanted, 1));
    query("#number").text(std::to_string(number_));
    showTotal();
    return;
  }
  number_ = 1;
  query("#number").text("1");
  showTotal();
  alert(app(), "请输入正确的数量！");
}

void MarketOrderBoard_iPhone::rightTouched() {
  // One order at a time: a tap is dropped until the last request has settled.
  if (adding_ && !adding_->settled()) return;
  // The order is for the quantity shown: the typed text is taken first, and
  // an invalid one resets to 1 with its alert and sends nothing.
  const bool valid = TextPattern::matchesWhole(trimWhitespace(query("#number").text()), TextPattern::kWholeNumber);
  // `valid` is worked out before this call because the call overwrites an invalid text with 1,
  // after which the mistake could no longer be seen.
  takeTypedNumber();
  if (!valid) return;
  // Kept in a member because the checkout request needs the same message once the reply is in.
  message_ = trimWhitespace(query("#evals").text());
  Json order = {{"marketData", placing_.marketData}, {"buyer_msg", message_}, {"number", number_}};
  if (placing_.extraData.is_object()) order["extraData"] = placing_.extraData;
  if (!isVirtual()) {
    // Leaves before the loading tip is shown, so nothing has to be dismissed here.
    if (!addrDict_.is_object()) return app().shared<ToastCenter>().showMessage(*this, "地址不能为空！");
    order["addrId"] = AddressRecord(addrDict_).id();
  }
  app().shared<ToastCenter>().showLoading(*this, "正在加载");
  adding_ = orderModel_->addOrderItem(order, this);
}

void MarketOrderBoard_iPhone::placed(const ApiReply&) {
  // A missing result counts as 0, so only an explicit 1 or more goes on to the checkout.
  if (orderModel_->result().value_or(0) < 1) {
    // The tip is still up because of `keepsLoading`, so it goes before the message is shown.
    dismissLoading();
    return app().shared<ToastCenter>().showMessage(*this, "订单添加失败！");
  }
  orderNum_ = orderModel_->orderNum();
  // No checkout without the order it pays.
  if (orderNum_.empty()) return app().shared<ToastCenter>().showMessage(*this, "请求失败！");
  CheckoutRequest request;
  request.marketData = placing_.marketData;
  request.number = number_;
  request.msg = message_;
  request.orderNum = orderNum_;
  // Anything but an object is passed on as null, so the checkout sees either a full option or
  // none.
  request.extraData = placing_.extraData.is_object() ? placing_.extraData : Json();
  request.returnTo = CheckoutRequest::ReturnTo::market;
  stack()->push(openBoard(app(), OpenCheckout{request}), true);
  // Analytics may be absent, and the order goes on without it. With no own id, "user_id" is logged
  // as empty text.
  if (auto* analytics = app().find<UsageAnalytics>()) {
    auto own = app().shared<CurrentUserStore>().ownId();
    analytics->event("clickMarketOrder", {{"orderNum", orderNum_}, {"user_id", own.value_or("")}});
  }
}

}  // namespace qzv
