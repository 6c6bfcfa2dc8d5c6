// One tile of the group editor's photo grid (see PhotoSwapTile): it shows
// the photo's thumbnail ("original_url").
//
// Owned by the grid's list. Main-loop thread only.
#pragma once

#include "common/PhotoSwapTile.h"

namespace qzv {

class GroupEditInfoTopPhoneCell_iPhone : public PhotoSwapTile {
 public:
  explicit GroupEditInfoTopPhoneCell_iPhone(Application& app)
      : PhotoSwapTile(app, "GroupEditInfoTopPhoneCell_iPhone", "original_url") {}
};

}  // namespace qzv
