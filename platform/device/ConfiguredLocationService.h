// This machine's location: the position the build settings give
// ("location_latitude", "location_longitude"). With no position configured
// the service is off and a started client hears LocationError::positionUnknown.
// The permission is granted when asked for. A started client gets the
// position once; moveTo() (a tool's or a test's) delivers a new one to every
// client. Owned by the Application; main-loop thread only.
#pragma once

#include "platform/device/LocationService.h"

#include <map>
#include <memory>
#include <optional>

namespace qzv {

class Application;

class ConfiguredLocationService final : public LocationService {
 public:
  explicit ConfiguredLocationService(Application& app);
  ConfiguredLocationService(Application& app, std::optional<Coordinate> position);
  ~ConfiguredLocationService() override { *alive_ = false; }
  ConfiguredLocationService(const ConfiguredLocationService&) = delete;
  ConfiguredLocationService& operator=(const ConfiguredLocationService&) = delete;

  bool locationServicesEnabled() const override { return position_.has_value(); }
  LocationAuthorization authorizationStatus() const override { return authorization_; }
  void requestWhenInUseAuthorization() override;
  void startUpdating(const void* client, LocationHandlers handlers, double distanceFilter) override;
  void stopUpdating(const void* client) override { clients_.erase(client); }

  void moveTo(Coordinate position);

  // The configured position, or nullopt when the settings give none or a bad one.
  static std::optional<Coordinate> configuredPosition(const Application& app);

 private:
  struct Client {
    LocationHandlers handlers;
    double distanceFilter = 0;
    std::optional<Coordinate> lastDelivered;
  };
  void deliver(const void* client);

  Application& app_;
  std::optional<Coordinate> position_;
  LocationAuthorization authorization_ = LocationAuthorization::notDetermined;
  std::map<const void*, Client> clients_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Great-circle distance in metres.
double distanceMetres(const Coordinate& a, const Coordinate& b);

}  // namespace qzv
