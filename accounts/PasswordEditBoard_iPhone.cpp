#include "accounts/PasswordEditBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "accounts/PopWithTip.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

PasswordEditBoard_iPhone::PasswordEditBoard_iPhone(Application& app) : Board(app) {
  declareClass("PasswordEditBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) {
    StepNavigation::applyPage(*this, "修改密码");
    showBarButton(BarSide::right, BarButton::picture("doneCommit.png"));
  });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) { stack()->pop(true); });
  handle(std::string(RIGHT_TOUCHED), &PasswordEditBoard_iPhone::confirm);
  onMessage(UserController::editPassword(), &PasswordEditBoard_iPhone::handleMessage_UserController_editPassword);
}

void PasswordEditBoard_iPhone::load() { loginModel_ = &ScreenModel::modelWithObserver<LoginModel>(app(), *this); }

void PasswordEditBoard_iPhone::unload() {
  // A shared model may be gone already when the client ends.
  if (observes(loginModel_)) loginModel_->removeObserver(*this);
  loginModel_ = nullptr;
}

void PasswordEditBoard_iPhone::confirm(ViewSignal&) {
  std::string current = trimWhitespace(query("#pas").text());
  std::string fresh = trimWhitespace(query("#pas1").text());
  std::string again = trimWhitespace(query("#pas2").text());
  auto& tips = app().shared<ToastCenter>();
  if (current.empty()) return tips.showMessage(*this, "请输入旧密码！");
  if (fresh.empty()) return tips.showMessage(*this, "请输入新密码！");
  if (again.empty()) return tips.showMessage(*this, "请再次输入密码！");
  if (fresh != again) return tips.showMessage(*this, "两次输入密码不一致！");
  tips.showLoading(*this);
  loginModel_->editPassword({{"ps", current}, {"nps", fresh}}, this);
}

void PasswordEditBoard_iPhone::handleMessage_UserController_editPassword(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return;
  auto& tips = app().shared<ToastCenter>();
  tips.dismiss(*this);
  if (message.cancelled()) return;
  if (message.failed()) return tips.showMessage(*this, "网络错误！");
  const Json& info = loginModel_->msgInfo();
  if (textAt(info, "msg") != "Success") return tips.showMessage(*this, textAt(info, "msgdetail"));
  PopWithTip::pop(*this, "修改成功！");
}

}  // namespace qzv
