/*
 * Fills the photo row through the base class, except when the list is empty and a grid exists.
 */
#include "market/WearsTopPhotoCell_iPhone.h"

#include "market/WearsTopCell_iPhone.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

WearsTopPhotoCell_iPhone::WearsTopPhotoCell_iPhone(Application& app)
    : PhotoSwapGridCell(app, declaredClass, WearsTopCell_iPhone::declaredClass, PhotoSwapGrid::productPhotos) {}

void WearsTopPhotoCell_iPhone::dataDidChange() {
  // Data that isn't an array counts as empty too.
  const bool empty = !data().is_array() || data().empty();
  if (empty && grid()) return grid()->reloadData();
  PhotoSwapGridCell::dataDidChange();
}

}  // namespace qzv
