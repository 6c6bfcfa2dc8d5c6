// Computes the frames of a container's children from their boxes
// (BoxStyle: the flow and absolute model described there) within the
// container's bounds. Children placed by hand keep their frames. Each
// axis is placed by AxisPlacement.
//
// Stateless; main-loop thread only (it changes views).
#pragma once

namespace qzv {

class View;

class FrameLayout {
 public:
  // Sets the frame of every child of `container` whose box is not manual.
  static void layoutChildren(View& container);
};

}  // namespace qzv
