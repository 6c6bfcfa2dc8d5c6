// The group settings page ("群组设置") of a member: the message switch row
// ("#isShow" "开启" for a switch of 1 or more, else "关闭", the group's
// saved switch over the record's), the invite row, and by role member
// management (owner, admin), dissolving (owner) or leaving (admin, member),
// each without confirmation. An accepted dissolve or leave clears the shared
// FindModel's loaded flag and pops back to the group page; anything else
// shows "加载失败。。".
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class FindModel;

class UserGroupSetupBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserGroupSetupBoard_iPhone";
  static constexpr std::string_view failedText = "加载失败。。";

  // `show`: the record's group_show as text; `role`: the viewer's GroupRole.
  UserGroupSetupBoard_iPhone(Application& app, std::string show, std::string gid, int role, std::string hxGid);

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;

 private:
  void left(const ApiReply& reply);
  void openSwitch(ViewSignal& signal);
  void dissolve(ViewSignal& signal);
  void leave(ViewSignal& signal);

  std::string show_;
  std::string gid_;
  int role_;
  std::string hxGid_;
  FindModel* findModel_ = nullptr;
};

}  // namespace qzv
