/*
 * Builds the shared order row with the flag false, where OrderDetailBottom_Cell passes true.
 */
#include "orders/OrderBottomCell_iPhone.h"

namespace qzv {

OrderBottomCell_iPhone::OrderBottomCell_iPhone(Application& app) : OrderRowCell(app, false) { declareClass(declaredClass); }

}  // namespace qzv
