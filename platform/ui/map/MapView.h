// A map on the screen, drawing the MapModel it owns. This machine has no map
// pictures, so the map is a plain light grid with the latitude and longitude
// of its centre written small in the lower left corner; each annotation is a
// pin with its title at its place in the region shown (MapProjection), and
// the user's location a blue dot while it is shown and known.
//
// Every change goes through the view, which places the pins and the dot at
// once. User-location updates from the LocationService move the dot first,
// then reach the handlers; a failure to locate reaches them as it comes.
//
// Owned by its superview (the map screen); main-loop thread only.
#pragma once

#include "platform/device/MapModel.h"
#include "platform/ui/view/View.h"

#include <map>
#include <memory>
#include <optional>

namespace qzv {

class Label;
class MapPinView;

class MapView : public View {
 public:
  static constexpr Points gridSpacing = 40;

  explicit MapView(LocationService& location);

  const MapModel& model() const { return model_; }
  // The callbacks of user-location updates and locating failures.
  void setHandlers(MapHandlers handlers) { handlers_ = std::move(handlers); }

  void setMapType(MapType type) { model_.setMapType(type); }
  void setZoomEnabled(bool enabled) { model_.setZoomEnabled(enabled); }
  // Follows the user's location (through the LocationService) and shows it, or stops.
  void setShowsUserLocation(bool shows);

  // Shows `region`; the pins and the dot move to their places in it.
  void setRegion(const MapRegion& region, bool animated);
  // Centres the region on the user's location, keeping its span; false
  // (and no change) while that location is unknown.
  bool centerOnUserLocation(bool animated);

  // Adds a pin and returns its id; removing an unknown id does nothing.
  AnnotationId addAnnotation(const Coordinate& coordinate, std::string title = {});
  void removeAnnotation(AnnotationId id);
  // Highlights one pin and draws it in front of the others; an unknown id
  // selects none.
  void selectAnnotation(AnnotationId id);
  void deselectAnnotation() { selectAnnotation(0); }
  std::optional<AnnotationId> selectedAnnotation() const { return selected_; }

  // Where `coordinate` lies in the view's points, for the region shown.
  Point pointFor(const Coordinate& coordinate) const;
  // The pin of an annotation, or null.
  MapPinView* pinView(AnnotationId id) const;
  // The user's dot; hidden while the location is not shown or not known.
  const View& userLocationView() const { return *userDot_; }
  // The centre's latitude and longitude as written in the corner.
  std::string centreText() const;

 protected:
  void sizeChanged() override;

 private:
  void buildGrid();
  void placeContent();

  MapModel model_;
  MapHandlers handlers_;
  std::shared_ptr<View> grid_;
  std::shared_ptr<View> pins_;
  std::shared_ptr<View> userDot_;
  std::shared_ptr<Label> centreLabel_;
  std::map<AnnotationId, std::shared_ptr<MapPinView>> pinViews_;
  std::optional<AnnotationId> selected_;
};

}  // namespace qzv
