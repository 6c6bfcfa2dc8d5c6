/*
 * Turns a tap on a row's edit control into a visit to the editor. The cell raises a signal with
 * its address record, and edit() ignores a signal without one.
 */
#include "orders/AddrBoard_iPhone.h"

#include "orders/AddrCell_iPhone.h"
#include "orders/EditAddrBoard_iPhone.h"
#include "orders/AddressRecord.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"

namespace qzv {

AddrBoard_iPhone::AddrBoard_iPhone(Application& app) : AddressListBoard(app, "AddrBoard_iPhone", AddrCell_iPhone::declaredClass) {
  handle(AddrCell_iPhone::declaredClass, std::string(AddrCell_iPhone::DETAIL), &AddrBoard_iPhone::edit);
}

void AddrBoard_iPhone::edit(ViewSignal& signal) {
  const Json* record = signal.objectJson();
  if (!record) return;
  // Set before the push, because the editor is constructed without being told the address.
  app().shared<SettingsStore>().set("aid", AddressRecord(*record).id());
  stack()->push(Board::make<EditAddrBoard_iPhone>(app()), true);
}

}  // namespace qzv
