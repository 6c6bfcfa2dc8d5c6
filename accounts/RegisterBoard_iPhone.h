// Registration step 1 of 4: the nickname. It must weigh at least 4 (two
// Chinese characters or four letters, see convertToInt) and the server must
// find it free; then it is kept as "regNick" and step 2 is pushed. One
// nickname check is out at a time.
//
// Made anew for each push onto the sign-in stack, which owns it. Main-loop
// thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>
#include <string_view>

namespace qzv {

class RegisterModel;

class RegisterBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "RegisterBoard_iPhone";
  static constexpr int minimumNickWeight = 4;
  static constexpr std::string_view nickTakenTip = "改昵称已被注册";

  explicit RegisterBoard_iPhone(Application& app);

  // The weight of a text: each UTF-16 code unit counts 2 when both its bytes
  // are non-zero, 1 when one is zero.
  static int convertToInt(std::string_view text);

  // The last trimmed nickname the member asked for.
  const std::string& nickName() const { return nickName_; }

 protected:
  void createViews() override;
  void load() override;

 private:
  void next(ViewSignal& signal);
  void nickChecked(const ApiReply& reply);

  RegisterModel* registerModel_ = nullptr;
  std::string nickName_;
  // The nickname of the check that is out; the one kept when it is accepted.
  std::string checkedNick_;
};

}  // namespace qzv
