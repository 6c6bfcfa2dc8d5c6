// The swipe row around the group-join summary row (GroupMessageCell_iPhone), as
// "#groupMessage"; its delete button raises "DELGROUPMESSAGE" with the row's data.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/SwipeEditCell.h"

namespace qzv {

class MessageGroupEditCell_iPhone : public SwipeEditCell {
 public:
  static constexpr std::string_view declaredClass = "MessageGroupEditCell_iPhone";
  explicit MessageGroupEditCell_iPhone(Application& app);
};

}  // namespace qzv
