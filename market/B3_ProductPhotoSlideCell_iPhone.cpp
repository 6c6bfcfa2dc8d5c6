/*
 * Shows one zoomable remote picture and turns gestures into signals for the viewer. Loading builds
 * the zoom view with its gestures, a data change sets the picture, and layout fits the view to the
 * cell. The later steps check for the zoom view, since it exists only between load and unload.
 */
#include "market/B3_ProductPhotoSlideCell_iPhone.h"

#include "platform/ui/gesture/LongPressGesture.h"
#include "platform/ui/image/RemoteImageView.h"
#include "platform/ui/photo/ZoomView.h"

namespace qzv {

B3_ProductPhotoSlideCell_iPhone::B3_ProductPhotoSlideCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
}

void B3_ProductPhotoSlideCell_iPhone::load() {
  zoomView_ = View::make<ZoomView>(app());
  zoomView_->setId("zoomView");
  zoomView_->imageView().setId("photo");
  zoomView_->imageView().setPlaceholder(ImageRef::bundle("placeholder_image.png"));
  // The gestures' actions run while the cell lives: it owns the zoom view.
  zoomView_->setSingleTapAction([this] { raise("SINGLETAP"); });
  addSubview(zoomView_);
  zoomView_->addGestureRecognizer(std::make_shared<LongPressGesture>(
      app(),
      [this](GestureRecognizer& press) {
        // The recognizer also reports later states of the same press; reacting to the start alone
        // raises one signal per press.
        if (press.state() == GestureState::began) raise("SAVEPHOTO");
      },
      pressSeconds));
}

void B3_ProductPhotoSlideCell_iPhone::unload() {
  if (zoomView_) zoomView_->removeFromSuperview();
  zoomView_.reset();
}

void B3_ProductPhotoSlideCell_iPhone::dataDidChange() {
  if (!zoomView_ || !data().is_object()) return;
  zoomView_->imageView().setImage(ImageRef::remote(textAt(data(), "img_url")));
}

void B3_ProductPhotoSlideCell_iPhone::layoutSubviews() {
  TemplateCell::layoutSubviews();
  if (!zoomView_) return;
  const Rect whole = bounds();
  zoomView_->setFrame({0, 0, whole.width, whole.height});
  // Content as large as the frame leaves nothing to scroll until the picture is zoomed.
  zoomView_->setContentSize({whole.width, whole.height});
  zoomView_->setNeedsLayout();
}

}  // namespace qzv
