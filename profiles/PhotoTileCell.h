// One photo of a member's photo wall: the photo at the record's "img_url"
// in "#photoButton"; tappable, a tap raises "TAPPED". The wall tiles of the
// own profile page and of another member's page are this class under their
// own class names (and templates).
//
// Owned by its wall's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string>

namespace qzv {

class PhotoTileCell : public TemplateCell {
 public:
  static constexpr Points height = 80;

 protected:
  PhotoTileCell(Application& app, std::string className);
  void dataDidChange() override;
};

class UserInfoTopPhotoCell_iPhone : public PhotoTileCell {
 public:
  explicit UserInfoTopPhotoCell_iPhone(Application& app) : PhotoTileCell(app, "UserInfoTopPhotoCell_iPhone") {}
};

class CustomUserTopPhotoCell_iPhone : public PhotoTileCell {
 public:
  explicit CustomUserTopPhotoCell_iPhone(Application& app) : PhotoTileCell(app, "CustomUserTopPhotoCell_iPhone") {}
};

}  // namespace qzv
