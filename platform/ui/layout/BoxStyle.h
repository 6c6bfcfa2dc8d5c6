// How a view is placed by the layout of its parent: the part of the
// template's CSS that computes frames (position, offsets, size, margins,
// padding and the flow of the children). Views made in code are placed by
// hand and keep the frame they are given. Plain value held by each View.
//
// The model (also in view_iPhone/templates/README.md):
// - A container lays its "flow" children one after another along its flow
//   direction (column: top to bottom, the default; row: left to right),
//   inside its padding, each child's margins around it.
// - Along the flow, a child takes its width/height when given; the flow
//   children without one share what is left equally. Across the flow a
//   child fills the content box unless it has a size. left/top move a flow
//   child from its place (right/bottom the other way), as CSS "relative".
// - An "absolute" child is placed in the parent's content box by
//   left/right/width (and top/bottom/height): two of them fix the axis;
//   only a size keeps the near edge; only offsets fill between them;
//   nothing fills the axis. Margins add to the offsets.
// - Percentages are of the parent's content box on the same axis.
#pragma once

#include "platform/ui/layout/Length.h"

namespace qzv {

enum class Placement { manual, flow, absolute };
enum class FlowDirection { column, row };

struct BoxStyle {
  Placement placement = Placement::manual;
  Length left, top, right, bottom;
  Length width, height;
  BoxEdges margin;
  BoxEdges padding;
  FlowDirection flow = FlowDirection::column;  // how this box lays out its children

  bool operator==(const BoxStyle&) const = default;
};

}  // namespace qzv
