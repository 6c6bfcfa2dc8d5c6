/*
 * Draws a plain map whose region, annotations and user location live in the model, while the view
 * keeps a pin for each annotation id. Changes go to the model first; placeContent then reads them
 * back, computes a fresh projection and places the pins, the user dot and the centre label. The
 * grid depends only on the view's size, so it is rebuilt only when that changes.
 */
#include "platform/ui/map/MapView.h"

#include "platform/ui/map/MapPinView.h"
#include "platform/ui/map/MapProjection.h"
#include "platform/ui/view/Label.h"

#include <cstdio>

namespace qzv {

namespace {

constexpr Color kLand = Color::rgb(242, 239, 233);
constexpr Color kGridLine = Color::rgb(221, 216, 206);
constexpr Points kDot = 16;
constexpr Points kLabelHeight = 14;

}  // namespace

MapView::MapView(LocationService& location)
    : model_(location),
      grid_(View::make<View>()),
      pins_(View::make<View>()),
      userDot_(View::make<View>()),
      centreLabel_(View::make<Label>()) {
  declareClass("MapView");
  setBackgroundColor(kLand);
  mutableStyle().clipsToBounds = true;
  grid_->setUserInteractionEnabled(false);
  addSubview(grid_);
  addSubview(pins_);
  userDot_->setFrame({0, 0, kDot, kDot});
  userDot_->setBackgroundColor(Color::rgb(0, 122, 255));
  userDot_->mutableStyle().cornerRadius = kDot / 2;
  userDot_->mutableStyle().borderWidth = 2.5;
  userDot_->mutableStyle().borderColor = Color::white(1);
  userDot_->setHidden(true);
  addSubview(userDot_);
  centreLabel_->mutableStyle().font = Font{"", 9, false};
  centreLabel_->mutableStyle().textColor = Color::rgb(128, 124, 116);
  addSubview(centreLabel_);
  model_.setHandlers({[this](const Coordinate& at) {
                        // The content is placed before the outer handler runs, so that handler
                        // finds the dot already at the new location.
                        placeContent();
                        if (handlers_.userLocationUpdated) handlers_.userLocationUpdated(at);
                      },
                      [this](const LocationError& error) {
                        if (handlers_.locatingFailed) handlers_.locatingFailed(error);
                      }});
  placeContent();
}

void MapView::setShowsUserLocation(bool shows) {
  model_.setShowsUserLocation(shows);
  placeContent();
}

void MapView::setRegion(const MapRegion& region, bool animated) {
  // `animated` reaches only the model; the pins are placed at once from the region it then
  // reports.
  model_.setRegion(region, animated);
  placeContent();
}

bool MapView::centerOnUserLocation(bool animated) {
  const std::optional<Coordinate>& user = model_.userLocation();
  if (!user) return false;
  MapRegion region = model_.region();
  region.center = *user;
  setRegion(region, animated);
  return true;
}

AnnotationId MapView::addAnnotation(const Coordinate& coordinate, std::string title) {
  AnnotationId id = model_.addAnnotation(coordinate, std::move(title));
  // The pin is made from the last annotation, so this relies on the model appending the one just
  // added.
  auto pin = View::make<MapPinView>(model_.annotations().back());
  pins_->addSubview(pin);
  pinViews_[id] = pin;
  // The new pin went on top, so the selected one is raised again. at() throws for a missing id,
  // which is why removeAnnotation must clear the selection of a removed pin.
  if (selected_) pins_->bringSubviewToFront(*pinViews_.at(*selected_));
  placeContent();
  return id;
}

void MapView::removeAnnotation(AnnotationId id) {
  model_.removeAnnotation(id);
  auto found = pinViews_.find(id);
  if (found == pinViews_.end()) return;
  found->second->removeFromSuperview();
  pinViews_.erase(found);
  if (selected_ == id) selected_.reset();
}

void MapView::selectAnnotation(AnnotationId id) {
  // The old pin is reset first, so an unknown id leaves nothing selected, and choosing the
  // selected pin again leaves it selected.
  if (selected_)
    if (MapPinView* old = pinView(*selected_)) old->setSelected(false);
  selected_.reset();
  MapPinView* pin = pinView(id);
  if (!pin) return;
  selected_ = id;
  pin->setSelected(true);
  pins_->bringSubviewToFront(*pin);
}

Point MapView::pointFor(const Coordinate& coordinate) const {
  return MapProjection(model_.region(), frame().size()).pointFor(coordinate);
}

MapPinView* MapView::pinView(AnnotationId id) const {
  auto found = pinViews_.find(id);
  return found == pinViews_.end() ? nullptr : found->second.get();
}

std::string MapView::centreText() const {
  char text[64];
  const Coordinate& centre = model_.region().center;
  std::snprintf(text, sizeof text, "%.5f, %.5f", centre.latitude, centre.longitude);
  return text;
}

void MapView::sizeChanged() {
  buildGrid();
  placeContent();
}

void MapView::buildGrid() {
  Size size = frame().size();
  grid_->setFrame({0, 0, size.width, size.height});
  // Removing from the back until none is left avoids iterating over a list that changes with each
  // removal.
  while (!grid_->subviews().empty()) {
    std::shared_ptr<View> last = grid_->subviews().back();
    last->removeFromSuperview();
  }
  auto line = [this](Rect at) {
    auto stroke = View::make<View>();
    stroke->setFrame(at);
    stroke->setBackgroundColor(kGridLine);
    grid_->addSubview(stroke);
  };
  // Lines start one spacing in and stop before the far edge, so none lies on the border, and a
  // side no longer than the spacing gets none.
  for (Points x = gridSpacing; x < size.width; x += gridSpacing) line({x, 0, 1, size.height});
  for (Points y = gridSpacing; y < size.height; y += gridSpacing) line({0, y, size.width, 1});
}

void MapView::placeContent() {
  Size size = frame().size();
  pins_->setFrame({0, 0, size.width, size.height});
  MapProjection projection(model_.region(), size);
  for (const PointAnnotation& annotation : model_.annotations())
    if (MapPinView* pin = pinView(annotation.id)) pin->placeTip(projection.pointFor(annotation.coordinate));
  const std::optional<Coordinate>& user = model_.userLocation();
  // The dot needs both the setting on and a known location; otherwise it is hidden.
  userDot_->setHidden(!model_.showsUserLocation() || !user);
  if (user) userDot_->setCenter(projection.pointFor(*user));
  // The max keeps the width from going negative in a view under 12 points wide.
  centreLabel_->setFrame({6, size.height - kLabelHeight - 4, std::max(0.0, size.width - 12), kLabelHeight});
  centreLabel_->setText(centreText());
}

}  // namespace qzv
