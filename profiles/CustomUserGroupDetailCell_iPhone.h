// One group row of a member page's groups strip: the first photo's
// "group_img_thum" in "#groupImage" (none without photos), the name in
// "#groupName" (5 points lower for a placeholder group, "group_id" 9999999)
// and the indicator "#indictor"; "#isMaster" stays hidden. Tappable; a tap
// raises "TAPPED". Data: a group summary.
//
// Owned by its strip's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class CustomUserGroupDetailCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "CustomUserGroupDetailCell_iPhone";
  static constexpr std::string_view placeholderId = "9999999";

  explicit CustomUserGroupDetailCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
