/*
 * Shows one photo and reports taps and drags as signals. Its data gives the picture and the home
 * centre, and dragged() places the tile relative to that home. The grid cell reads both centres
 * when the drag ends.
 */
#include "common/PhotoSwapTile.h"

#include "common/PhotoSwapGrid.h"
#include "platform/ui/gesture/PanGesture.h"

namespace qzv {

PhotoSwapTile::PhotoSwapTile(Application& app, std::string_view className, std::string shownKey)
    : TemplateCell(app), shownKey_(std::move(shownKey)) {
  declareClass(className);
  setTappable(true);
  addGestureRecognizer(std::make_shared<PanGesture>([this](GestureRecognizer& gesture) {
    dragged(static_cast<PanGesture&>(gesture).translation(), gesture.state() == GestureState::ended);
  }));
}

void PhotoSwapTile::dragged(Point translation, bool ended) {
  raise(std::string(buttonSignal));
  // The translation is added to the home, not the current centre: home (40, 40) and (80, 5) give
  // (120, 45). This must precede the signal below, since the cell's drop handler reads the centre.
  setCenter({imagePoint_.x + translation.x, imagePoint_.y + translation.y});
  if (ended) raise(std::string(changeButton));
}

void PhotoSwapTile::dataDidChange() {
  const std::string url = textAt(data(), shownKey_);
  if (url.empty() || url == PhotoSwapGrid::emptyImage)
    query("#photoButton").image(PhotoSwapGrid::emptyImage);
  else
    query("#photoButton").imageUrl(url);
  const Json* x = member(data(), "pointX");
  const Json* y = member(data(), "pointY");
  // A missing or non-numeric coordinate counts as 0.
  imagePoint_ = {x ? asDouble(*x).value_or(0) : 0, y ? asDouble(*y).value_or(0) : 0};
}

void PhotoSwapTile::tapped(Point) { raise(std::string(photoButtonSignal)); }

}  // namespace qzv
