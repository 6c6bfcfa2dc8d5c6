// The single picture of a feed post, its thumbnail "dy_img_thum"; a tap raises TAPPED with the cell's data.
//
// Owned by its picture list. Main-loop thread only.
#pragma once

#include "feed/PostPhotoCell.h"

namespace qzv {

class FindActiveBottomDetailMorePhotoCell_iPhone : public PostPhotoCell {
 public:
  static constexpr std::string_view declaredClass = "FindActiveBottomDetailMorePhotoCell_iPhone";
  explicit FindActiveBottomDetailMorePhotoCell_iPhone(Application& app) : PostPhotoCell(app, declaredClass, "dy_img_thum", "TAPPED") {}
};

}  // namespace qzv
