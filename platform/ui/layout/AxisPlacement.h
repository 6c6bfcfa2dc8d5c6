// The placement of one box along one axis, the arithmetic of the layout
// model (see BoxStyle.h): absolute boxes from their near/far offsets and
// size, flow boxes along and across the flow. All values in points of the
// parent's content box, whose extent along the axis is `extent`.
// Stateless; any thread.
#pragma once

#include "platform/ui/layout/Length.h"

namespace qzv {

struct AxisBox {
  Length nearOffset;  // left or top
  Length farOffset;   // right or bottom
  Length size;        // width or height
  Length nearMargin;
  Length farMargin;
};

struct AxisSpan {
  Points start = 0;  // from the content box's start
  Points size = 0;
};

class AxisPlacement {
 public:
  // An absolute box: two of offsets and size fix it (near offset and size
  // win over the far offset); a size alone sits at the near edge; offsets
  // alone fill between them; nothing fills the axis. Margins add to offsets.
  static AxisSpan absolute(const AxisBox& box, Points extent);
  // A flow box across the flow: its size or the extent between its margins,
  // moved by its offsets as "relative".
  static AxisSpan across(const AxisBox& box, Points extent);
  // The relative shift of a flow box along the flow (near offset, else minus far).
  static Points relativeShift(const AxisBox& box, Points extent);
};

}  // namespace qzv
