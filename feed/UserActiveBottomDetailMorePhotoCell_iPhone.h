// The single picture of a post on a member's feed page, its "dy_img_thum"; a tap raises TOUCHED with the cell's data.
//
// Owned by its picture list. Main-loop thread only.
#pragma once

#include "feed/PostPhotoCell.h"

namespace qzv {

class UserActiveBottomDetailMorePhotoCell_iPhone : public PostPhotoCell {
 public:
  static constexpr std::string_view declaredClass = "UserActiveBottomDetailMorePhotoCell_iPhone";
  explicit UserActiveBottomDetailMorePhotoCell_iPhone(Application& app) : PostPhotoCell(app, declaredClass, "dy_img_thum", "TOUCHED") {}
};

}  // namespace qzv
