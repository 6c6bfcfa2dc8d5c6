#include "accounts/ForgetOneBoard_iPhone.h"

#include "accounts/ForgetTwoBoard_iPhone.h"
#include "accounts/MessageCodeModel.h"
#include "accounts/RegisterThreeBoard_iPhone.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Button.h"

namespace qzv {

ForgetOneBoard_iPhone::ForgetOneBoard_iPhone(Application& app) : Board(app), countdown_(app) {
  declareClass("ForgetOneBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { createViews(); });
  handle(std::string(WILL_APPEAR), [this](ViewSignal&) { countdown_.showReady(); });
  handle(std::string(DELETE_VIEWS), [this](ViewSignal&) {
    countdown_.stop();
    countdown_.setButton(nullptr);
  });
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
  auto& settings = app().shared<SettingsStore>();
  query("#phone").text("验证码发送到(+" + RegisterThreeBoard_iPhone::callingCodeOf(settings.text("countryTitle")) +
                       ")" + settings.text("regMobile"));
  View* button = query("#codeButton").view();
  countdown_.setButton(std::dynamic_pointer_cast<Button>(button ? button->shared() : nullptr));
}

void ForgetOneBoard_iPhone::codeButton(ViewSignal&) {
  countdown_.startWaiting();
  messageCode_->getForgetMessage(this);
}

void ForgetOneBoard_iPhone::next(ViewSignal&) {
  std::string code = trimWhitespace(query("#codeName").text());
  if (code.empty()) return app().shared<ToastCenter>().showMessage(*this, "验证码不正确！");
  messageCode_->setCode(code);
  stack()->push(Board::make<ForgetTwoBoard_iPhone>(app()), true);
}

void ForgetOneBoard_iPhone::handleMessage_UserController_getForgetMessage(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled() || message.cancelled()) return;
  auto& tips = app().shared<ToastCenter>();
  if (message.failed()) {
    countdown_.refused();
    return tips.showMessage(*this, "网络错误！");
  }
  if (messageCode_->result() == 1) {
    if (!messageCode_->uid().empty()) app().shared<SettingsStore>().set("forgetUid", Json(messageCode_->uid()));
    tips.showMessage(*this, "发送成功！");
    countdown_.startCountdown();
  } else {
    countdown_.refused();
    tips.showMessage(*this, "发送失败！");
  }
}

}  // namespace qzv
