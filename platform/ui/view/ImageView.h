// An image view: its image() drawn by the style's content mode and
// stretch caps. A remote image shows `placeholder` until the image caches
// have it (the renderer's remote loading). Not touch-enabled unless made so.
//
// It can also play a sequence of pictures (a voice bubble's waves): while
// animating it shows animationImages() in turn, each for an equal share of
// animationDuration(), over and over, timed by the main loop; stopped, it
// shows image() again. The renderer draws currentImage().
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/ui/view/View.h"

#include <vector>

namespace qzv {

class ImageView : public View {
 public:
  // One full cycle through the frames unless set otherwise.
  static constexpr Duration defaultAnimationDuration = seconds(1.0);

  ImageView();
  ~ImageView() override;
  ViewKind kind() const override { return ViewKind::image; }

  const ImageRef& placeholder() const { return placeholder_; }
  void setPlaceholder(ImageRef placeholder) { placeholder_ = std::move(placeholder); }

  // --- image-sequence animation
  // The frames, in the order shown. New frames take over a running
  // animation at once; no frames stop it.
  const std::vector<ImageRef>& animationImages() const { return animationImages_; }
  void setAnimationImages(std::vector<ImageRef> frames);
  // The time of one full cycle; zero or less means the default of 1 s.
  Duration animationDuration() const { return animationDuration_; }
  void setAnimationDuration(Duration cycle);
  // Shows the first frame now and the next ones as `loop`'s clock reaches
  // them, until stopAnimating() or the view is destroyed; `loop` must
  // outlive that. Does nothing without frames or when already animating.
  void startAnimating(MainLoop& loop);
  // Cancels the frame timer; image() shows again.
  void stopAnimating();
  bool isAnimating() const { return loop_ != nullptr; }
  // What is drawn: the current frame while animating, else image().
  const ImageRef& currentImage() const;

 private:
  // Picks the frame the clock is in and sets a timer for the next one.
  void showFrameAndWait();

  ImageRef placeholder_;
  std::vector<ImageRef> animationImages_;
  Duration animationDuration_ = defaultAnimationDuration;
  MainLoop* loop_ = nullptr;  // set while animating
  TimePoint animationStart_;
  std::size_t frameIndex_ = 0;
  TimerId frameTimer_ = 0;
};

}  // namespace qzv
