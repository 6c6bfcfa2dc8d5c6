// A member group's page. Until the group pages are built it is a titled
// page: the group's "group_name" as its title and in the page, a back
// button that pops it, the tab bar hidden while it shows. Openers give it
// the group's record (any dictionary with "group_id" and "group_name") and
// clear the loaded flag of the shared FindModel so that the page fetches it.
//
// Made anew for each opening and pushed on the opener's stack.
// Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

namespace qzv {

class UserGroupDetailBoard_iPhone : public Board {
 public:
  explicit UserGroupDetailBoard_iPhone(Application& app);

  void setGroupDetail(Json group) { groupDetail_ = std::move(group); }
  const Json& groupDetail() const { return groupDetail_; }

 protected:
  void createViews() override;

 private:

  Json groupDetail_;
};

}  // namespace qzv
