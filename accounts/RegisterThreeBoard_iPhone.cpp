#include "accounts/RegisterThreeBoard_iPhone.h"

#include "accounts/ImSignIn.h"
#include "accounts/LoginModel.h"
#include "accounts/MessageCodeModel.h"
#include "accounts/RegisterModel.h"
#include "accounts/StepNavigation.h"
#include "accounts/UserController.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Utf16.h"
#include "platform/im/ImClient.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"

namespace qzv {

RegisterThreeBoard_iPhone::RegisterThreeBoard_iPhone(Application& app) : CodeCountdownBoard(app) {
  declareClass("RegisterThreeBoard_iPhone");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { createViews(); });
  handle(std::string(LEFT_TOUCHED), [this](ViewSignal&) {
    leave();
    stack()->pop(true);
  });
  handle("RegisterThreeBoard_iPhone", "codeButton", &RegisterThreeBoard_iPhone::codeButton);
  handle("RegisterThreeBoard_iPhone", "commit", &RegisterThreeBoard_iPhone::commit);
  onMessage(UserController::getCode(), &RegisterThreeBoard_iPhone::handleMessage_UserController_getCode);
  onMessage(UserController::getRegister(), &RegisterThreeBoard_iPhone::handleMessage_UserController_getRegister);
  onMessage(UserController::registerToken(), &RegisterThreeBoard_iPhone::handleMessage_UserController_registerToken);
}

void RegisterThreeBoard_iPhone::load() {
  messageCode_ = &ScreenModel::modelWithObserver<MessageCodeModel>(app(), *this);
  registerModel_ = &ScreenModel::modelWithObserver<RegisterModel>(app(), *this);
  loginModel_ = &ScreenModel::modelWithObserver<LoginModel>(app(), *this);
}

void RegisterThreeBoard_iPhone::unload() { leave(); }

void RegisterThreeBoard_iPhone::leave() {
  // The shared models may be gone already when the client ends.
  for (ScreenModel* model : std::initializer_list<ScreenModel*>{messageCode_, registerModel_, loginModel_})
    if (observes(model)) model->removeObserver(*this);
  messageCode_ = nullptr;
  registerModel_ = nullptr;
  loginModel_ = nullptr;
}

void RegisterThreeBoard_iPhone::createViews() {
  StepNavigation::apply(*this, "输入验证码", "4/4");
  auto& settings = app().shared<SettingsStore>();
  if (!settings.has("regPid")) settings.set("regPid", Json("1"));
  showCodeDestination();
}

void RegisterThreeBoard_iPhone::codeButton(ViewSignal&) {
  if (!messageCode_) return;
  countdown().startWaiting();
  messageCode_->reload(this);
}

void RegisterThreeBoard_iPhone::commit(ViewSignal&) {
  if (!registerModel_) return;
  app().shared<KeyboardMonitor>().endEditing();
  std::string code = trimWhitespace(query("#codeName").text());
  auto& tips = app().shared<ToastCenter>();
  if (code.empty()) return tips.showMessage(*this, "输入的验证码不正确！");
  tips.showLoading(*this);
  registerModel_->reload(code, this);
}

void RegisterThreeBoard_iPhone::handleMessage_UserController_getCode(ApiMessage& message) {
  if (messageCode_) takeCodeReply(message, messageCode_->result());
}

void RegisterThreeBoard_iPhone::handleMessage_UserController_getRegister(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return;
  auto& tips = app().shared<ToastCenter>();
  if (!message.succeeded()) {
    tips.dismiss(*this);
    if (message.failed()) tips.showMessage(*this, "网络错误！");
    return;
  }
  const Json& info = registerModel_->msgInfo();
  if (textAt(info, "msg") != "Success") return tips.showMessage(*this, textAt(info, "msgdetail"));
  tips.dismiss(*this);
  if (registerModel_->result().value_or(0) <= 0) return tips.showMessage(*this, "注册失败！");
  tips.showMessage(*this, "注册成功！");
  userData_ = registerModel_->feedDictionary();
  tokenRegistration_.send(*loginModel_, *this, userData_);
  if (ImClient* im = app().find<ImClient>()) {
    Log& log = app().log();
    im->setPushNickname(textAt(userData_, "user_nick"), [&log](const ImFailure& failure) {
      log.debug(failure ? "push nickname not set: " + failure->description : "push nickname set");
    });
  }
}

void RegisterThreeBoard_iPhone::handleMessage_UserController_registerToken(ApiMessage& message) {
  if (!tokenRegistration_.succeeded(*this, message)) return;
  // The announcement closes the sign-in stack, which lets go of this board.
  auto keepAlive = shared_from_this();
  ImSignIn::signOutKeepingPush(app());
  if (ImSignIn::signIn(app(), userData_)) return ImSignIn::announceSignedIn(app());
  if (BoardStack* own = stack())
    if (ViewController* signIn = own->lowest("LoginBoard_iPhone")) own->popTo(*signIn, true);
}

}  // namespace qzv
