// A row of the address book (AddressCell): its edit control ("detail")
// raises "DETAIL" carrying the row's address record. The row as a whole is
// not tappable.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "orders/AddressCell.h"

#include <string_view>

namespace qzv {

class AddrCell_iPhone : public AddressCell {
 public:
  static constexpr std::string_view declaredClass = "AddrCell_iPhone";
  static constexpr std::string_view DETAIL = "DETAIL";
  explicit AddrCell_iPhone(Application& app);
};

}  // namespace qzv
