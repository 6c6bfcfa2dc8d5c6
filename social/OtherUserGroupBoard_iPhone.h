// The groups of one member ("群组"), all in one reply, fetched each time
// the board comes on screen (a member without groups gets an empty list
// and no message). A refusal shows "加载失败。。", a failure "网络错误！";
// either leaves the rows. Rows, "创建" (the signed-in member's own group
// creation) and the row tap are GroupListBoard's.
//
// Made with Board::make<OtherUserGroupBoard_iPhone>(app, uid) by the
// opener of OpenMemberGroups. Owned by its stack. Main-loop thread only.
#pragma once

#include "social/GroupListBoard.h"

#include <string>
#include <string_view>

namespace qzv {

class OtherUserGroupBoard_iPhone : public GroupListBoard {
 public:
  static constexpr std::string_view refusedText = "加载失败。。";

  OtherUserGroupBoard_iPhone(Application& app, std::string uid);

  const std::string& uid() const { return uid_; }

 protected:
  void createViews() override;
  void willAppear() override;
  // The member's groups come in one reply.
  ApiMessagePtr ask(int page) override;

 private:
  std::string uid_;
};

}  // namespace qzv
