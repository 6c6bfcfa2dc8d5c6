// The header of a member's feed page, 210 points high (data: the member's
// record): the photo ("defaultImg.png" until it has loaded), the age and
// gender badge, the nickname and the signature ("这个家伙很懒，什么都没有留下"
// for an empty one, nothing for a missing one). Without a record the photo
// and the badge are hidden. The template's "info" becomes INFO.
//
// Owned by the page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserActiceTopCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserActiceTopCell_iPhone";
  static constexpr Points height = 210;

  explicit UserActiceTopCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
