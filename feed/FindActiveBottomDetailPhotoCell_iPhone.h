// One picture of a feed post's grid, its "thum_big"; a tap raises TAPPED with the cell's data.
//
// Owned by its picture list. Main-loop thread only.
#pragma once

#include "feed/PostPhotoCell.h"

namespace qzv {

class FindActiveBottomDetailPhotoCell_iPhone : public PostPhotoCell {
 public:
  static constexpr std::string_view declaredClass = "FindActiveBottomDetailPhotoCell_iPhone";
  explicit FindActiveBottomDetailPhotoCell_iPhone(Application& app) : PostPhotoCell(app, declaredClass, "thum_big", "TAPPED") {}
};

}  // namespace qzv
