// A row of the follow lists: data a follow record whose "concern_user" is
// shown as the social member rows are (MemberRowLook; no picture for a
// member without photos). A tap raises "TAPPED".
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserLookDetailCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserLookDetailCell_iPhone";
  explicit UserLookDetailCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
