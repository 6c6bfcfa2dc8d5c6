// What a keyboard notification tells: the keyboard's frame before and
// after the change (window points), how long the change takes and its
// curve. Plain value, the object of every KeyboardMonitor notification.
#pragma once

#include "platform/core/NotificationCenter.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/view/Geometry.h"

#include <optional>

namespace qzv {

struct KeyboardInfo {
  Rect beginFrame;
  Rect endFrame;
  double duration = 0.25;
  AnimationCurve curve = AnimationCurve::easeInOut;

  // The keyboard's height (also while it goes down).
  Points height() const { return endFrame.height; }

  // The info a keyboard notification carries, or nullopt for another notification.
  static std::optional<KeyboardInfo> of(const Notification& notification);
};

}  // namespace qzv
