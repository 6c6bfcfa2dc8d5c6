// The member's QR card page ("二维码"), pushed by the own profile page: the
// card file, as it is when the page is about to appear, in "#userQR";
// nothing when there is none. Leaves the tab bar as it was.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class UserQRBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserQRBoard_iPhone";
  explicit UserQRBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void willAppear() override;
};

}  // namespace qzv
