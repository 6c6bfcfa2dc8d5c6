/*
 * Binds an address through two separate chains of requests and replies. sendCode has the address
 * checked, and addressChecked asks for the code once the check is accepted. rightTouched sends the
 * binding, whose accepted reply closes the page with a tip. Both chains need the model that load
 * binds.
 */
#include "accounts/EmailBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "common/PopWithTip.h"
#include "common/PageLook.h"
#include "accounts/UserController.h"
#include "platform/core/Utf16.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

EmailBoard_iPhone::EmailBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle("commit", &EmailBoard_iPhone::sendCode);
  // A refused address is cleared from the field.
  onReply(UserController::checkEmail, &EmailBoard_iPhone::addressChecked, {.handlesRefusals = true});
  onReply(UserController::sendEmail, &EmailBoard_iPhone::codeSent, {.handlesRefusals = true});
  // Registered without handlesRefusals, unlike the two above, because this handler takes whatever
  // reply it gets as a success.
  onReply(UserController::bindEmail, [this](const ApiReply&) { PopWithTip::pop(*this, "绑定成功！"); });
}

void EmailBoard_iPhone::createViews() {
  PageLook::apply(*this, "邮箱");
  showBarButton(BarSide::right, BarButton::picture("doneCommit.png"));
}

void EmailBoard_iPhone::load() { loginModel_ = &bindShared<LoginModel>(); }

void EmailBoard_iPhone::sendCode(ViewSignal&) {
  std::string address = trimWhitespace(query("#emailName").text());
  auto& tips = app().shared<ToastCenter>();
  if (address.empty()) return tips.showMessage(*this, "邮箱地址不能为空！");
  tips.showLoading(*this);
  // The field can be edited while the check is out. Keeping the address here makes addressChecked
  // send the code to the one that was checked, not to what the field shows by then.
  checkedAddress_ = address;
  loginModel_->checkEmail(address, this);
}

void EmailBoard_iPhone::rightTouched() {
  // Read from the field again, not from checkedAddress_, so the address that goes out is the one
  // on the page at this moment.
  std::string address = trimWhitespace(query("#emailName").text());
  std::string code = trimWhitespace(query("#secureName").text());
  auto& tips = app().shared<ToastCenter>();
  if (address.empty()) return tips.showMessage(*this, "邮箱地址不能为空！");
  if (code.empty()) return tips.showMessage(*this, "验证码不能为空！");
  tips.showLoading(*this);
  loginModel_->bindEmail(address, code, this);
}

bool EmailBoard_iPhone::refusedAddress(const ApiReply& reply) {
  if (reply.accepted()) return false;
  app().shared<ToastCenter>().showMessage(*this, reply.msgdetail());
  query("#emailName").text("");
  return true;
}

void EmailBoard_iPhone::addressChecked(const ApiReply& reply) {
  if (!refusedAddress(reply)) loginModel_->sendEmail(checkedAddress_, this);
}

// The result is not needed, since no further request follows an accepted reply.
void EmailBoard_iPhone::codeSent(const ApiReply& reply) { refusedAddress(reply); }

}  // namespace qzv
