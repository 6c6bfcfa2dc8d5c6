/*
 * Compares the two typed passwords, stores the new one and sends the reset with the code kept in
 * the shared MessageCodeModel. The password is not an argument of the reset call; it is put into
 * the credential store just before. The reply ends in reset, which shows a failure on this page or
 * leaves for the first board.
 */
#include "accounts/ForgetTwoBoard_iPhone.h"

#include "accounts/MessageCodeModel.h"
#include "common/PopWithTip.h"
#include "accounts/ResetModel.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "platform/core/Utf16.h"
#include "platform/store/CredentialStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

ForgetTwoBoard_iPhone::ForgetTwoBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(declaredClass, "commit", &ForgetTwoBoard_iPhone::commit);
  // The reset is told by its result alone.
  onReply(UserController::getReset, &ForgetTwoBoard_iPhone::reset, {.handlesRefusals = true});
}

void ForgetTwoBoard_iPhone::createViews() { StepNavigation::apply(*this, "找回密码", "3/3", true); }

void ForgetTwoBoard_iPhone::rightTouched() { stack()->popToFirst(true); }

void ForgetTwoBoard_iPhone::load() { reset_ = &bindOwn<ResetModel>(); }

void ForgetTwoBoard_iPhone::commit(ViewSignal&) {
  std::string password = trimWhitespace(query("#psw").text());
  std::string again = trimWhitespace(query("#pswAgain").text());
  auto& tips = app().shared<ToastCenter>();
  if (password.empty()) return tips.showMessage(*this, "新密码不能为空！");
  // Tested before the comparison, so an empty second field gets its own message and not the one
  // about a mismatch.
  if (again.empty()) return tips.showMessage(*this, "确认密码不能为空！");
  if (password != again) return tips.showMessage(*this, "两次密码输入不一致！");
  // Reached only with two equal entries that are not empty. Both were trimmed, so " abc" and "abc"
  // match and "abc" is stored.
  app().shared<CredentialStore>().setItem("resetNpsw", password);
  reset_->reload(app().shared<MessageCodeModel>().code(), this);
}

void ForgetTwoBoard_iPhone::reset(const ApiReply& reply) {
  // Refused replies arrive here too, and they get the same message as any result other than 1.
  if (reply.result() != 1) return app().shared<ToastCenter>().showMessage(*this, "密码修改失败！");
  PopWithTip::popToFirst(*this, "密码修改成功！");
}

}  // namespace qzv
