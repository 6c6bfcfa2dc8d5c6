// The invitation page of a group ("添加"): by member number (opens
// GroupAddMemberBoard_iPhone), from the address book (the picked contact's
// numbers without spaces, "-" and parentheses; "推荐给此朋友！" invites the
// first) and by WeChat (the server's invitation text posted to a WeChat
// friend with the member's own avatar, fetched without blocking the page).
// Tips only for its own requests.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"

#include <string>
#include <vector>

namespace qzv {

class FindModel;

class GroupAddBoard_iPhone : public Board, public AlertDialogDelegate {
 public:
  static constexpr int recommendTag = 1;
  static constexpr int emptyTag = 2;

  GroupAddBoard_iPhone(Application& app, std::string gid);

  // A number as the address book writes it, without spaces, "-" and
  // parentheses (a leading "+" stays).
  static std::string cleanNumber(const std::string& written);
  const std::vector<std::string>& phoneArray() const { return phoneArray_; }

  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 protected:
  void load() override;
  void createViews() override;

 private:
  void pickContact(ViewSignal& signal);
  void wechat(ViewSignal& signal);
  void invitation(const ApiReply& reply);
  void post(const std::string& text, const std::optional<std::string>& avatarBytes);

  std::string gid_;
  std::vector<std::string> phoneArray_;
  FindModel* findModel_ = nullptr;
};

}  // namespace qzv
