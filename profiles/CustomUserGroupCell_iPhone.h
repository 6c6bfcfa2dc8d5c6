// The groups strip of another member's page: "#count" with the number of
// the member's groups, up to two group rows (CustomUserGroupDetailCell_iPhone)
// and the "more" element "#groupMore", shown when there is a group and
// placed "bottom:10px" on the own page and "bottom:42px" on another
// member's, whose "groupMore" raises "GROUPALL". A tapped group is handed
// over in "groupDetail", then "GROUPDETAIL" is raised. Data:
// {"groupItem": the `group_total` part, "isMe": "1" on the own page, else "0"};
// missing data only hides "#groupMore".
//
// Owned by its page's list. Main-loop thread only.
#pragma once

#include "profiles/RecordStripCell.h"

namespace qzv {

class CustomUserGroupCell_iPhone : public RecordStripCell {
 public:
  static constexpr std::string_view declaredClass = "CustomUserGroupCell_iPhone";
  static constexpr std::string_view GROUPALL = "GROUPALL";
  static constexpr std::string_view GROUPDETAIL = "GROUPDETAIL";

  explicit CustomUserGroupCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
