// Registration step 3 of 4: the calling code, the mobile number, which the
// server must accept, and the password (6 characters or more); a link to
// the service agreement. On acceptance the number goes to "regMobile", the
// password to the secure item "regPsw", and step 4 is pushed.
//
// Made anew for each push onto the sign-in stack, which owns it. Main-loop
// thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qzv {

class RegisterModel;

class RegisterTwoBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "RegisterTwoBoard_iPhone";
  static constexpr std::size_t minimumPasswordLength = 6;
  static constexpr std::string_view invalidMobileTip = "手机号码无效！";

  explicit RegisterTwoBoard_iPhone(Application& app);

  // True when `number` is a mainland mobile number: a whole-text match of
  // one of the four number patterns, whatever calling code is chosen.
  static bool validateMobile(std::string_view number);

  // The calling-code title shown in "#countryTitle".
  const std::string& countryText() const { return countryText_; }

 protected:
  void createViews() override;
  void load() override;

 private:
  void willAppear() override;
  void next(ViewSignal& signal);
  void mobileChecked(const ApiReply& reply);

  RegisterModel* registerModel_ = nullptr;
  std::string countryText_;
  // The number and password of the check that is out: what is kept when the
  // server accepts the number, whatever the fields hold by then.
  std::string checkedPhone_;
  std::string checkedPassword_;
};

}  // namespace qzv
