/*
 * Runs the last step as a chain of replies: the typed code creates the account, the created
 * account registers the push token, and that reply starts the messaging sign-in. Each link starts
 * only from the reply before it, with the new member's record carried along in userData_. A
 * messaging sign-in that succeeds is announced to the app; one that fails leads back to the
 * sign-in board.
 */
#include "accounts/RegisterThreeBoard_iPhone.h"

#include "accounts/ImSignIn.h"
#include "accounts/LoginBoard_iPhone.h"
#include "accounts/LoginModel.h"
#include "accounts/MessageCodeModel.h"
#include "accounts/RegisterModel.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "platform/core/Utf16.h"
#include "platform/im/ImClient.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"

namespace qzv {

RegisterThreeBoard_iPhone::RegisterThreeBoard_iPhone(Application& app) : CodeCountdownBoard(app) {
  declareClass(declaredClass);
  handle(declaredClass, "codeButton", &RegisterThreeBoard_iPhone::codeButton);
  handle(declaredClass, "commit", &RegisterThreeBoard_iPhone::commit);
  onCodeReply(UserController::getCode);
  onReply(UserController::getRegister, &RegisterThreeBoard_iPhone::registered);
  onReply(UserController::registerToken, &RegisterThreeBoard_iPhone::tokenRegistered, TokenRegistration::rules());
}

// Back drops the requests out: no reply acts on a board that is leaving.
void RegisterThreeBoard_iPhone::leftTouched() {
  cancelMessages();
  CodeCountdownBoard::leftTouched();
}

void RegisterThreeBoard_iPhone::load() {
  messageCode_ = &bindShared<MessageCodeModel>();
  registerModel_ = &bindShared<RegisterModel>();
  loginModel_ = &bindShared<LoginModel>();
}

void RegisterThreeBoard_iPhone::createViews() {
  CodeCountdownBoard::createViews();
  StepNavigation::apply(*this, "输入验证码", "4/4");
  auto& settings = app().shared<SettingsStore>();
  // The id 1 belongs to the picker's default country. It is set before showCodeDestination() and
  // before this step's requests, and a choice already made is left alone.
  if (!settings.has("regPid")) settings.set("regPid", Json("1"));
  showCodeDestination();
}

void RegisterThreeBoard_iPhone::codeButton(ViewSignal&) {
  // The wait begins before the request goes out, so it is in place whenever the reply comes.
  countdown().startWaiting();
  messageCode_->reload(this);
}

void RegisterThreeBoard_iPhone::commit(ViewSignal&) {
  app().shared<KeyboardMonitor>().endEditing();
  std::string code = trimWhitespace(query("#codeName").text());
  auto& tips = app().shared<ToastCenter>();
  if (code.empty()) return tips.showMessage(*this, "输入的验证码不正确！");
  tips.showLoading(*this);
  registerModel_->reload(code, this);
}

void RegisterThreeBoard_iPhone::registered(const ApiReply& reply) {
  auto& tips = app().shared<ToastCenter>();
  // No result counts as 0 and fails like a negative one. The member stays on this step and can
  // commit again.
  if (reply.result().value_or(0) <= 0) return tips.showMessage(*this, "注册失败！");
  tips.showMessage(*this, "注册成功！");
  // Relies on RegisterModel having taken "user" from this same reply before this handler runs.
  userData_ = registerModel_->feedDictionary();
  tokenRegistration_.send(*loginModel_, *this, userData_);
  // Without a messaging client the nickname is skipped. The outcome is only logged and nothing
  // waits for it, so the callback captures the log and not the board.
  if (ImClient* im = app().find<ImClient>()) {
    Log& log = app().log();
    im->setPushNickname(textAt(userData_, "user_nick"), [&log](const ImFailure& failure) {
      log.debug(failure ? "push nickname not set: " + failure->description : "push nickname set");
    });
  }
}

void RegisterThreeBoard_iPhone::tokenRegistered(const ApiReply& reply) {
  // The announcement closes the sign-in stack, which lets go of this board
  // (the kit keeps it alive while this runs).
  if (!tokenRegistration_.answers(reply)) return;
  // The messaging sign-out comes before the new member's sign-in.
  ImSignIn::signOutKeepingPush(app());
  std::weak_ptr<SignalResponder> alive = weak_from_this();
  // The answer may come after the board is gone. Success therefore uses only the captured app, and
  // failure tests `alive` before it touches a member of the board.
  ImSignIn::signIn(app(), userData_, [this, alive, &app = app()](bool signedIn) {
    if (signedIn) return ImSignIn::announceSignedIn(app);
    if (!alive.lock()) return;
    // With no stack, or no sign-in board in it, nothing is popped.
    if (BoardStack* own = stack())
      if (ViewController* signIn = own->lowest(LoginBoard_iPhone::declaredClass)) own->popTo(*signIn, true);
  });
}

}  // namespace qzv
