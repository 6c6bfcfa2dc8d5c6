// Password recovery step 2 of 3: an SMS code sent to the number of step 1,
// with the 60-second countdown of the code button; the member id that the
// code reply names becomes "forgetUid", and the typed code goes to the
// shared MessageCodeModel for the reset of step 3. The server checks the
// code with the reset. The id of an earlier recovery is dropped when the
// board loads, so a reset only ever names the member of this one.
//
// Made anew for each push onto the sign-in stack, which owns it. Main-loop
// thread only.
#pragma once

#include "accounts/CodeCountdownBoard.h"

namespace qzv {

class MessageCodeModel;

class ForgetOneBoard_iPhone : public CodeCountdownBoard {
 public:
  static constexpr std::string_view declaredClass = "ForgetOneBoard_iPhone";
  explicit ForgetOneBoard_iPhone(Application& app);

 protected:
  void load() override;
  void createViews() override;

 private:
  void codeButton(ViewSignal& signal);
  void next(ViewSignal& signal);

  MessageCodeModel* messageCode_ = nullptr;
};

}  // namespace qzv
