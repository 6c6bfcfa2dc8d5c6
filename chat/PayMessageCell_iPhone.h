// The messages tab's summary row of the trade notices ("trade_msg"); a tap
// raises "PAYMESSAGE".
//
// Owned by its swipe row. Main-loop thread only.
#pragma once

#include "chat/NoticeSummaryCell.h"

namespace qzv {

class PayMessageCell_iPhone : public NoticeSummaryCell {
 public:
  static constexpr std::string_view declaredClass = "PayMessageCell_iPhone";
  explicit PayMessageCell_iPhone(Application& app);
};

}  // namespace qzv
