/*
 * Copies the name and price of an add-on entry into the row's two labels whenever its data
 * changes.
 */
#include "market/WearsExtrasItemCell.h"

namespace qzv {

WearsExtrasItemCell::WearsExtrasItemCell(Application& app) : TemplateCell(app) { declareClass(declaredClass); }

void WearsExtrasItemCell::dataDidChange() {
  query("#name").text(textAt(data(), "name"));
  query("#price").text(textAt(data(), "price"));
}

}  // namespace qzv
