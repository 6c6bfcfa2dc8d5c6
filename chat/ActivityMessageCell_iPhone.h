// The messages tab's summary row of the feed notices ("dynamic_msg"); a tap
// raises "ACTIVITYMESSAGE".
//
// Owned by its swipe row. Main-loop thread only.
#pragma once

#include "chat/NoticeSummaryCell.h"

namespace qzv {

class ActivityMessageCell_iPhone : public NoticeSummaryCell {
 public:
  static constexpr std::string_view declaredClass = "ActivityMessageCell_iPhone";
  explicit ActivityMessageCell_iPhone(Application& app);
};

}  // namespace qzv
