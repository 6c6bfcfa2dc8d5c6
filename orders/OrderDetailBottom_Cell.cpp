/*
 * Builds the shared order row with the flag true, where OrderBottomCell_iPhone passes false.
 */
#include "orders/OrderDetailBottom_Cell.h"

namespace qzv {

OrderDetailBottom_Cell::OrderDetailBottom_Cell(Application& app) : OrderRowCell(app, true) { declareClass(declaredClass); }

}  // namespace qzv
