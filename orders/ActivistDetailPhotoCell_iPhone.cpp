/*
 * Shows one photo's thumbnail and makes itself tappable, so that a touch reaches the statement row
 * holding the grid.
 */
#include "orders/ActivistDetailPhotoCell_iPhone.h"

namespace qzv {

ActivistDetailPhotoCell_iPhone::ActivistDetailPhotoCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void ActivistDetailPhotoCell_iPhone::dataDidChange() {
  const Json* photo = member(data(), "img");
  query("#photoButton").imageUrl(photo ? textAt(*photo, "img_thum") : std::string());
}

}  // namespace qzv
