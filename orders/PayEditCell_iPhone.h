// The swipe row around a trade notice (PayCell_iphone, as "#payCell"): a
// left swipe uncovers its delete button, whose "delPay" the row raises as
// "DELPAY" with the notice as its data.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/SwipeEditCell.h"

namespace qzv {

class PayEditCell_iPhone : public SwipeEditCell {
 public:
  static constexpr std::string_view declaredClass = "PayEditCell_iPhone";
  explicit PayEditCell_iPhone(Application& app);
};

}  // namespace qzv
