// The page the screen tests put below the board under test, or answer an
// opener with: the page look with a title and a notice, sending nothing and
// doing nothing else. Its template lies in tests/support/ui/templates, on
// every ScreenHarness's search path.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>
#include <string_view>

namespace qzv::test {

class PendingPageBoard : public Board {
 public:
  static constexpr std::string_view declaredClass = "PendingPageBoard";
  static constexpr std::string_view notice = "该功能暂未开放";

  PendingPageBoard(Application& app, std::string title);

 protected:
  void createViews() override;

 private:
  std::string title_;
};

}  // namespace qzv::test
