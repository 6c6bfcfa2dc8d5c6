// One thumbnail of the group page's photo strip: a tappable tile showing
// the group_img_thum of its GroupPhotoRecord ("#photoButton").
//
// Owned by the strip's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserGroupDetailTopPhotoCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserGroupDetailTopPhotoCell_iPhone";
  static constexpr Points height = 80;

  explicit UserGroupDetailTopPhotoCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
