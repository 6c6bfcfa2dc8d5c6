// The client-wide settings every list shares: the base insets that boards
// give their lists (the 64 points of the navigation bar over the top of a
// board's view). The shell may change them at load.
//
// One per Application (app.shared<ListDefaults>()). Main-loop thread only.
#pragma once

#include "platform/ui/view/Geometry.h"

namespace qzv {

class Application;

struct ListDefaults {
  explicit ListDefaults(Application&) {}

  EdgeInsets baseInsets{64, 0, 0, 0};
};

}  // namespace qzv
