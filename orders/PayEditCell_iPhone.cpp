/*
 * Tells the shared swipe row which element, button signal and raised signal to use.
 */
#include "orders/PayEditCell_iPhone.h"

namespace qzv {

PayEditCell_iPhone::PayEditCell_iPhone(Application& app) : SwipeEditCell(app, {"payCell", "delPay", "DELPAY"}) {
  declareClass(declaredClass);
}

}  // namespace qzv
