// What a map view shows, without drawing it: map type, zooming, the user's
// location (followed through the LocationService while shown), the visible
// region and the point annotations. The map view of the UI draws it. Owned
// by its screen; main-loop thread only.
#pragma once

#include "platform/device/LocationService.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

enum class MapType { standard, satellite, hybrid };

struct MapRegion {
  Coordinate center;
  double latitudeDelta = 0;   // degrees
  double longitudeDelta = 0;  // degrees
};

using AnnotationId = std::uint64_t;

struct PointAnnotation {
  AnnotationId id = 0;
  Coordinate coordinate;
  std::string title;
};

struct MapHandlers {
  std::function<void(const Coordinate&)> userLocationUpdated;
  std::function<void(const LocationError&)> locatingFailed;
};

class MapModel {
 public:
  explicit MapModel(LocationService& location);
  ~MapModel();
  MapModel(const MapModel&) = delete;
  MapModel& operator=(const MapModel&) = delete;

  void setHandlers(MapHandlers handlers) { handlers_ = std::move(handlers); }

  void setMapType(MapType type) { type_ = type; }
  MapType mapType() const { return type_; }
  void setZoomEnabled(bool enabled) { zoomEnabled_ = enabled; }
  bool zoomEnabled() const { return zoomEnabled_; }

  // Shows the user's location: follows the location service until switched off.
  void setShowsUserLocation(bool shows);
  bool showsUserLocation() const { return showsUserLocation_; }
  const std::optional<Coordinate>& userLocation() const { return userLocation_; }

  // The region with the given spans around `center`.
  static MapRegion regionAround(const Coordinate& center, double latitudeDelta, double longitudeDelta);
  void setRegion(const MapRegion& region, bool animated);
  const MapRegion& region() const { return region_; }
  bool lastRegionChangeAnimated() const { return animated_; }

  // Adds a pin and returns its id; removing an unknown id does nothing.
  AnnotationId addAnnotation(const Coordinate& coordinate, std::string title = {});
  void removeAnnotation(AnnotationId id);
  const std::vector<PointAnnotation>& annotations() const { return annotations_; }

 private:
  LocationService& location_;
  MapHandlers handlers_;
  MapType type_ = MapType::standard;
  bool zoomEnabled_ = true;
  bool showsUserLocation_ = false;
  std::optional<Coordinate> userLocation_;
  MapRegion region_;
  bool animated_ = false;
  std::vector<PointAnnotation> annotations_;
  AnnotationId nextId_ = 1;
};

}  // namespace qzv
