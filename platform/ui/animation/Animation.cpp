/*
 * Builds the track list of an Animation: each setter appends one track with a weak reference to
 * its view, the target packed into four doubles, and a zeroed start that Animator::begin() fills
 * in later.
 */
#include "platform/ui/animation/Animation.h"

#include "platform/ui/view/ScrollView.h"

namespace qzv {

Animation& Animation::frame(const std::shared_ptr<View>& view, Rect to) {
  tracks_.push_back({view, AnimatedProperty::frame, {to.x, to.y, to.width, to.height}, {}});
  return *this;
}

Animation& Animation::alpha(const std::shared_ptr<View>& view, double to) {
  tracks_.push_back({view, AnimatedProperty::alpha, {to, 0, 0, 0}, {}});
  return *this;
}

Animation& Animation::rotation(const std::shared_ptr<View>& view, double to) {
  tracks_.push_back({view, AnimatedProperty::rotation, {to, 0, 0, 0}, {}});
  return *this;
}

Animation& Animation::contentOffset(const std::shared_ptr<ScrollView>& view, Point to) {
  // A point uses the first two slots, and the Animator reads the same two back.
  tracks_.push_back({std::static_pointer_cast<View>(view), AnimatedProperty::contentOffset, {to.x, to.y, 0, 0}, {}});
  return *this;
}

Animation& Animation::onComplete(Completion completion) {
  completion_ = std::move(completion);
  return *this;
}

}  // namespace qzv
