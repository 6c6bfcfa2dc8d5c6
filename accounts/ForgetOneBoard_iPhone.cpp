/*
 * Requests a recovery code, keeps the member id from the reply and hands the typed code to the
 * shared model. The reply handler is registered through the base class, which starts the countdown
 * before it runs the part given here.
 */
#include "accounts/ForgetOneBoard_iPhone.h"

#include "accounts/ForgetTwoBoard_iPhone.h"
#include "accounts/MessageCodeModel.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

ForgetOneBoard_iPhone::ForgetOneBoard_iPhone(Application& app) : CodeCountdownBoard(app) {
  declareClass(declaredClass);
  handle(declaredClass, "codeButton", &ForgetOneBoard_iPhone::codeButton);
  handle(declaredClass, "next", &ForgetOneBoard_iPhone::next);
  onCodeReply(UserController::getForgetMessage, [this](const ApiReply& reply) {
    // Runs only for result 1. An empty id is skipped, so one stored by an earlier reply on this
    // page stays.
    if (std::string uid = reply.text("uid"); !uid.empty()) this->app().shared<SettingsStore>().set("forgetUid", Json(uid));
  });
}

void ForgetOneBoard_iPhone::load() {
  app().shared<SettingsStore>().remove("forgetUid");
  messageCode_ = &bindShared<MessageCodeModel>();
}

void ForgetOneBoard_iPhone::createViews() {
  CodeCountdownBoard::createViews();
  StepNavigation::apply(*this, "找回密码", "2/3");
  // Reads "countryTitle" and "regMobile", which step 1 stores before it pushes this board.
  showCodeDestination();
}

void ForgetOneBoard_iPhone::codeButton(ViewSignal&) {
  // Disables the button before the request goes out, so a second press cannot send another while
  // the first is pending.
  countdown().startWaiting();
  messageCode_->getForgetMessage(this);
}

void ForgetOneBoard_iPhone::next(ViewSignal&) {
  std::string code = trimWhitespace(query("#codeName").text());
  if (code.empty()) return app().shared<ToastCenter>().showMessage(*this, "验证码不正确！");
  // Stored before the push, so the code is in the shared model by the time step 3 asks for it.
  messageCode_->setCode(code);
  stack()->push(Board::make<ForgetTwoBoard_iPhone>(app()), true);
}

}  // namespace qzv
