// Binds an e-mail address to the signed-in member in two steps through the
// shared LoginModel: the send-code button has the server check the address
// and, only when the check answers "Success", mail a code to it; the
// confirm button sends the address with the typed code, which the server
// checks. The phone never compares, keeps or shows a code.
//
// Made anew for each opening; owned by the opener's stack. Main-loop thread
// only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class LoginModel;

class EmailBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "EmailBoard_iPhone";
  explicit EmailBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void load() override;
  // Binds the address with the code typed.
  void rightTouched() override;

 private:
  void sendCode(ViewSignal& signal);
  // Shows a refusal's detail and clears the address; false for an accepted reply.
  bool refusedAddress(const ApiReply& reply);
  void addressChecked(const ApiReply& reply);
  void codeSent(const ApiReply& reply);

  LoginModel* loginModel_ = nullptr;
  // The address of the check that is out: the one the code is sent to.
  std::string checkedAddress_;
};

}  // namespace qzv
