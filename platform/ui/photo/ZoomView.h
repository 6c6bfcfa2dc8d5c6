// A zoomable scroll view around one image view: black, the image fitted to
// the bounds at scale 1; a double tap zooms to maximumScale about the tap
// and back; a single tap runs the single-tap action (a viewer closes);
// while zoomed in the content pans by dragging.
//
// Owned by its superview (View::make<ZoomView>(app)). Main-loop thread only.
#pragma once

#include "platform/ui/view/ScrollView.h"

#include <functional>
#include <memory>

namespace qzv {

class Application;
class ImageView;
class TapGesture;

class ZoomView : public ScrollView {
 public:
  static constexpr double maximumScale = 2.5;

  explicit ZoomView(Application& app);

  // The image view inside (a RemoteImageView: remote pictures load through the caches).
  ImageView& imageView() const { return *image_; }
  double zoomScale() const { return scale_; }
  // Zooms to `scale` (1 .. maximumScale), bringing the point `center` of
  // the content (the view's own coordinates) to the middle.
  void setZoomScale(double scale, Point center);
  void setSingleTapAction(std::function<void()> action) { singleTap_ = std::move(action); }

  void layoutSubviews() override;

 private:
  void placeImage();

  std::shared_ptr<ImageView> image_;
  double scale_ = 1;
  std::function<void()> singleTap_;
};

}  // namespace qzv
