// One tile of the profile editor's photo wall (see PhotoSwapTile).
//
// Owned by the wall's list. Main-loop thread only.
#pragma once

#include "common/PhotoSwapTile.h"

namespace qzv {

class UserEditInfoTopPhoneCell_iPhone : public PhotoSwapTile {
 public:
  static constexpr std::string_view declaredClass = "UserEditInfoTopPhoneCell_iPhone";
  explicit UserEditInfoTopPhoneCell_iPhone(Application& app) : PhotoSwapTile(app, declaredClass) {}
};

}  // namespace qzv
