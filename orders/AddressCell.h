// A row of an address list (65 points): consignee, phone, the default mark
// and the address line of its data, an address record. The base of the two
// lists' rows, MarketOrderAddrCell_iPhone and AddrCell_iPhone.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string_view>

namespace qzv {

class AddressCell : public TemplateCell {
 public:
  static constexpr double rowHeight = 65;

 protected:
  explicit AddressCell(Application& app) : TemplateCell(app) {}
  void dataDidChange() override;
};

}  // namespace qzv
