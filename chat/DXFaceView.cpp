/*
 * Wraps the face grid in a panel and translates its three events into the delegate's calls, where
 * a face and a delete share one operation told apart by a flag.
 */
#include "chat/DXFaceView.h"

#include "chat/FacialView.h"

namespace qzv {

std::shared_ptr<DXFaceView> DXFaceView::make(Application& app, Rect frame) {
  auto panel = std::make_shared<DXFaceView>(app, frame);
  // Done here and not in the constructor, because no shared pointer to the panel exists until it
  // is built. A panel constructed directly would get no taps from its grid.
  panel->facialView_->setDelegate(std::static_pointer_cast<FacialViewDelegate>(panel));
  return panel;
}

DXFaceView::DXFaceView(Application& app, Rect frame)
    : facialView_(View::make<FacialView>(app, Rect{5, 5, frame.width - 10, frame.height - 10})) {
  setFrame(frame);
  facialView_->loadFacialView(1, Size{30, 30});
  addSubview(facialView_);
}

bool DXFaceView::stringIsFace(const std::string& text) const { return facialView_->isFace(text); }

void DXFaceView::selectedFacialView(const std::string& face) {
  if (auto listener = delegate_.lock()) listener->selectedFacialView(face, false);
}

void DXFaceView::deleteSelected() {
  if (auto listener = delegate_.lock()) listener->selectedFacialView("", true);
}

void DXFaceView::sendFace() {
  if (auto listener = delegate_.lock()) listener->sendFace();
}

}  // namespace qzv
