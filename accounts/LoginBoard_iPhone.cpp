/*
 * Leads from a typed number and password to a signed-in app through a chain of replies. commit
 * sends the sign-in, signedIn takes the member's record and sends the token registration, and
 * tokenRegistered signs in to messaging with that record. userData_ carries the record from one
 * reply to the next. Apart from this chain, the board puts its own done key on the keyboard, which
 * the keyboard notifications place and remove and willActive shows or hides.
 */
#include "accounts/LoginBoard_iPhone.h"

#include "accounts/ForgetBoard_iPhone.h"
#include "accounts/ImSignIn.h"
#include "accounts/LoginModel.h"
#include "accounts/PrefixBoard_iPhone.h"
#include "accounts/RegisterBoard_iPhone.h"
#include "accounts/TypedMobile.h"
#include "accounts/UserController.h"
#include "common/ShellNotifications.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

namespace {

// willActive tells the fields apart by these tags, which willAppear puts on the template's views.
constexpr int phoneTag = 101;
constexpr int passwordTag = 102;

}  // namespace

LoginBoard_iPhone::LoginBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(declaredClass, "commit", &LoginBoard_iPhone::commit);
  handle(declaredClass, "forgetButton",
         [this](ViewSignal&) { stack()->push(Board::make<ForgetBoard_iPhone>(this->app()), true); });
  handle(declaredClass, "countryButton",
         [this](ViewSignal&) { stack()->push(Board::make<PrefixBoard_iPhone>(this->app()), true); });
  handle("WILL_ACTIVE", &LoginBoard_iPhone::willActive);
  onReply(UserController::getLogin, &LoginBoard_iPhone::signedIn, {.failureText = "登录失败！", .keepsLoading = true});
  onReply(UserController::registerToken, &LoginBoard_iPhone::tokenRegistered, TokenRegistration::rules());
}

void LoginBoard_iPhone::rightTouched() { stack()->push(Board::make<RegisterBoard_iPhone>(app()), true); }

void LoginBoard_iPhone::load() {
  countryText_.clear();
  login_ = &bindShared<LoginModel>();
}

void LoginBoard_iPhone::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  setTitle("登录");
  showNavigationBar();
  showBarButton(BarSide::right, BarButton::picture("regist.png"));

  doneInKeyboardButton_ = View::make<Button>();
  doneInKeyboardButton_->setTitle("完成");
  doneInKeyboardButton_->setTitleColor(Color::black());
  const Points screenHeight = app().shared<Screen>().height();
  // A first position at the lower left of the screen; keyboardWillShow sets the frame again in the
  // keyboard's coordinates.
  doneInKeyboardButton_->setFrame({0, screenHeight - doneKeySize.height, doneKeySize.width, doneKeySize.height});
  // Stays hidden until willActive reports the phone field.
  doneInKeyboardButton_->setHidden(true);
  doneInKeyboardButton_->addAction(ControlEvent::touchUpInside,
                                   [this] { app().shared<KeyboardMonitor>().endEditing(); });
  view()->addSubview(doneInKeyboardButton_);
}

void LoginBoard_iPhone::willAppear() {
  auto& settings = app().shared<SettingsStore>();
  // Looked up at each appearance, so a title changed while another board was on top shows on
  // return.
  countryText_ = settings.has("countryTitle") ? settings.text("countryTitle")
                                              : std::string(PrefixBoard_iPhone::defaultCountryTitle);
  query("#countryTitle").text(countryText_);
  if (View* phone = query("#phoneName").view()) phone->setTag(phoneTag);
  if (View* password = query("#secureName").view()) password->setTag(passwordTag);
  // Called for its effect alone: the shared monitor has to exist before its notifications can
  // arrive.
  app().shared<KeyboardMonitor>();
  observeWhileLoaded(KeyboardMonitor::willShowNotification, [this](const Notification&) { keyboardWillShow(); });
  observeWhileLoaded(KeyboardMonitor::willHideNotification, [this](const Notification&) { keyboardWillHide(); });
}

void LoginBoard_iPhone::willDisappear() { dropDoneKey(); }

void LoginBoard_iPhone::deleteViews() {
  dropDoneKey();
}

