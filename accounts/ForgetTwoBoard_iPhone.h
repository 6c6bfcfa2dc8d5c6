// Password recovery step 3 of 3: the new password typed twice. The reset
// goes out with the code typed on step 2 (the server checks it) and, once
// the server reports the password changed, the stack goes back to the
// sign-in board. The step label "3/3" goes back there at once.
//
// Made anew for each push onto the sign-in stack, which owns it, with a
// ResetModel of its own. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>

namespace qzv {

class ResetModel;

class ForgetTwoBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "ForgetTwoBoard_iPhone";
  explicit ForgetTwoBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void rightTouched() override;
  void load() override;

 private:
  void commit(ViewSignal& signal);
  void reset(const ApiReply& reply);

  ResetModel* reset_ = nullptr;
};

}  // namespace qzv
