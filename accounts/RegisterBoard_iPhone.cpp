#include "accounts/RegisterBoard_iPhone.h"

#include "accounts/RegisterModel.h"
#include "accounts/RegisterOneBoard_iPhone.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "common/TextWeight.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

RegisterBoard_iPhone::RegisterBoard_iPhone(Application& app) : Board(app) {
  declareClass("RegisterBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { StepNavigation::apply(*this, "输入昵称", "1/4"); });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { stack()->pop(true); });
  handle("RegisterBoard_iPhone", "next", &RegisterBoard_iPhone::next);
  onMessage(UserController::checkUserNick(), &RegisterBoard_iPhone::handleMessage_UserController_checkUserNick);
}

int RegisterBoard_iPhone::convertToInt(std::string_view text) { return qzv::convertToInt(text); }

void RegisterBoard_iPhone::load() {
  app().shared<SettingsStore>().remove("regNick");
  registerModel_ = &ScreenModel::modelWithObserver<RegisterModel>(app(), *this);
  sending_ = false;
}

void RegisterBoard_iPhone::unload() {
  // A shared model may be gone already when the client ends.
  if (observes(registerModel_)) registerModel_->removeObserver(*this);
  registerModel_ = nullptr;
}

void RegisterBoard_iPhone::next(ViewSignal&) {
  nickName_ = trimWhitespace(query("#nickName").text());
  auto& tips = app().shared<ToastCenter>();
  if (nickName_.empty()) return tips.showMessage(*this, "昵称不能为空！");
  if (convertToInt(nickName_) < minimumNickWeight) return tips.showMessage(*this, "昵称不能少于2个字或4个字符！");
  if (sending_) return;
  sending_ = true;
  checkedNick_ = nickName_;
  registerModel_->checkUserNick(checkedNick_, this);
}

void RegisterBoard_iPhone::handleMessage_UserController_checkUserNick(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return;
  sending_ = false;
  auto& tips = app().shared<ToastCenter>();
  if (message.failed()) return tips.showMessage(*this, "网络错误！");
  if (!message.succeeded()) return;
  if (textAt(registerModel_->msgInfo(), "msg") == "Success" && registerModel_->result().value_or(0) != 0) {
    app().shared<SettingsStore>().set("regNick", Json(checkedNick_));
    stack()->push(Board::make<RegisterOneBoard_iPhone>(app()), true);
    return;
  }
  tips.showMessage(*this, "改昵称已被注册");
}

}  // namespace qzv
