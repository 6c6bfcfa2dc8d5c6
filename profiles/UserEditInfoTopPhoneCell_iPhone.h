// One tile of the profile editor's photo wall (see PhotoSwapTile).
//
// Owned by the wall's list. Main-loop thread only.
#pragma once

#include "common/PhotoSwapTile.h"

namespace qzv {

class UserEditInfoTopPhoneCell_iPhone : public PhotoSwapTile {
 public:
  explicit UserEditInfoTopPhoneCell_iPhone(Application& app) : PhotoSwapTile(app, "UserEditInfoTopPhoneCell_iPhone") {}
};

}  // namespace qzv
