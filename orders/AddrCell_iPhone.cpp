/*
 * Passes the template's "detail" signal on as DETAIL with the row's record attached.
 */
#include "orders/AddrCell_iPhone.h"

#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

AddrCell_iPhone::AddrCell_iPhone(Application& app) : AddressCell(app) {
  declareClass(declaredClass);
  handle(declaredClass, "detail", [this](ViewSignal&) { raise(std::string(DETAIL), data()); });
}

}  // namespace qzv
