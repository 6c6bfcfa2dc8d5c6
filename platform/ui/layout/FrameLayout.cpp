/*
 * Sets the frames of a container's children in two passes. The first places absolute children at
 * once and, for visible flow children, adds up the margins and given sizes along the flow. What is
 * left is shared among those without a size, and the second pass then walks the flow children with
 * a cursor.
 */
#include "platform/ui/layout/FrameLayout.h"

#include "platform/ui/layout/AxisPlacement.h"
#include "platform/ui/view/View.h"

#include <algorithm>

namespace qzv {

namespace {

AxisBox horizontal(const BoxStyle& box) {
  return {box.left, box.right, box.width, box.margin.left, box.margin.right};
}

AxisBox vertical(const BoxStyle& box) {
  return {box.top, box.bottom, box.height, box.margin.top, box.margin.bottom};
}

}  // namespace

void FrameLayout::layoutChildren(View& container) {
  const Size outer = container.frame().size();
  const BoxEdges& padding = container.box().padding;
  // Padding wider than the container leaves an empty content box, not a negative one.
  const Rect content{padding.left.resolve(outer.width), padding.top.resolve(outer.height),
                     std::max<Points>(0, outer.width - padding.left.resolve(outer.width) - padding.right.resolve(outer.width)),
                     std::max<Points>(0, outer.height - padding.top.resolve(outer.height) - padding.bottom.resolve(outer.height))};
  const bool row = container.box().flow == FlowDirection::row;
  const Points mainExtent = row ? content.width : content.height;
  const Points crossExtent = row ? content.height : content.width;

  // The flow children share what their sizes and margins leave.
  std::vector<View*> flow;
  Points taken = 0;
  int flexible = 0;
  for (const auto& child : container.subviews()) {
    const BoxStyle& box = child->box();
    if (box.placement == Placement::absolute) {
      AxisSpan x = AxisPlacement::absolute(horizontal(box), content.width);
      AxisSpan y = AxisPlacement::absolute(vertical(box), content.height);
      child->setFrame({content.x + x.start, content.y + y.start, x.size, y.size});
    } else if (box.placement == Placement::flow && !child->isHidden()) {
      // A hidden flow child is not collected, so it takes no room and keeps its old frame.
      flow.push_back(child.get());
      AxisBox main = row ? horizontal(box) : vertical(box);
      taken += main.nearMargin.resolve(mainExtent) + main.farMargin.resolve(mainExtent);
      if (main.size.isSet()) taken += main.size.resolve(mainExtent);
      else ++flexible;
    }
  }
  // In an extent of 300, a child of 100 with margins of 10 on both sides takes 120, and two
  // children without a size get 90 each. When the others already overfill the extent the share is
  // 0.
  const Points share = flexible > 0 ? std::max<Points>(0, (mainExtent - taken) / flexible) : 0;

  Points cursor = 0;
  for (View* child : flow) {
    const BoxStyle& box = child->box();
    AxisBox main = row ? horizontal(box) : vertical(box);
    AxisBox cross = row ? vertical(box) : horizontal(box);
    Points size = main.size.isSet() ? main.size.resolve(mainExtent) : share;
    Points start = cursor + main.nearMargin.resolve(mainExtent);
    // The cursor advances from the unshifted start, so a relative offset moves this child alone
    // and not those after it.
    cursor = start + size + main.farMargin.resolve(mainExtent);
    Points shifted = start + AxisPlacement::relativeShift(main, mainExtent);
    AxisSpan across = AxisPlacement::across(cross, crossExtent);
    if (row)
      child->setFrame({content.x + shifted, content.y + across.start, size, across.size});
    else
      child->setFrame({content.x + across.start, content.y + shifted, across.size, size});
  }
}

}  // namespace qzv
