// The contact page ("联系我们"), pushed by the about page: an e-mail to the
// service (the mail composer when the device can send mail, else a mailto
// link handed to the system) and a chat with the customer-service member,
// looked up by its configured instant-messaging name through the shared
// LoginModel and opened with that name in lower case.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/device/MailComposer.h"
#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class LoginModel;

class QzvCallBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "QzvCallBoard_iPhone";
  explicit QzvCallBoard_iPhone(Application& app);

  // The composer with the subject "拾青禾", the contact address and the body "正文".
  void displayComposerSheet();
  // Hands "mailto:<address>?body=正文!" (escaped as an address needs) to the system.
  void launchMailAppOnDevice();
  // The mail link launchMailAppOnDevice opens.
  std::string mailLink() const;

 protected:
  void createViews() override;
  void leftTouched() override;

 private:
  void email();
  void composerFinished(const MailOutcome& outcome);
  void customerReply(const ApiReply& reply);

  LoginModel* loginModel_ = nullptr;
};

}  // namespace qzv
