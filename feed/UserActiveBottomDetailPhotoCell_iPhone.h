// One picture of a post's grid on a member's feed page, its "thum_big"; a tap raises TOUCHED with the cell's data.
//
// Owned by its picture list. Main-loop thread only.
#pragma once

#include "feed/PostPhotoCell.h"

namespace qzv {

class UserActiveBottomDetailPhotoCell_iPhone : public PostPhotoCell {
 public:
  static constexpr std::string_view declaredClass = "UserActiveBottomDetailPhotoCell_iPhone";
  explicit UserActiveBottomDetailPhotoCell_iPhone(Application& app) : PostPhotoCell(app, declaredClass, "thum_big", "TOUCHED") {}
};

}  // namespace qzv
