// One tile of a photo swap grid: "#photoButton" shows the address under the
// tile's shown key, "img_url" unless the owner names another (the bundle
// image "editpic" for an empty tile) and its home centre is
// ("pointX", "pointY"). A tap raises "photoButtonSignal"; every update of a
// drag raises "buttonSignal" and moves the tile's centre to its home plus
// the finger's way; a drag that ends (not one cancelled) raises
// "changeButton". The grid cell (PhotoSwapGridCell) answers them.
//
// Owned by its grid's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string>

namespace qzv {

class PhotoSwapTile : public TemplateCell {
 public:
  static constexpr std::string_view photoButtonSignal = "photoButtonSignal";
  static constexpr std::string_view buttonSignal = "buttonSignal";
  static constexpr std::string_view changeButton = "changeButton";

  // The home centre, in the grid's coordinates.
  Point imagePoint() const { return imagePoint_; }
  // Follows a drag: the centre becomes the home plus `translation`;
  // `ended` when the finger was lifted.
  void dragged(Point translation, bool ended);

 protected:
  PhotoSwapTile(Application& app, std::string_view className, std::string shownKey = "img_url");
  void dataDidChange() override;
  void tapped(Point location) override;

 private:
  std::string shownKey_;
  Point imagePoint_;
};

}  // namespace qzv
