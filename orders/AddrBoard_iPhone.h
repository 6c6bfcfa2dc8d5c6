// The member's address book: a row's edit control writes the address id
// to the setting "aid" and opens the editor. Pushed with no setters.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "orders/AddressListBoard.h"

namespace qzv {

class AddrBoard_iPhone : public AddressListBoard {
 public:
  explicit AddrBoard_iPhone(Application& app);

 private:
  void edit(ViewSignal& signal);
};

}  // namespace qzv
