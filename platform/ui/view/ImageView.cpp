#include "platform/ui/view/ImageView.h"

#include <chrono>

namespace qzv {

ImageView::ImageView() {
  declareClass("ImageView");
  setUserInteractionEnabled(false);
}

ImageView::~ImageView() { stopAnimating(); }

void ImageView::setAnimationImages(std::vector<ImageRef> frames) {
  animationImages_ = std::move(frames);
  if (!isAnimating()) return;
  if (animationImages_.empty()) return stopAnimating();
  loop_->cancel(frameTimer_);
  showFrameAndWait();
}

void ImageView::setAnimationDuration(Duration cycle) {
  animationDuration_ = cycle > Duration::zero() ? cycle : defaultAnimationDuration;
  if (!isAnimating()) return;
  loop_->cancel(frameTimer_);
  showFrameAndWait();
}

void ImageView::startAnimating(MainLoop& loop) {
  if (isAnimating() || animationImages_.empty()) return;
  loop_ = &loop;
  animationStart_ = loop.now();
  showFrameAndWait();
}

void ImageView::stopAnimating() {
  if (!isAnimating()) return;
  loop_->cancel(frameTimer_);
  loop_ = nullptr;
  frameTimer_ = 0;
  frameIndex_ = 0;
}

const ImageRef& ImageView::currentImage() const {
  return isAnimating() ? animationImages_[frameIndex_] : image();
}

void ImageView::showFrameAndWait() {
  // Frame steps are counted from the start on the clock, so a late timer
  // neither shifts the later frames nor lets rounding drift build up.
  Duration elapsed = std::chrono::duration_cast<Duration>(loop_->now() - animationStart_);
  if (elapsed < Duration::zero()) {  // the system clock was set back
    animationStart_ = loop_->now();
    elapsed = Duration::zero();
  }
  const auto frames = static_cast<Duration::rep>(animationImages_.size());
  const Duration::rep cycle = animationDuration_.count();
  const Duration::rep step = elapsed.count() * frames / cycle;
  frameIndex_ = static_cast<std::size_t>(step % frames);
  // The first moment of the next step, rounded up so that it is in that step.
  const Duration::rep nextStep = ((step + 1) * cycle + frames - 1) / frames;
  Duration wait = std::chrono::ceil<Duration>(animationStart_ + Duration(nextStep) - loop_->now());
  frameTimer_ = loop_->after(wait, [this] { showFrameAndWait(); });
}

}  // namespace qzv
