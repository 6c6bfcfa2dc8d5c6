#include "profiles/PhotoTileCell.h"

namespace qzv {

PhotoTileCell::PhotoTileCell(Application& app, std::string className) : TemplateCell(app) {
  declareClass(std::move(className));
  setTappable(true);
}

void PhotoTileCell::dataDidChange() { query("#photoButton").imageUrl(textAt(data(), "img_url")); }

}  // namespace qzv
