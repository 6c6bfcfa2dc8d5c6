// One animation: timed changes of view properties (frame, alpha, rotation,
// a scroll view's offset) with a duration, a delay, a curve and the
// begin-from-current-state rule, and a completion. Built with the chained
// setters and handed to the Animator, which runs it on the main loop:
//
//   app.shared<Animator>().run(
//       Animation({.duration = seconds(0.3), .delay = seconds(0.2),
//                  .beginFromCurrentState = true})
//           .frame(tabbar, {0, top, 320, 49}));
//
// A plain value until run; main-loop thread only.
#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/view/Geometry.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace qzv {

class ScrollView;
class View;

enum class AnimationCurve { linear, easeIn, easeOut, easeInOut };

struct AnimationOptions {
  Duration duration = seconds(0.25);
  Duration delay{0};
  AnimationCurve curve = AnimationCurve::easeInOut;
  // Start from what is on screen now when the property is already animating;
  // otherwise the earlier animation first jumps to its end.
  bool beginFromCurrentState = false;
};

enum class AnimatedProperty { frame, alpha, rotation, contentOffset };

class Animation {
 public:
  // Told whether the animation ran to its end (false: another took over all its properties).
  using Completion = std::function<void(bool finished)>;

  struct Track {
    std::weak_ptr<View> view;
    AnimatedProperty property;
    std::array<double, 4> to{};
    std::array<double, 4> from{};
  };

  explicit Animation(AnimationOptions options = {}) : options_(options) {}

  Animation& frame(const std::shared_ptr<View>& view, Rect to);
  Animation& alpha(const std::shared_ptr<View>& view, double to);
  Animation& rotation(const std::shared_ptr<View>& view, double to);
  Animation& contentOffset(const std::shared_ptr<ScrollView>& view, Point to);
  Animation& onComplete(Completion completion);

  const AnimationOptions& options() const { return options_; }
  const std::vector<Track>& tracks() const { return tracks_; }

 private:
  friend class Animator;
  AnimationOptions options_;
  std::vector<Track> tracks_;
  Completion completion_;
};

}  // namespace qzv
