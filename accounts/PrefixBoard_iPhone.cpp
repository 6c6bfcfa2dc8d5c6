#include "accounts/PrefixBoard_iPhone.h"

#include "accounts/ModelMessages.h"
#include "accounts/PrefixCell_iPhone.h"
#include "accounts/PrefixModel.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "platform/api/ApiMessage.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

PrefixBoard_iPhone::PrefixBoard_iPhone(Application& app) : Board(app) {
  declareClass("PrefixBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { createViews(); });
  handle(std::string(WILL_APPEAR), [this](ViewSignal&) {
    prefixModel_->reload(this);
    this->app().shared<ToastCenter>().showLoading(*this);
  });
  handle(std::string(DELETE_VIEWS), [this](ViewSignal&) { prefixList_.reset(); });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { stack()->pop(true); });
  handle("PrefixCell_iPhone", "PrefixCell_iPhone", &PrefixBoard_iPhone::choose);
  onMessage(UserController::getPrefix(), &PrefixBoard_iPhone::handleMessage_UserController_getPrefix);
}

void PrefixBoard_iPhone::load() {
  auto& cells = app().shared<CellClasses>();
  if (!cells.has("PrefixCell_iPhone")) cells.add<PrefixCell_iPhone>("PrefixCell_iPhone");
  prefixModel_ = &ScreenModel::modelWithObserver<PrefixModel>(app(), *this);
}

void PrefixBoard_iPhone::unload() {
  // A shared model may be gone already when the client ends.
  if (observes(prefixModel_)) prefixModel_->removeObserver(*this);
  prefixModel_ = nullptr;
  prefixList_.reset();
}

void PrefixBoard_iPhone::createViews() {
  StepNavigation::applyPage(*this, "国家区号");
  View* list = query("#prefixList").view();
  prefixList_ = std::dynamic_pointer_cast<ListView>(list ? list->shared() : nullptr);
  if (!prefixList_) return;
  prefixList_->setLineCount(1);
  prefixList_->setAnimationSeconds(0.25);
  prefixList_->applyBaseInsets();
  prefixList_->whileReloading([this](ListView& list) {
    Size whole = list.bounds().size();
    list.setTotal(1);
    list.setItem(0, {"PrefixCell_iPhone",
                     prefixModel_ ? prefixModel_->feedArray() : Json::array(),
                     whole,
                     ListRule::shortestLine,
                     {}});
  });
  prefixList_->reloadData();
}

void PrefixBoard_iPhone::choose(ViewSignal& signal) {
  const Json* choice = signal.objectJson();
  if (!choice) return;
  auto& settings = app().shared<SettingsStore>();
  settings.set("regPid", replyValue(*choice, "preId"));
  settings.set("countryTitle", replyValue(*choice, "title"));
  stack()->pop(true);
}

void PrefixBoard_iPhone::handleMessage_UserController_getPrefix(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return;
  auto& tips = app().shared<ToastCenter>();
  tips.dismiss(*this);
  if (message.failed()) return tips.showMessage(*this, "网络错误！");
  if (message.succeeded() && prefixList_) prefixList_->reloadData();
}

}  // namespace qzv
