// The add-friends page ("添加"), pushed by the contacts tab: finding a
// member or a group by its number ("system", pushes the find-by-number
// page), and the address-book ("phone") and WeChat ("weixin") invitations
// (ContactInvitation). Hides the tab bar; tips only for its own requests.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "social/ContactInvitation.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class UserPeopleAddBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserPeopleAddBoard_iPhone";
  explicit UserPeopleAddBoard_iPhone(Application& app);

  const std::vector<std::string>& phoneArray() const { return invitation_->phoneArray(); }

 protected:
  void load() override;
  void createViews() override;

 private:
  std::unique_ptr<ContactInvitation> invitation_;
};

}  // namespace qzv
