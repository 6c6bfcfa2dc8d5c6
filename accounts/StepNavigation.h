// The look the registration and recovery boards share: the settings
// background RGB(243, 243, 242), the navigation bar with the step's title,
// the back button "backleft2.png" on the left and a black step label such
// as "2/4" on the right.
//
// Stateless; main-loop thread only.
#pragma once

#include <string>

namespace qzv {

class Board;

class StepNavigation {
 public:
  // Gives `board` the look. The step label raises "RIGHT_TOUCHED" only when
  // `labelTouchable`; otherwise touching it does nothing.
  static void apply(Board& board, std::string title, std::string step, bool labelTouchable = false);
};

}  // namespace qzv
