// The bottom row of the own profile page, filled from the stored member
// record whenever its data changes: hobbies "#user-hobby", usual haunt
// "#user-addr" and registration date "#user-regist".
//
// Owned by the page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserInfoTopBottomCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserInfoTopBottomCell_iPhone";
  explicit UserInfoTopBottomCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
