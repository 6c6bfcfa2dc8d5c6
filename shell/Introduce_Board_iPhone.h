// The feature introduction page of the server ("/ClientUser/Intro.html") in a web view under a
// progress bar; opened by creating a new board and pushing it, no setter.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "shell/WebPageBoard.h"

namespace qzv {

class Introduce_Board_iPhone : public WebPageBoard {
 public:
  static constexpr std::string_view declaredClass = "Introduce_Board_iPhone";
  explicit Introduce_Board_iPhone(Application& app);
};

}  // namespace qzv
