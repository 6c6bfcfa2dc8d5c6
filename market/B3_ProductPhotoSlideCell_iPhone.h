// One page of the full-screen photo viewer: data a PhotoSlideItem
// {"img_url"}. The cell builds a zoomable view (black, a double tap zooms,
// dragging pans while zoomed) over its whole bounds holding the picture,
// fitted and kept in proportion, loaded through the image caches with a
// small white spinner and the placeholder "placeholder_image.png", which
// stays when the picture cannot be had. A single tap on the page raises
// "SINGLETAP"; a press held for pressSeconds raises "SAVEPHOTO" once per
// press. Absent or null data leaves the page as it was.
//
// Owned by the viewer's list; it owns its zoom and image views and lets go
// of them when unloaded. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <memory>

namespace qzv {

class ZoomView;

class B3_ProductPhotoSlideCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "B3_ProductPhotoSlideCell_iPhone";
  static constexpr double pressSeconds = 1;

  explicit B3_ProductPhotoSlideCell_iPhone(Application& app);

  ZoomView* zoomView() const { return zoomView_.get(); }

  void layoutSubviews() override;

 protected:
  void load() override;
  void unload() override;
  void dataDidChange() override;

 private:
  std::shared_ptr<ZoomView> zoomView_;
};

}  // namespace qzv
