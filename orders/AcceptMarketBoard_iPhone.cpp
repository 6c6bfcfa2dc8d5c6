/*
 * Collects a star score and a review for one order and sends them through the shared OrderModel.
 * Star taps set score_, the right bar button validates and sends, and the reply comes back to
 * reviewed() or the whenNotAccepted callback. isSending_ links these steps: it is set just before
 * the send and must be cleared on each way back, or later taps do nothing.
 */
#include "orders/AcceptMarketBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/PageLook.h"
#include "orders/OrderController.h"
#include "orders/OrderModel.h"
#include "orders/OrderRecord.h"
#include "platform/api/ApiReply.h"
#include "platform/core/Utf16.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/TextInput.h"

#include <array>

namespace qzv {

namespace {
// Star n is at index n - 1; the same word serves as signal name and, after "#", as view id.
constexpr std::array<const char*, 5> stars = {"one", "two", "three", "four", "five"};
}  // namespace

AcceptMarketBoard_iPhone::AcceptMarketBoard_iPhone(Application& app, Json dict) : Board(app), dict_(std::move(dict)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  for (int n = 1; n <= 5; ++n)
    handle(declaredClass, stars[static_cast<std::size_t>(n - 1)], [this, n](ViewSignal&) { star(n); });
  // whenNotAccepted repeats the resets that reviewed() makes, so the button works again after a
  // send that doesn't reach that handler.
  onReply(OrderController::addEval, &AcceptMarketBoard_iPhone::reviewed,
          {.failureText = "发送失败！", .handlesRefusals = true, .whenNotAccepted = [this] {
             isSending_ = false;
             orderModel_->setLoaded(false);
           }});
}

void AcceptMarketBoard_iPhone::load() { orderModel_ = &bindShared<OrderModel>(); }

void AcceptMarketBoard_iPhone::createViews() {
  PageLook::apply(*this, "确认收货评价");
  showBarButton(BarSide::right, BarButton::picture("confirm.png"));
}

// Fills the summary from the order on each appearance. Without a photo the image view is left as
// it is.
void AcceptMarketBoard_iPhone::willAppear() {
  const OrderRecord record(dict_);
  const Json& product = record.product();
  const Json* photos = member(product, "product_imgs");
  if (photos && photos->is_array() && !photos->empty()) query("#img").imageUrl(textAt((*photos)[0], "thum_img"));
  query("#name").text(textAt(product, "product_name"));
  // A price of "12.50" and a quantity of "2" give "￥12.50x2".
  query("#price").text("￥" + textAt(product, "product_price") + "x" + textAt(dict_, "product_num"));
  query("#date").text("下单日期：" + textAt(dict_, "order_date"));
  if (auto* review = query("#acticeTitle").as<TextInput>()) review->setEditable(true);
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView("AcceptMarket");
}

void AcceptMarketBoard_iPhone::willDisappear() {
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView("AcceptMarket");
}

// A tap on star 3 stores "3", fills stars one to three and empties four and five, so a lower score
// can be picked after a higher one.
void AcceptMarketBoard_iPhone::star(int count) {
  score_ = std::to_string(count);
  for (int n = 1; n <= 5; ++n)
    query(std::string("#") + stars[static_cast<std::size_t>(n - 1)])
        .style(n <= count ? "image:url(xing.png)" : "image:url(unxing.png)");
}

void AcceptMarketBoard_iPhone::rightTouched() {
  if (isSending_) return;
  auto& tips = app().shared<ToastCenter>();
  // "0" is the starting value and no star sets it, so it means that nothing was chosen.
  if (score_ == "0") return tips.showMessage(*this, "请选择分数");
  const std::string review = trimWhitespace(query("#acticeTitle").text());
  if (review.empty()) return tips.showMessage(*this, "内容不能为空");
  // The length counts UTF-16 units, not bytes: nine Chinese characters take 27 bytes in UTF-8 but
  // count as 9 and are refused.
  if (utf16Length(review) < shortestReview) return tips.showMessage(*this, "内容不能少于10个字");
  app().shared<KeyboardMonitor>().endEditing();
  // Set before the request goes out, so a second tap can't send the review twice.
  isSending_ = true;
  tips.showLoading(*this);
  orderModel_->addEval(Json{{"order_num", OrderRecord(dict_).orderNum()}, {"content", review}, {"score", score_}},
                       this);
}

void AcceptMarketBoard_iPhone::reviewed(const ApiReply& reply) {
  // Both resets come before the checks below, so they also happen for a refusal or a low result.
  isSending_ = false;
  orderModel_->setLoaded(false);
  // A refusal shows nothing; the buyer may send again.
  if (!reply.accepted()) return;
  // An absent result reads as 0 and takes the failure path; the board stays open with the score
  // and text in place.
  if (orderModel_->result().value_or(0) < 1) return app().shared<ToastCenter>().showMessage(*this, "发送失败！");
  if (auto* analytics = app().find<UsageAnalytics>())
    analytics->event("clickAcceptWears", {{"orderNum", OrderRecord(dict_).orderNum()},
                                          {"user_id", app().shared<CurrentUserStore>().ownId().value_or("")}});
  if (BoardStack* own = stack()) own->pop(true);
}

}  // namespace qzv
