// One tile of the group editor's photo grid (see PhotoSwapTile): it shows
// the photo's thumbnail ("original_url").
//
// Owned by the grid's list. Main-loop thread only.
#pragma once

#include "common/PhotoSwapTile.h"

namespace qzv {

class GroupEditInfoTopPhoneCell_iPhone : public PhotoSwapTile {
 public:
  static constexpr std::string_view declaredClass = "GroupEditInfoTopPhoneCell_iPhone";
  explicit GroupEditInfoTopPhoneCell_iPhone(Application& app)
      : PhotoSwapTile(app, declaredClass, "original_url") {}
};

}  // namespace qzv
