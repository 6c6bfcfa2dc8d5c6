// The swipe row around the feed summary row (ActivityMessageCell_iPhone), as
// "#activityMessage"; its delete button raises "DELACTIVITYMESSAGE" with the row's data.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/SwipeEditCell.h"

namespace qzv {

class MessageActivityEditCell_iPhone : public SwipeEditCell {
 public:
  static constexpr std::string_view declaredClass = "MessageActivityEditCell_iPhone";
  explicit MessageActivityEditCell_iPhone(Application& app);
};

}  // namespace qzv
