// The group editor's photo grid: the group variant of the photo swap grid
// (eight tiles in two rows over the group's photo records, drop targets on
// the widths less 10 points, second-row tiles counting for the row they
// are dropped in).
//
// Owned by the editor's list. Main-loop thread only.
#pragma once

#include "common/PhotoSwapGridCell.h"
#include "social/GroupEditInfoTopPhoneCell_iPhone.h"

namespace qzv {

class GroupEditInfoPhotoCell_iPhone : public PhotoSwapGridCell {
 public:
  static constexpr std::string_view declaredClass = "GroupEditInfoPhotoCell_iPhone";
  explicit GroupEditInfoPhotoCell_iPhone(Application& app)
      : PhotoSwapGridCell(app, declaredClass, GroupEditInfoTopPhoneCell_iPhone::declaredClass,
                          PhotoSwapGrid::groupPhotos) {}
};

}  // namespace qzv
