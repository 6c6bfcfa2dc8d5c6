// A row of the blacklist: data a blacklist record whose "backlist_user" is
// shown as the social member rows are (MemberRowLook; no avatar for a
// member without photos); a null record shows nothing. A tap raises
// "TAPPED" (the removal sheet); the template's "userDetail" becomes
// "USERDETAIL" (the member's page).
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class BlackCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "BlackCell_iPhone";
  explicit BlackCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
