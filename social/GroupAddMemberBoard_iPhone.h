// Inviting a member by number ("添加"): the typed number ("#friend",
// trimmed) is looked up; a member that exists gets a join application for
// the group filed in its name ("发送成功！" empties the field). Only the
// page's own pending lookup files an application, so another board's
// member lookup never does.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class FindModel;
class LoginModel;

class GroupAddMemberBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "GroupAddMemberBoard_iPhone";
  GroupAddMemberBoard_iPhone(Application& app, std::string gid);

 protected:
  void load() override;
  void createViews() override;

 private:
  void commit(ViewSignal& signal);
  void found(const ApiReply& reply);

  std::string gid_;
  std::string text_;
  FindModel* findModel_ = nullptr;
  LoginModel* loginModel_ = nullptr;
};

}  // namespace qzv
