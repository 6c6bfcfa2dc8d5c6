// The invitation page of a group ("添加"): by member number (opens
// GroupAddMemberBoard_iPhone), from the address book and by WeChat (both
// ContactInvitation). Tips only for its own requests.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "social/ContactInvitation.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class GroupAddBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "GroupAddBoard_iPhone";
  GroupAddBoard_iPhone(Application& app, std::string gid);

  const std::vector<std::string>& phoneArray() const { return invitation_->phoneArray(); }

 protected:
  void load() override;
  void createViews() override;

 private:
  std::string gid_;
  std::unique_ptr<ContactInvitation> invitation_;
};

}  // namespace qzv
