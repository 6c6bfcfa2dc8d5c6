// The swipe row around the trade summary row (PayMessageCell_iPhone), as
// "#payMessage"; its delete button raises "DELPAYMESSAGE" with the row's data.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/SwipeEditCell.h"

namespace qzv {

class MessagePayEditCell_iPhone : public SwipeEditCell {
 public:
  static constexpr std::string_view declaredClass = "MessagePayEditCell_iPhone";
  explicit MessagePayEditCell_iPhone(Application& app);
};

}  // namespace qzv
