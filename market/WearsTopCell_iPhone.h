// One photo tile of the product editor (see PhotoSwapTile): a photo being
// published shows its PNG copy, read afresh at each data change (a replaced
// photo keeps its file), while the editor publishes (setting "editMarket"
// "add"); otherwise the tile shows the address of the server's thumbnail.
//
// Owned by the photo row's list. Main-loop thread only.
#pragma once

#include "common/PhotoSwapTile.h"

namespace qzv {

class WearsTopCell_iPhone : public PhotoSwapTile {
 public:
  static constexpr std::string_view declaredClass = "WearsTopCell_iPhone";
  explicit WearsTopCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
