// The blacklist page ("黑名单"), opened by creating a new board and pushing
// it. Until the social screens are built it lists the blocked members'
// nicknames as plain lines: each time it comes on screen it empties the
// list, hides the tab bar, shows the loading tip and asks the shared
// LoginModel for the first page of the blacklist (20 rows). Each blocked
// member is one 44-point line.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class LoginModel;

class BlackBoard_iPhone : public Board {
 public:
  static constexpr int pageSize = 20;
  static constexpr int rowHeight = 44;

  explicit BlackBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void willAppear() override;

 private:
  void blacklistReply(const ApiReply& reply);

  LoginModel* login_ = nullptr;
};

}  // namespace qzv
