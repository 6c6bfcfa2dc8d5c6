// Moves a board's view up so that a field about to be edited stays above
// the keyboard, and back: the overlap is the field's top in the window plus
// `margin`, less the view's height minus `reserve` (the keyboard's room),
// cut to whole points; only an overlap of 1 or more moves the view, in a
// 0.3 s animation. Order placing and the address editors use it.
//
// Free of state. Main-loop thread only.
#pragma once

#include "platform/ui/view/Geometry.h"

namespace qzv {

class Board;
class View;

class KeyboardLift {
 public:
  static void lift(Board& board, const View& field, Points margin, Points reserve);
  // Puts the board's view back at the top: at once, or in 0.3 s.
  static void lower(Board& board, bool animated);
};

}  // namespace qzv
