/*
 * Offers two ways to reach the service, by mail and by chat. The "email" signal opens the composer
 * when the device can send mail and otherwise hands a mailto link to the system browser. The
 * "customer" signal first looks up the service account, and only the reply to that lookup pushes
 * the conversation. The mail address and the account name both come from the settings.
 */
#include "shell/QzvCallBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "common/PageLook.h"
#include "accounts/UserController.h"
#include "common/BoardOpening.h"
#include "common/OpenConversation.h"
#include "platform/core/Utf16.h"
#include "platform/device/SystemBrowser.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/tips/ToastCenter.h"

#include <cstdio>

namespace qzv {

namespace {

// Escapes the bytes an address cannot hold (non-ASCII, blanks, controls and
// the few characters outside the address syntax); keeps ":", "@", "?", "=",
// "&", "!" and the other address characters as they are.
std::string escapeForAddress(std::string_view text) {
  std::string out;
  // Read as unsigned, so bytes from 0x80 up fail the upper bound and print as two hex digits
  // instead of as a negative number.
  for (unsigned char c : text) {
    // A blank becomes "%20", and "正" becomes "%E6%AD%A3". The percent sign is escaped as well, so
    // text that is already escaped gets escaped twice: "%20" turns into "%2520".
    bool keep = c > 0x20 && c < 0x7f && std::string_view("\"<>\\^`{|}%").find(static_cast<char>(c)) == std::string_view::npos;
    if (keep) {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the closing null.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

const char* resultText(MailComposeResult result) {
  switch (result) {
    case MailComposeResult::cancelled:
      return "邮件发送取消";
    case MailComposeResult::saved:
      return "邮件保存成功";
    case MailComposeResult::sent:
      return "邮件发送成功";
    case MailComposeResult::failed:
      return "邮件发送失败";
  }
  // A value outside the listed results is reported as a failure.
  return "邮件发送失败";
}

}  // namespace

QzvCallBoard_iPhone::QzvCallBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(declaredClass, "email", [this](ViewSignal&) { email(); });
  handle(declaredClass, "customer", [this](ViewSignal&) {
    loginModel_->getUserInfoOtherByHx(this->app().settings().textOr("service_hxid", ""), this);
  });
  onReply(UserController::getUserInfoOtherByHx, &QzvCallBoard_iPhone::customerReply);
  loginModel_ = &bindShared<LoginModel>();
}

void QzvCallBoard_iPhone::createViews() { PageLook::apply(*this, "联系我们"); }

// Back drops the lookup out: its reply would open the chat over a board that is leaving.
void QzvCallBoard_iPhone::leftTouched() {
  // Done before the base class handles the touch, so the lookup is dropped before the board starts
  // to leave.
  cancelMessages();
  Board::leftTouched();
}

void QzvCallBoard_iPhone::email() {
  MailComposer* composer = app().find<MailComposer>();
  if (composer && composer->canSendMail())
    displayComposerSheet();
  else
    launchMailAppOnDevice();
}

void QzvCallBoard_iPhone::displayComposerSheet() {
  MailComposer* composer = app().find<MailComposer>();
  // Looked up again here instead of being passed in, so the null check is repeated.
  if (!composer) return;
  MailDraft draft{"拾青禾", {app().settings().textOr("contact_email", "")}, "正文", true};
  composer->compose(std::move(draft), guarded([this](MailOutcome outcome) { composerFinished(outcome); }));
}

void QzvCallBoard_iPhone::composerFinished(const MailOutcome& outcome) {
  AlertDialog::make(app(), "提示", resultText(outcome.result), "确定", {})->show();
}

std::string QzvCallBoard_iPhone::mailLink() const {
  // Escaping the whole link at once works because ":", "?" and "=" are kept; only the Chinese text
  // of the body and unusual characters in the address change.
  return escapeForAddress("mailto:" + app().settings().textOr("contact_email", "") + "?" + "body=" + "正文!");
}

void QzvCallBoard_iPhone::launchMailAppOnDevice() {
  if (SystemBrowser* browser = app().find<SystemBrowser>()) browser->openUrl(mailLink());
}

// The reply itself is not read; the user data comes from loginModel_.
void QzvCallBoard_iPhone::customerReply(const ApiReply&) {
  // The name is lowered here for the conversation, while the lookup sends it as stored.
  std::string chatter = asciiLower(app().settings().textOr("service_hxid", ""));
  OpenConversation conversation{.chatter = chatter, .title = "客服", .userData = loginModel_->user()};
  // Off a stack there is nothing to push onto, and no conversation opens.
  if (BoardStack* own = stack()) own->push(openBoard(app(), conversation));
}

}  // namespace qzv
