/*
 * Shows a category's name in a tappable cell, refreshed whenever the cell's data changes.
 */
#include "payment/GiftCataCell_iPhone.h"

namespace qzv {

GiftCataCell_iPhone::GiftCataCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void GiftCataCell_iPhone::dataDidChange() { query("#name").text(textAt(data(), "cata_name")); }

}  // namespace qzv
