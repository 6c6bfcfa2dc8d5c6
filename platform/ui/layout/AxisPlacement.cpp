/*
 * Resolves the lengths of one axis to points, then picks the start and size by which of them are
 * set.
 */
#include "platform/ui/layout/AxisPlacement.h"

#include <algorithm>

namespace qzv {

AxisSpan AxisPlacement::absolute(const AxisBox& box, Points extent) {
  Points nearMargin = box.nearMargin.resolve(extent);
  Points farMargin = box.farMargin.resolve(extent);
  bool hasNear = box.nearOffset.isSet();
  bool hasFar = box.farOffset.isSet();
  bool hasSize = box.size.isSet();
  Points near = box.nearOffset.resolve(extent) + nearMargin;
  Points far = box.farOffset.resolve(extent) + farMargin;
  Points size = box.size.resolve(extent);
  if (hasSize) {
    if (hasNear || !hasFar) return {hasNear ? near : nearMargin, size};
    // Measured back from the far edge: size 50 with a far offset of 10 in an extent of 200 starts
    // at 140.
    return {extent - far - size, size};
  }
  Points start = hasNear ? near : nearMargin;
  Points end = hasFar ? far : farMargin;
  // Offsets that overlap give an empty box: near 70 and far 50 in an extent of 100 give 0, not
  // -20.
  return {start, std::max<Points>(0, extent - start - end)};
}

AxisSpan AxisPlacement::across(const AxisBox& box, Points extent) {
  Points nearMargin = box.nearMargin.resolve(extent);
  Points farMargin = box.farMargin.resolve(extent);
  Points size = box.size.isSet() ? box.size.resolve(extent) : std::max<Points>(0, extent - nearMargin - farMargin);
  return {nearMargin + relativeShift(box, extent), size};
}

Points AxisPlacement::relativeShift(const AxisBox& box, Points extent) {
  if (box.nearOffset.isSet()) return box.nearOffset.resolve(extent);
  if (box.farOffset.isSet()) return -box.farOffset.resolve(extent);
  return 0;
}

}  // namespace qzv
