/*
 * Copies the text and date of one log entry into two labels, with no parsing of the date.
 */
#include "orders/OrderDetailInfosCell_iPhone.h"

namespace qzv {

OrderDetailInfosCell_iPhone::OrderDetailInfosCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
}

void OrderDetailInfosCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  query("#orderinfo").text(textAt(data(), "ex_detail"));
  query("#orderdate").text(textAt(data(), "ex_date"));
}

}  // namespace qzv
