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

#include "accounts/CodeCountdown.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <string>
#include <string_view>

namespace qzv {

class LoginModel;
class MessageCodeModel;
class RegisterModel;

class RegisterThreeBoard_iPhone : public Board {
 public:
  explicit RegisterThreeBoard_iPhone(Application& app);

  // The calling code of a calling-code title: what follows its first "(" up
  // to the next ")" (to the end when none follows); "86" for "中国(86)".
  static std::string callingCodeOf(std::string_view countryTitle);

  // Seconds left in the countdown; 60 until it starts.
  int index() const { return countdown_.index(); }

 protected:
  void load() override;
  void unload() override;

 private:
  void createViews();
  void leave();
  void codeButton(ViewSignal& signal);
  void commit(ViewSignal& signal);
  void handleMessage_UserController_getCode(ApiMessage& message);
  void handleMessage_UserController_getRegister(ApiMessage& message);
  void handleMessage_UserController_registerToken(ApiMessage& message);

  MessageCodeModel* messageCode_ = nullptr;
  RegisterModel* registerModel_ = nullptr;
  LoginModel* loginModel_ = nullptr;
  CodeCountdown countdown_;
  Json userData_;
  // The token registration this board sent and whose reply is still due.
  ApiMessagePtr tokenRegistration_;
};

}  // namespace qzv
