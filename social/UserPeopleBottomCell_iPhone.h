// A friend row of the contacts tab and the friend search: data a member
// record, shown as the social member rows are (MemberRowLook; the
// placeholder for a member without photos). A tap raises "USERTAB".
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserPeopleBottomCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserPeopleBottomCell_iPhone";
  explicit UserPeopleBottomCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
  void tapped(Point location) override;
};

}  // namespace qzv
