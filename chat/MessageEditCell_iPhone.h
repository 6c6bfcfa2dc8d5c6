// The swipe row around one conversation row (ChatMessageCell_iPhone), as
// "#chatCell"; its delete button raises "DELCHAT" with the row's data.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/SwipeEditCell.h"

namespace qzv {

class MessageEditCell_iPhone : public SwipeEditCell {
 public:
  static constexpr std::string_view declaredClass = "MessageEditCell_iPhone";
  explicit MessageEditCell_iPhone(Application& app);
};

}  // namespace qzv
