// The face panel under the chat input bar: the face grid (FacialView) at
// (5, 5) inside it, whose taps it passes on to its delegate: a face as
// selectedFacialView(face, false), the delete button as
// selectedFacialView("", true), the send button as sendFace. It holds the
// delegate without owning it; with none (or one that is gone) nothing is
// passed on.
//
// Owned by the input bar (DXFaceView::make). Main-loop thread only.
#pragma once

#include "chat/DXFaceDelegate.h"
#include "chat/FacialViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace qzv {

class Application;
class FacialView;

class DXFaceView : public View, public FacialViewDelegate {
 public:
  // The panel with its grid laid out and listening to it.
  static std::shared_ptr<DXFaceView> make(Application& app, Rect frame);
  DXFaceView(Application& app, Rect frame);

  FacialView& facialView() const { return *facialView_; }
  void setDelegate(std::weak_ptr<DXFaceDelegate> delegate) { delegate_ = std::move(delegate); }

  // Whether `text` is one of the grid's faces.
  bool stringIsFace(const std::string& text) const;

  void selectedFacialView(const std::string& face) override;
  void deleteSelected() override;
  void sendFace() override;

 private:
  std::shared_ptr<FacialView> facialView_;
  std::weak_ptr<DXFaceDelegate> delegate_;
};

}  // namespace qzv
