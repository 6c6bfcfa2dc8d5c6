// The product editor's photo row: the product variant of the photo swap
// grid (four WearsTopCell_iPhone tiles in one row over the editor's photo
// list, see PhotoSwapGridCell). An empty list also lays the tiles out
// again, so the row shows four empty tiles once the last photo is gone.
//
// Owned by the editor's list. Main-loop thread only.
#pragma once

#include "common/PhotoSwapGridCell.h"

namespace qzv {

class WearsTopPhotoCell_iPhone : public PhotoSwapGridCell {
 public:
  static constexpr std::string_view declaredClass = "WearsTopPhotoCell_iPhone";
  explicit WearsTopPhotoCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
