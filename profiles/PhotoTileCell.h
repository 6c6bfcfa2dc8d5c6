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
  PhotoTileCell(Application& app, std::string_view className);
  void dataDidChange() override;
};

class UserInfoTopPhotoCell_iPhone : public PhotoTileCell {
 public:
  static constexpr std::string_view declaredClass = "UserInfoTopPhotoCell_iPhone";
  explicit UserInfoTopPhotoCell_iPhone(Application& app) : PhotoTileCell(app, declaredClass) {}
};

class CustomUserTopPhotoCell_iPhone : public PhotoTileCell {
 public:
  static constexpr std::string_view declaredClass = "CustomUserTopPhotoCell_iPhone";
  explicit CustomUserTopPhotoCell_iPhone(Application& app) : PhotoTileCell(app, declaredClass) {}
};

}  // namespace qzv
