// The address lists ("收货地址"): all of the member's addresses in the
// server's order, one 65-point row each, fetched with state 0 at every
// appearance so that an address added, changed or deleted on a board above
// shows when the list comes back. Only an accepted list reply replaces the
// rows; a refused one leaves them. The right bar button opens the
// new-address form. Load removes the setting "aid".
//
// The base of the two lists: MarketOrderAddrBoard_iPhone picks the address
// of an order, AddrBoard_iPhone opens a row's editor.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "platform/ui/list/CellClassName.h"

#include <memory>
#include <string>

namespace qzv {

class AddrModel;
class ListView;

class AddressListBoard : public Board {
 public:
  // The list of the template ("#info"), or null outside the views' life.
  ListView* list() const { return list_.get(); }
  // The records the rows show.
  const Json& itemArray() const { return itemArray_; }

 protected:
  AddressListBoard(Application& app, std::string boardClass, CellClassName cellClass);
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;
  void rightTouched() override;

  AddrModel& addrModel() const { return *addrModel_; }

 private:
  CellClassName cellClass_;
  AddrModel* addrModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  Json itemArray_ = Json::array();
};

}  // namespace qzv
