/*
 * Shows the claim's result text in its label when the data is an object, otherwise leaving it
 * untouched.
 */
#include "orders/ActivistTopDetailCell_iPhone.h"

namespace qzv {

ActivistTopDetailCell_iPhone::ActivistTopDetailCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
}

void ActivistTopDetailCell_iPhone::dataDidChange() {
  if (data().is_object()) query("#result").text(textAt(data(), "result_detail"));
}

}  // namespace qzv
