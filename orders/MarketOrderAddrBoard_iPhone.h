// The order's address picker: a tapped row is archived in the setting
// "selectAddr" (which order placing reads when it comes back) and the board
// goes back. Pushed with no setters.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "orders/AddressListBoard.h"

namespace qzv {

class MarketOrderAddrBoard_iPhone : public AddressListBoard {
 public:
  explicit MarketOrderAddrBoard_iPhone(Application& app);

 private:
  void pick(ViewSignal& signal);
};

}  // namespace qzv
