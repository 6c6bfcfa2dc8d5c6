// The phone's location service: whether it is on, the permission, and the
// stream of position updates to each client that started it. An
// Application service (app.install<LocationService>()); main-loop thread
// only; handlers run on the main loop.
#pragma once

#include <functional>
#include <string>

namespace qzv {

struct Coordinate {
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  bool operator==(const Coordinate&) const = default;
};

enum class LocationAuthorization { notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse };

struct LocationError {
  static constexpr int positionUnknown = 0;
  static constexpr int denied = 1;
  int code = positionUnknown;
  std::string description;
  std::string recoverySuggestion;
};

struct LocationHandlers {
  std::function<void(const Coordinate&)> updated;
  std::function<void(const LocationError&)> failed;
  std::function<void(LocationAuthorization)> authorizationChanged;
};

class LocationService {
 public:
  virtual ~LocationService() = default;

  virtual bool locationServicesEnabled() const = 0;
  virtual LocationAuthorization authorizationStatus() const = 0;
  // Asks for use while the client is in use; every client hears the change.
  virtual void requestWhenInUseAuthorization() = 0;

  // Starts updates for `client` (any address that identifies it), replacing
  // its earlier handlers. Updates closer than `distanceFilter` metres to the
  // last one delivered are skipped.
  virtual void startUpdating(const void* client, LocationHandlers handlers, double distanceFilter) = 0;
  virtual void stopUpdating(const void* client) = 0;
};

}  // namespace qzv
