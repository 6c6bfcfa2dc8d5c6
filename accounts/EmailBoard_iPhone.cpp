#include "accounts/EmailBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "accounts/PopWithTip.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

EmailBoard_iPhone::EmailBoard_iPhone(Application& app) : Board(app) {
  declareClass("EmailBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) {
    StepNavigation::applyPage(*this, "邮箱");
    showBarButton(BarSide::right, BarButton::picture("doneCommit.png"));
  });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { stack()->pop(true); });
  handle(std::string(RIGHT_TOUCHED), &EmailBoard_iPhone::confirm);
  handle("commit", &EmailBoard_iPhone::sendCode);
  onMessage(UserController::checkEmail(), &EmailBoard_iPhone::handleMessage_UserController_checkEmail);
  onMessage(UserController::sendEmail(), &EmailBoard_iPhone::handleMessage_UserController_sendEmail);
  onMessage(UserController::bindEmail(), &EmailBoard_iPhone::handleMessage_UserController_bindEmail);
}

void EmailBoard_iPhone::load() { loginModel_ = &ScreenModel::modelWithObserver<LoginModel>(app(), *this); }

void EmailBoard_iPhone::unload() {
  // A shared model may be gone already when the client ends.
  if (observes(loginModel_)) loginModel_->removeObserver(*this);
  loginModel_ = nullptr;
}

void EmailBoard_iPhone::sendCode(ViewSignal&) {
  std::string address = trimWhitespace(query("#emailName").text());
  auto& tips = app().shared<ToastCenter>();
  if (address.empty()) return tips.showMessage(*this, "邮箱地址不能为空！");
  tips.showLoading(*this);
  checkedAddress_ = address;
  loginModel_->checkEmail(address, this);
}

void EmailBoard_iPhone::confirm(ViewSignal&) {
  std::string address = trimWhitespace(query("#emailName").text());
  std::string code = trimWhitespace(query("#secureName").text());
  auto& tips = app().shared<ToastCenter>();
  if (address.empty()) return tips.showMessage(*this, "邮箱地址不能为空！");
  if (code.empty()) return tips.showMessage(*this, "验证码不能为空！");
  tips.showLoading(*this);
  loginModel_->bindEmail(address, code, this);
}

bool EmailBoard_iPhone::settledOwnSuccess(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return false;
  auto& tips = app().shared<ToastCenter>();
  tips.dismiss(*this);
  if (message.failed()) tips.showMessage(*this, "网络错误！");
  return message.succeeded();
}

void EmailBoard_iPhone::handleMessage_UserController_checkEmail(ApiMessage& message) {
  if (!settledOwnSuccess(message)) return;
  const Json& info = loginModel_->msgInfo();
  if (textAt(info, "msg") == "Success") {
    loginModel_->sendEmail(checkedAddress_, this);
    return;
  }
  app().shared<ToastCenter>().showMessage(*this, textAt(info, "msgdetail"));
  query("#emailName").text("");
}

void EmailBoard_iPhone::handleMessage_UserController_sendEmail(ApiMessage& message) {
  if (!settledOwnSuccess(message)) return;
  const Json& info = loginModel_->msgInfo();
  if (textAt(info, "msg") == "Success") return;
  app().shared<ToastCenter>().showMessage(*this, textAt(info, "msgdetail"));
  query("#emailName").text("");
}

void EmailBoard_iPhone::handleMessage_UserController_bindEmail(ApiMessage& message) {
  if (!settledOwnSuccess(message)) return;
  const Json& info = loginModel_->msgInfo();
  if (textAt(info, "msg") != "Success")
    return app().shared<ToastCenter>().showMessage(*this, textAt(info, "msgdetail"));
  PopWithTip::pop(*this, "绑定成功！");
}

}  // namespace qzv