// The key covers the empty lower-left key of the number pad.
void LoginBoard_iPhone::keyboardWillShow() {
  View* keyboard = app().shared<KeyboardMonitor>().keyboardView();
  // Either can be missing: dropDoneKey resets the key, and there may be no keyboard view to put it
  // on.
  if (!doneInKeyboardButton_ || !keyboard) return;
  keyboard->addSubview(doneInKeyboardButton_);
  // Set after the move, since a frame counts from the superview's origin. With a keyboard 216 high
  // and a key 53 high, y would be 163.
  doneInKeyboardButton_->setFrame(
      {0, keyboard->frame().height - doneKeySize.height, doneKeySize.width, doneKeySize.height});
}

void LoginBoard_iPhone::keyboardWillHide() {
  if (doneInKeyboardButton_) doneInKeyboardButton_->removeFromSuperview();
}

void LoginBoard_iPhone::dropDoneKey() {
  // The keyboard's view is not owned by this board and may still hold the key, so resetting the
  // pointer alone would leave it there. The null test lets willDisappear and deleteViews both call
  // this.
  if (doneInKeyboardButton_) doneInKeyboardButton_->removeFromSuperview();
  doneInKeyboardButton_.reset();
}

void LoginBoard_iPhone::willActive(ViewSignal& signal) {
  if (!doneInKeyboardButton_ || !signal.source()) return;
  // Tag 101 shows the key; any other source, such as the password field with 102, hides it.
  doneInKeyboardButton_->setHidden(signal.source()->tag() != phoneTag);
}

void LoginBoard_iPhone::commit(ViewSignal&) {
  auto& settings = app().shared<SettingsStore>();
  // Falls back to 1 when no "regPid" is stored, as step 1 of the recovery does.
  Json pid = settings.value("regPid").value_or(Json(1));
  TypedMobile phone(*this);
  std::string password = trimWhitespace(query("#secureName").text());
  auto& tips = app().shared<ToastCenter>();
  // The number is tested first, so the message about an empty password comes only once the number
  // has passed.
  if (!phone.acceptable("手机号不能空！")) return;
  if (password.empty()) return tips.showMessage(*this, "密码不能为空！");
  tips.showLoading(*this);
  app().shared<KeyboardMonitor>().endEditing();
  login_->reloadData({{"pid", pid}, {"mobile", phone.number()}, {"psw", password}}, this);
}

void LoginBoard_iPhone::signedIn(const ApiReply&) {
  // Kept in a member because it is needed twice: for the token registration now, and for the
  // messaging sign-in when that reply arrives.
  userData_ = login_->feedDictionary();
  // The record comes from the model and not from the reply; without an object there is no member
  // to go on with.
  if (!userData_.is_object()) return app().shared<ToastCenter>().showMessage(*this, "用户名或密码错误！");
  // A member without an id cannot go on to the token registration.
  if (textAt(userData_, "user_id").empty()) return app().shared<ToastCenter>().showMessage(*this, "登录失败！");
  tokenRegistration_.send(*login_, *this, userData_);
}

void LoginBoard_iPhone::tokenRegistered(const ApiReply& reply) {
  // The announcement closes the sign-in stack, which lets go of this board
  // (the kit keeps it alive while this runs).
  if (!tokenRegistration_.answers(reply)) return;
  // Asked before the sign-in below, which the client then carries out after it, so the new member
  // does not meet the earlier session.
  ImSignIn::signOutKeepingPush(app());
  app().notifications().post(ShellNotifications::remoteChangeNumber, static_cast<Board*>(this));
  // The sign-in can take several attempts and may end after this board is gone, so the callback
  // holds it weakly and does not prolong its life.
  std::weak_ptr<SignalResponder> alive = weak_from_this();
  ImSignIn::signIn(app(), userData_, [this, alive, &app = app()](bool signedIn) {
    // Success is announced even when the board no longer exists, which is why `app` is captured on
    // its own and not reached through `this`. Only the failure message needs the board, and it is
    // shown only if lock() still finds it.
    if (signedIn) return ImSignIn::announceSignedIn(app);
    if (alive.lock()) app.shared<ToastCenter>().showMessage(*this, "聊天服务连接失败");
  });
}

}  // namespace qzv
