/*
 * Shows one photo record as a tappable tile, under the class name its subclass passes in.
 */
#include "profiles/PhotoTileCell.h"

namespace qzv {

PhotoTileCell::PhotoTileCell(Application& app, std::string_view className) : TemplateCell(app) {
  declareClass(className);
  setTappable(true);
}

void PhotoTileCell::dataDidChange() { query("#photoButton").imageUrl(textAt(data(), "img_url")); }

}  // namespace qzv
