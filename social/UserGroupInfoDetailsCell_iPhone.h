// The group row of the client's group lists: data a group summary, showing
// the first photo's "group_img_thum" ("#userImage", the placeholder
// "defaultImg.png" without one), "group_name" ("#userNick"), the members
// and the limit as "user_num/max_num" ("#userAge") and "group_detail"
// ("#activeTitle"). A tap raises "TAPPED".
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserGroupInfoDetailsCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserGroupInfoDetailsCell_iPhone";
  explicit UserGroupInfoDetailsCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
