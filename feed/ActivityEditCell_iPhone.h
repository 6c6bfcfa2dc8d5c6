// The swipe row around one feed notice (ActivityItemCell_iPhone), as
// "#activityCell"; its delete button "delActivity" raises DELACTIVITY with
// the row's data.
//
// Owned by the notice list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/SwipeEditCell.h"

namespace qzv {

class ActivityEditCell_iPhone : public SwipeEditCell {
 public:
  static constexpr std::string_view declaredClass = "ActivityEditCell_iPhone";
  explicit ActivityEditCell_iPhone(Application& app)
      : SwipeEditCell(app, {"activityCell", "delActivity", "DELACTIVITY"}) {
    declareClass(declaredClass);
  }
};

}  // namespace qzv
