// The swipe row around a decided group-join application (GroupCell_Iphone), as
// "#groupCell"; its delete button raises "DELGROUP" with the row's data.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/SwipeEditCell.h"

namespace qzv {

class GroupEditCell_iPhone : public SwipeEditCell {
 public:
  static constexpr std::string_view declaredClass = "GroupEditCell_iPhone";
  explicit GroupEditCell_iPhone(Application& app);
};

}  // namespace qzv
