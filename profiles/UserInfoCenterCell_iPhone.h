// The groups strip of the own profile page: "#count" with the number of
// the member's groups, one group row (CustomUserGroupDetailCell_iPhone) per
// group and the "more" element "#groupMore", shown when there is a group,
// whose "groupMore" raises "ALLGROUP". A tapped group is handed over in
// "groupDetail", then "GROUPDETAIL" is raised. Data: the list of groups.
//
// Owned by the page's list. Main-loop thread only.
#pragma once

#include "profiles/RecordStripCell.h"

namespace qzv {

class UserInfoCenterCell_iPhone : public RecordStripCell {
 public:
  static constexpr std::string_view declaredClass = "UserInfoCenterCell_iPhone";
  static constexpr std::string_view ALLGROUP = "ALLGROUP";
  static constexpr std::string_view GROUPDETAIL = "GROUPDETAIL";

  explicit UserInfoCenterCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
