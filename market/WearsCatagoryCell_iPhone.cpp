/*
 * Fills a category row from its record whenever the data changes and makes the row tappable, which
 * is how the picker learns of a choice.
 */
#include "market/WearsCatagoryCell_iPhone.h"

#include "market/CellPictures.h"

namespace qzv {

WearsCatagoryCell_iPhone::WearsCatagoryCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void WearsCatagoryCell_iPhone::dataDidChange() {
  query("#title").text(textAt(data(), "cata_name"));
  query("#tips").text(textAt(data(), "cata_detail"));
  showPicture(query("#photo"), textAt(data(), "cata_img"));
}

}  // namespace qzv
