// The look every navigation bar shares: title colour and font, bar colour.
// The shell sets it at load (title RGB(200, 100, 240) on white).
//
// One per Application (app.shared<NavigationBarAppearance>()). Main-loop thread only.
#pragma once

#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/view/Color.h"

namespace qzv {

class Application;

struct NavigationBarAppearance {
  explicit NavigationBarAppearance(Application&) {}

  Color titleColor = Color::black();
  Font titleFont{"", 18, true};
  Color barColor = Color::white(1);
};

}  // namespace qzv
