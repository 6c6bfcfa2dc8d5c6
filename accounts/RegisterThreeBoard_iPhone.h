// Registration step 4 of 4: the SMS verification code and the account
// creation. The member asks for a code (then waits out a 60-second
// countdown before asking again), types it and commits; the account is
// created from the registration settings with the typed code, which the
// server checks. Once the account exists the board registers the push
// token and signs the new member in to the instant-messaging service (up to
// three waiting attempts), ending in "loginStateChange" with YES; after
// three failed attempts it goes back to the sign-in board.
//
// Made anew for each push onto the sign-in stack, which owns it. Main-loop
// thread only.
#pragma once

#include "accounts/CodeCountdownBoard.h"
#include "accounts/TokenRegistration.h"
#include "platform/core/Json.h"

namespace qzv {

class LoginModel;
class MessageCodeModel;
class RegisterModel;

class RegisterThreeBoard_iPhone : public CodeCountdownBoard {
 public:
  static constexpr std::string_view declaredClass = "RegisterThreeBoard_iPhone";
  explicit RegisterThreeBoard_iPhone(Application& app);

 protected:
  void load() override;
  void createViews() override;
  void leftTouched() override;

 private:
  void codeButton(ViewSignal& signal);
  void commit(ViewSignal& signal);
  void registered(const ApiReply& reply);
  void tokenRegistered(const ApiReply& reply);

  MessageCodeModel* messageCode_ = nullptr;
  RegisterModel* registerModel_ = nullptr;
  LoginModel* loginModel_ = nullptr;
  Json userData_;
  TokenRegistration tokenRegistration_;
};

}  // namespace qzv
