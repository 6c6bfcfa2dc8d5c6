/*
 * Checks the three password fields when the right bar button is touched and sends the change
 * through the LoginModel that load() has bound. The reply handler set in the constructor then
 * shows the success tip and pops the board.
 */
#include "accounts/PasswordEditBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "common/PopWithTip.h"
#include "common/PageLook.h"
#include "accounts/UserController.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

PasswordEditBoard_iPhone::PasswordEditBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  onReply(UserController::editPassword, [this](const ApiReply&) { PopWithTip::pop(*this, "修改成功！"); });
}

void PasswordEditBoard_iPhone::createViews() {
  PageLook::apply(*this, "修改密码");
  showBarButton(BarSide::right, BarButton::picture("doneCommit.png"));
}

void PasswordEditBoard_iPhone::load() { loginModel_ = &bindShared<LoginModel>(); }

void PasswordEditBoard_iPhone::rightTouched() {
  // All three texts are trimmed before any check, so a field of blanks counts as empty, " abc" and
  // "abc " agree, and outer blanks are never sent.
  std::string current = trimWhitespace(query("#pas").text());
  std::string fresh = trimWhitespace(query("#pas1").text());
  std::string again = trimWhitespace(query("#pas2").text());
  auto& tips = app().shared<ToastCenter>();
  if (current.empty()) return tips.showMessage(*this, "请输入旧密码！");
  if (fresh.empty()) return tips.showMessage(*this, "请输入新密码！");
  if (again.empty()) return tips.showMessage(*this, "请再次输入密码！");
  if (fresh != again) return tips.showMessage(*this, "两次输入密码不一致！");
  // Loading starts only once every check has passed; an input error returns earlier with its own
  // message.
  tips.showLoading(*this);
  loginModel_->editPassword({{"ps", current}, {"nps", fresh}}, this);
}

}  // namespace qzv
