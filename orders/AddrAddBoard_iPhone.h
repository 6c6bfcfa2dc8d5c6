// The new-address form ("新建收货地址", AddressEditBoard): checks the phone
// and postal-code patterns too and sends the form as a new address; a
// refused add shows the server's "msgdetail" and keeps the form. Pushed
// with no setters.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "orders/AddressEditBoard.h"

namespace qzv {

class AddrAddBoard_iPhone : public AddressEditBoard {
 public:
  explicit AddrAddBoard_iPhone(Application& app);

 protected:
  void willAppear() override;
  std::string title() const override { return "新建收货地址"; }
  bool checksPatterns() const override { return true; }
  void sendForm(Json form) override;
};

}  // namespace qzv
