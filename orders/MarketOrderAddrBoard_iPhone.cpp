/*
 * Handles the tap on an address row by handing the address over through the settings, not through
 * a callback to the board below.
 */
#include "orders/MarketOrderAddrBoard_iPhone.h"

#include "orders/MarketOrderAddrCell_iPhone.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

MarketOrderAddrBoard_iPhone::MarketOrderAddrBoard_iPhone(Application& app)
    : AddressListBoard(app, "MarketOrderAddrBoard_iPhone", MarketOrderAddrCell_iPhone::declaredClass) {
  handle(MarketOrderAddrCell_iPhone::declaredClass, "TAPPED", &MarketOrderAddrBoard_iPhone::pick);
}

void MarketOrderAddrBoard_iPhone::pick(ViewSignal& signal) {
  TemplateCell* cell = signal.sourceCell();
  // The archive must hold an object, so a row without one is ignored and the picker stays open.
  if (!cell || !cell->data().is_object()) return;
  auto& settings = app().shared<SettingsStore>();
  settings.remove("selectAddr");
  settings.setArchive("selectAddr", cell->data());
  // Goes back last, because the order board reads the setting as it appears.
  stack()->pop(true);
}

}  // namespace qzv
