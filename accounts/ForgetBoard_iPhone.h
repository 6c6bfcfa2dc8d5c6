// Password recovery step 1 of 3: the calling code and the mobile number of
// the account. Each appearance copies the chosen calling code into the
// recovery settings ("resetPid", "countryTitle"); `next` keeps the number as
// "regMobile" and pushes step 2.
//
// Made anew for each push onto the sign-in stack, which owns it. Main-loop
// thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class ForgetBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "ForgetBoard_iPhone";
  explicit ForgetBoard_iPhone(Application& app);

  // The calling-code title shown in "#countryTitle".
  const std::string& countryText() const { return countryText_; }

 protected:
  void createViews() override;
  void load() override;

 private:
  void willAppear() override;
  void next(ViewSignal& signal);

  std::string countryText_;
};

}  // namespace qzv
