/*
 * Zooms a picture by resizing its image view and the scroll content together, then scrolling to
 * the wanted point. The current scale is kept as state and turned into sizes again on each layout,
 * so a changed frame keeps its zoom.
 */
#include "platform/ui/photo/ZoomView.h"

#include "platform/core/Application.h"
#include "platform/ui/gesture/TapGesture.h"
#include "platform/ui/image/RemoteImageView.h"

#include <algorithm>

namespace qzv {

ZoomView::ZoomView(Application& app) {
  declareClass("ZoomView");
  setBackgroundColor(Color::black());
  setBounces(false);
  auto image = View::make<RemoteImageView>(app);
  image->mutableStyle().contentMode = ContentMode::aspectFit;
  image->setShowsSpinner(true, SpinnerStyle::white);
  image_ = image;
  addSubview(image_);

  auto doubleTap = std::make_shared<TapGesture>(
      app,
      [this](GestureRecognizer& gesture) {
        setZoomScale(scale_ > 1 ? 1 : maximumScale, gesture.location());
      },
      2);
  auto singleTap = std::make_shared<TapGesture>(app, [this](GestureRecognizer&) {
    if (singleTap_) singleTap_();
  });
  // Without this, the first tap of a double tap would already run the single-tap action.
  singleTap->requireToFail(doubleTap);
  addGestureRecognizer(doubleTap);
  addGestureRecognizer(singleTap);
}

void ZoomView::setZoomScale(double scale, Point center) {
  double old = scale_;
  scale_ = std::clamp(scale, 1.0, maximumScale);
  // `center` is in content coordinates: the same picture point goes to the middle.
  Point inContent{center.x / old, center.y / old};
  placeImage();
  // With a width of 320, a tap at x = 200 zoomed from 1 to 2.5 gives 200 * 2.5 - 160 = 340.
  // placeImage must come first, so that the limit is taken from the new content size.
  Point target{inContent.x * scale_ - frame().width / 2, inContent.y * scale_ - frame().height / 2};
  Point maximum = maximumOffset();
  setContentOffset({std::clamp(target.x, 0.0, maximum.x), std::clamp(target.y, 0.0, maximum.y)});
}

void ZoomView::placeImage() {
  Size size{frame().width * scale_, frame().height * scale_};
  image_->setFrame({0, 0, size.width, size.height});
  setContentSize(size);
}

void ZoomView::layoutSubviews() {
  ScrollView::layoutSubviews();
  placeImage();
}

}  // namespace qzv
