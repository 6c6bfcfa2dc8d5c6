/*
 * Wraps a zoom view and turns its gestures into signals for the viewer. load creates the zoom
 * view, data changes give it a picture, and each layout fits it to the cell again; the methods
 * that use it do nothing while it is absent.
 */
#include "chat/ChatPhotoSlideCell_iPhone.h"

#include "platform/ui/gesture/LongPressGesture.h"
#include "platform/ui/photo/ZoomView.h"
#include "platform/ui/view/ImageView.h"

namespace qzv {

ChatPhotoSlideCell_iPhone::ChatPhotoSlideCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
}

void ChatPhotoSlideCell_iPhone::load() {
  zoom_ = View::make<ZoomView>(app());
  zoom_->setId("slidePhoto");
  zoom_->setBackgroundColor(Color::black());
  zoom_->imageView().mutableStyle().contentMode = ContentMode::aspectFit;
  zoom_->setFrame(bounds());
  zoom_->setSingleTapAction(guarded([this] { raise("ZOOM_TAPPED"); }));
  addSubview(zoom_);
  // Only the began state raises the signal, so holding the press longer does not raise it again.
  addGestureRecognizer(std::make_shared<LongPressGesture>(
      app(),
      guarded([this](GestureRecognizer& gesture) { if (gesture.state() == GestureState::began) raise("SAVEPHOTO"); }),
      savePressSeconds));
}

void ChatPhotoSlideCell_iPhone::unload() {
  if (zoom_) zoom_->removeFromSuperview();
  zoom_.reset();
}

void ChatPhotoSlideCell_iPhone::dataDidChange() {
  if (!zoom_ || !data().is_object()) return;
  const std::string picture = textAt(data(), "img_url");
  if (!picture.empty()) zoom_->imageView().setImage(ImageRef::file(picture));
}

void ChatPhotoSlideCell_iPhone::layoutDidFinish() {
  if (!zoom_) return;
  zoom_->setFrame(bounds());
  // Content size equals the frame, so the page starts with nothing to scroll.
  zoom_->setContentSize(bounds().size());
  zoom_->setNeedsLayout();
}

}  // namespace qzv
