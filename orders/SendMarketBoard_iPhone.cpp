/*
 * Drives the shipping form in two request rounds. Each appearance asks for the companies, and the
 * reply, like the wheel's done button, goes through take, which sets logistics_ and the label
 * together. commit sends only when both a number and a company are there, and shipped acts on the
 * answer. logisticsSelected_ is the turned row and logistics_ the taken company, so the two can
 * differ while the wheel is open.
 */
#include "orders/SendMarketBoard_iPhone.h"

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
#include "platform/ui/view/Label.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/wheel/WheelPanel.h"
#include "platform/ui/wheel/WheelPicker.h"

namespace qzv {

SendMarketBoard_iPhone::SendMarketBoard_iPhone(Application& app, std::string orderNum)
    : Board(app), orderNum_(std::move(orderNum)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "type", [this](ViewSignal&) { openChooser(); });
  handle(declaredClass, "commit", [this](ViewSignal&) { commit(); });
  onReply(OrderController::getLogistics, &SendMarketBoard_iPhone::companiesArrived);
  // Refusals are delivered to shipped as well, so it has to test accepted() before it reads the
  // result.
  onReply(OrderController::sendMarket, &SendMarketBoard_iPhone::shipped, {.handlesRefusals = true});
}

void SendMarketBoard_iPhone::load() { orderModel_ = &bindShared<OrderModel>(); }

void SendMarketBoard_iPhone::createViews() { PageLook::apply(*this, "订单发货"); }

void SendMarketBoard_iPhone::willAppear() {
  orderModel_->getLogistics(this);
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView("SendMarket");
}

void SendMarketBoard_iPhone::willDisappear() {
  closeChooser();
  if (auto* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView("SendMarket");
}

void SendMarketBoard_iPhone::companiesArrived(const ApiReply&) {
  logisticsArray_ = orderModel_->logisticsArray();
  // An empty reply replaces the stored list but leaves the company taken earlier and its label in
  // place.
  if (logisticsArray_.empty()) return;
  take(logisticsSelected_);
}

void SendMarketBoard_iPhone::take(int row) {
  if (logisticsArray_.empty()) return;
  const int last = static_cast<int>(logisticsArray_.size()) - 1;
  // A new list may be shorter than the one the row was turned in: row 5 in a list of 3 becomes row
  // 2, the last.
  logistics_ = logisticsArray_[static_cast<std::size_t>(std::clamp(row, 0, last))];
  query("#type").text(LogisticsCompanyRecord(logistics_).name());
}

void SendMarketBoard_iPhone::openChooser() {
  app().shared<KeyboardMonitor>().endEditing();
  // A chooser still open is closed first, so panel_ and wheel_ refer to the one about to be shown.
  closeChooser();
  wheel_ = View::make<WheelPicker>(app());
  wheel_->setSource({
      .components = [] { return 1; },
      .rows = [this](int) { return static_cast<int>(logisticsArray_.size()); },
      .title = [this](int row, int) {
        return LogisticsCompanyRecord(logisticsArray_[static_cast<std::size_t>(row)]).name();
      },
      // Each company's label is a quarter of the board wide.
      .rowView = [this](int row, int) -> std::shared_ptr<View> {
        auto label = View::make<Label>();
        label->setText(LogisticsCompanyRecord(logisticsArray_[static_cast<std::size_t>(row)]).name());
        label->mutableStyle().font = Font{"", 17, false};
        label->mutableStyle().textAlignment = TextAlignment::center;
        label->setFrame({0, 0, view()->frame().width / 4, 60});
        return label;
      },
  });
  wheel_->setRowHeight(60);
  wheel_->selectRow(logisticsSelected_, 0);
  // Turning only notes the row; the company changes when take runs, on the done button or on the
  // next companies reply.
  wheel_->setSelectHandler([this](WheelPicker&, int row, int) { logisticsSelected_ = row; });
  panel_ = WheelPanel::make(app(), wheel_, 40, "确定");
  panel_->setDoneHandler([this](WheelPanel&) {
    take(logisticsSelected_);
    closeChooser();
  });
  panel_->show();
}

void SendMarketBoard_iPhone::closeChooser() {
  if (panel_) panel_->close();
  panel_.reset();
  wheel_.reset();
}

void SendMarketBoard_iPhone::commit() {
  // The message is kept after it ends, so it blocks only while unsettled and a later commit
  // passes.
  if (shipping_ && !shipping_->settled()) return;
  const std::string number = trimWhitespace(query("#number").text());
  if (number.empty()) return app().shared<ToastCenter>().showMessage(*this, "订单号不能为空！");
  // logistics_ is null until take has run, so a commit before the companies arrive stops here.
  if (!logistics_.is_object()) return app().shared<ToastCenter>().showMessage(*this, "请选择物流公司！");
  app().shared<KeyboardMonitor>().endEditing();
  showLoading();
  shipping_ = orderModel_->sendMarket(
      Json{{"logisNum", number}, {"logisId", LogisticsCompanyRecord(logistics_).id()}, {"orderNum", orderNum_}}, this);
}

void SendMarketBoard_iPhone::shipped(const ApiReply& reply) {
  // A refusal shows nothing; the seller may commit again.
  if (!reply.accepted()) return;
  // A reply without a result counts as 0 and so as failed.
  if (orderModel_->result().value_or(0) < 1) return app().shared<ToastCenter>().showMessage(*this, "发货失败");
  if (auto* analytics = app().find<UsageAnalytics>())
    analytics->event("clickSendWears", {{"orderNum", orderNum_},
                                        {"user_id", app().shared<CurrentUserStore>().ownId().value_or("")}});
  orderModel_->setLoaded(false);
  if (BoardStack* own = stack()) own->pop(true);
}

}  // namespace qzv
