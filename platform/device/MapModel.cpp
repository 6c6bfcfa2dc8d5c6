/*
 * Keeps the state a map view draws and ties it to the location service. Switching the user's
 * location on registers this object as a client; each update is stored and then forwarded to the
 * screen's handlers. Region and pins are plain stored values.
 */
#include "platform/device/MapModel.h"

#include <algorithm>

namespace qzv {

MapModel::MapModel(LocationService& location) : location_(location) {}

MapModel::~MapModel() {
  // The registered handlers capture this, so they must not outlive it.
  if (showsUserLocation_) location_.stopUpdating(this);
}

void MapModel::setShowsUserLocation(bool shows) {
  if (shows == showsUserLocation_) return;
  showsUserLocation_ = shows;
  if (!shows) {
    location_.stopUpdating(this);
    userLocation_.reset();
    return;
  }
  LocationHandlers handlers;
  // Reads handlers_ at each update, so handlers set after the start are used too.
  handlers.updated = [this](const Coordinate& at) {
    userLocation_ = at;
    if (handlers_.userLocationUpdated) handlers_.userLocationUpdated(at);
  };
  handlers.failed = [this](const LocationError& error) {
    if (handlers_.locatingFailed) handlers_.locatingFailed(error);
  };
  location_.startUpdating(this, std::move(handlers), 0);
}

MapRegion MapModel::regionAround(const Coordinate& center, double latitudeDelta, double longitudeDelta) {
  return {center, latitudeDelta, longitudeDelta};
}

void MapModel::setRegion(const MapRegion& region, bool animated) {
  region_ = region;
  animated_ = animated;
}

AnnotationId MapModel::addAnnotation(const Coordinate& coordinate, std::string title) {
  // Ids count up from 1 and are not reused after a removal, so an old id cannot hit a newer pin.
  annotations_.push_back({nextId_, coordinate, std::move(title)});
  return nextId_++;
}

void MapModel::removeAnnotation(AnnotationId id) {
  std::erase_if(annotations_, [id](const PointAnnotation& pin) { return pin.id == id; });
}

}  // namespace qzv
