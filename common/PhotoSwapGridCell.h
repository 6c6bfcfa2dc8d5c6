// The cell of a photo swap grid (see PhotoSwapGrid): its template's list
// "#photoEditLibrary" lays out the tiles (class `tileClass`) in four
// columns over the background "editpicbg". Setting the photo list as data
// reloads the tiles (an empty list only when the variant says so). A tap
// raises the tile's slot signal; a drop writes the slot to the setting
// "changePohotoIndex" and raises the dragged photo's CHANGE signal, or
// reloads when it hits nothing or the tile is empty.
//
// A grid of an owner is this class under its class names and Variant.
// Owned by its owner's list. Main-loop thread only.
#pragma once

#include "common/PhotoSwapGrid.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/CellClassName.h"

#include <memory>
#include <string>

namespace qzv {

class ListView;
class PhotoSwapTile;

class PhotoSwapGridCell : public TemplateCell {
 public:
  // The tiles' list.
  ListView* grid() const { return grid_.get(); }

 protected:
  PhotoSwapGridCell(Application& app, std::string_view className, CellClassName tileClass,
                    const PhotoSwapGrid::Variant& variant);
  void load() override;
  void unload() override;
  void dataDidChange() override;

 private:
  void dropped(PhotoSwapTile& tile);

  CellClassName tileClass_;
  const PhotoSwapGrid::Variant& variant_;
  std::shared_ptr<ListView> grid_;
  Json tiles_ = Json::array();
};

}  // namespace qzv
