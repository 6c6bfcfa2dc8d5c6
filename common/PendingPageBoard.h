// The page a subsystem registers for a screen it does not offer yet: the
// page look with the screen's title and a notice that it is not available.
// It sends nothing and does nothing else.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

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

}  // namespace qzv
