// The single picture of a feed post, its thumbnail "dy_img_thum"; a tap raises TAPPED with the cell's data.
//
// Owned by its picture list. Main-loop thread only.
#pragma once

#include "feed/PostPhotoCell.h"

namespace qzv {

class FindActiveBottomDetailMorePhotoCell_iPhone : public PostPhotoCell {
 public:
  explicit FindActiveBottomDetailMorePhotoCell_iPhone(Application& app) : PostPhotoCell(app, "FindActiveBottomDetailMorePhotoCell_iPhone", "dy_img_thum", "TAPPED") {}
};

}  // namespace qzv
