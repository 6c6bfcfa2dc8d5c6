// The profile editor's photo wall: the member variant of the photo swap
// grid (eight tiles in two rows over the member's photo records).
//
// Owned by the editor's list. Main-loop thread only.
#pragma once

#include "common/PhotoSwapGridCell.h"
#include "profiles/UserEditInfoTopPhoneCell_iPhone.h"

namespace qzv {

class UserEditInfoPhotoCell_iPhone : public PhotoSwapGridCell {
 public:
  static constexpr std::string_view declaredClass = "UserEditInfoPhotoCell_iPhone";
  explicit UserEditInfoPhotoCell_iPhone(Application& app)
      : PhotoSwapGridCell(app, declaredClass, UserEditInfoTopPhoneCell_iPhone::declaredClass,
                          PhotoSwapGrid::memberPhotos) {}
};

}  // namespace qzv
