// The password change of a signed-in member, pushed by the settings page:
// the current password, the new one and its repetition, sent through the
// shared LoginModel once all three are given and the two new ones agree.
// The server decides whether the current password is right. The board
// keeps no password.
//
// Made anew for each opening; owned by the settings page's stack. Main-loop
// thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class LoginModel;

class PasswordEditBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "PasswordEditBoard_iPhone";
  explicit PasswordEditBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void load() override;
  // Sends the password change.
  void rightTouched() override;

 private:

  LoginModel* loginModel_ = nullptr;
};

}  // namespace qzv
