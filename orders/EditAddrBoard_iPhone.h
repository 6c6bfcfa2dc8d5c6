// The address editor ("编辑收货地址", AddressEditBoard) of the address whose
// id the setting "aid" holds: fetches it at every appearance, matches its
// province, city and district on the wheels (the provinces are asked for
// only once the stored address has arrived or failed), sends the form as
// an edit, and deletes the address from the right bar button at once, with
// no question; a second tap while the delete runs sends nothing. A refused
// edit or delete shows "msgdetail". Pushed with no setters after "aid".
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "orders/AddressEditBoard.h"

namespace qzv {

class EditAddrBoard_iPhone : public AddressEditBoard {
 public:
  explicit EditAddrBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void willAppear() override;
  void rightTouched() override;
  std::string title() const override { return "编辑收货地址"; }
  bool checksPatterns() const override { return false; }
  void sendForm(Json form) override;
  bool readyForProvinces() const override { return storedSettled_; }

 private:
  Json storedId() const;

  bool storedSettled_ = false;
  ApiMessagePtr deleting_;
};

}  // namespace qzv
