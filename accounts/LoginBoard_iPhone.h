// The sign-in board, first board of the modal sign-in stack: the calling
// code, the mobile number and the password; the sign-in through the shared
// LoginModel, then the push-token registration and the waiting
// instant-messaging sign-in, ending in "loginStateChange" with YES (the
// root board then closes the stack). It opens the registration, the
// password recovery and the calling-code picker, and shows its own "完成"
// key over the number pad while the phone field is edited.
//
// Owned by the sign-in stack. Main-loop thread only.
#pragma once

#include "accounts/TokenRegistration.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class Button;
class LoginModel;

class LoginBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "LoginBoard_iPhone";
  // The done key's size; it sits at the bottom left of the screen.
  static constexpr Size doneKeySize{106, 53};

  explicit LoginBoard_iPhone(Application& app);

  // The calling-code label shown in "#countryTitle"; empty until the board appears.
  const std::string& countryText() const { return countryText_; }
  // The "完成" key over the number pad, or null once it was dropped.
  Button* doneInKeyboardButton() const { return doneInKeyboardButton_.get(); }

 protected:
  void load() override;
  // Back does nothing: the root board closes the sign-in stack.
  void leftTouched() override {}
  void rightTouched() override;

 private:
  void createViews() override;
  void willAppear() override;
  void willDisappear() override;
  void deleteViews() override;
  void commit(ViewSignal& signal);
  void willActive(ViewSignal& signal);
  void keyboardWillShow();
  void keyboardWillHide();
  void dropDoneKey();
  void signedIn(const ApiReply& reply);
  void tokenRegistered(const ApiReply& reply);

  LoginModel* login_ = nullptr;
  std::string countryText_;
  std::shared_ptr<Button> doneInKeyboardButton_;
  Json userData_;
  TokenRegistration tokenRegistration_;
};

}  // namespace qzv
