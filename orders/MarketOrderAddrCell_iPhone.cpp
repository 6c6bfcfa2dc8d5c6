/*
 * Gives the row the class name under which its board handles taps.
 */
#include "orders/MarketOrderAddrCell_iPhone.h"

namespace qzv {

MarketOrderAddrCell_iPhone::MarketOrderAddrCell_iPhone(Application& app) : AddressCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

}  // namespace qzv
