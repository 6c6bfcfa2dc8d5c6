#include "accounts/ForgetOneBoard_iPhone.h"

#include "accounts/ForgetTwoBoard_iPhone.h"
#include "accounts/MessageCodeModel.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

ForgetOneBoard_iPhone::ForgetOneBoard_iPhone(Application& app) : CodeCountdownBoard(app) {
  declareClass("ForgetOneBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { createViews(); });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { stack()->pop(true); });
  handle("ForgetOneBoard_iPhone", "codeButton", &ForgetOneBoard_iPhone::codeButton);
  handle("ForgetOneBoard_iPhone", "next", &ForgetOneBoard_iPhone::next);
  onMessage(UserController::getForgetMessage(), &ForgetOneBoard_iPhone::handleMessage_UserController_getForgetMessage);
}

void ForgetOneBoard_iPhone::load() {
  app().shared<SettingsStore>().remove("forgetUid");
  messageCode_ = &ScreenModel::modelWithObserver<MessageCodeModel>(app(), *this);
}

void ForgetOneBoard_iPhone::unload() {
  // A shared model may be gone already when the client ends.
  if (observes(messageCode_)) messageCode_->removeObserver(*this);
  messageCode_ = nullptr;
}

void ForgetOneBoard_iPhone::createViews() {
  StepNavigation::apply(*this, "找回密码", "2/3");
  showCodeDestination();
}

void ForgetOneBoard_iPhone::codeButton(ViewSignal&) {
  countdown().startWaiting();
  messageCode_->getForgetMessage(this);
}

void ForgetOneBoard_iPhone::next(ViewSignal&) {
  std::string code = trimWhitespace(query("#codeName").text());
  if (code.empty()) return app().shared<ToastCenter>().showMessage(*this, "验证码不正确！");
  messageCode_->setCode(code);
  stack()->push(Board::make<ForgetTwoBoard_iPhone>(app()), true);
}

void ForgetOneBoard_iPhone::handleMessage_UserController_getForgetMessage(ApiMessage& message) {
  if (!messageCode_ || !takeCodeReply(message, messageCode_->result())) return;
  if (!messageCode_->uid().empty()) app().shared<SettingsStore>().set("forgetUid", Json(messageCode_->uid()));
}

}  // namespace qzv
