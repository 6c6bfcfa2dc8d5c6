/*
 * Puts the thumbnail address of one photo record into the tile's image, leaving the tile untouched
 * while its data is null.
 */
#include "social/UserGroupDetailTopPhotoCell_iPhone.h"

namespace qzv {

UserGroupDetailTopPhotoCell_iPhone::UserGroupDetailTopPhotoCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void UserGroupDetailTopPhotoCell_iPhone::dataDidChange() {
  if (data().is_null()) return;
  query("#photoButton").imageUrl(textAt(data(), "group_img_thum"));
}

}  // namespace qzv
