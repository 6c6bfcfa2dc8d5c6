// The messages tab's summary row of the group-join applications ("group_msg"); a tap
// raises "GROUPMESSAGE".
//
// Owned by its swipe row. Main-loop thread only.
#pragma once

#include "chat/NoticeSummaryCell.h"

namespace qzv {

class GroupMessageCell_iPhone : public NoticeSummaryCell {
 public:
  static constexpr std::string_view declaredClass = "GroupMessageCell_iPhone";
  explicit GroupMessageCell_iPhone(Application& app);
};

}  // namespace qzv
