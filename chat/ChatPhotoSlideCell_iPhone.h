// One page of the chat photo viewer: a zoomable, black page filling the
// cell, showing its data's "img_url" (a picture file on the device); data
// without one keeps the picture shown. A press of one second raises
// "SAVEPHOTO" once; a single tap on the page raises "ZOOM_TAPPED".
//
// Owned by the viewer's list (TemplateCell::make). Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <memory>

namespace qzv {

class ZoomView;

class ChatPhotoSlideCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "ChatPhotoSlideCell_iPhone";
  static constexpr double savePressSeconds = 1.0;

  explicit ChatPhotoSlideCell_iPhone(Application& app);

  ZoomView* zoomView() const { return zoom_.get(); }

 protected:
  void load() override;
  void unload() override;
  void dataDidChange() override;
  void layoutDidFinish() override;

 private:
  std::shared_ptr<ZoomView> zoom_;
};

}  // namespace qzv
