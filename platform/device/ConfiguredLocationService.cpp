/*
 * Serves one configured or moved position to registered clients. Starting a client stores its
 * handlers and posts a first delivery to the main loop, while moveTo() delivers to the registered
 * clients before it returns. Both go through deliver(), which looks the client up again, reports a
 * failure when there is no position, and applies the client's distance filter. Posted work holds a
 * weak reference to alive_ and does nothing once the service is gone.
 */
#include "platform/device/ConfiguredLocationService.h"

#include "platform/core/Application.h"

#include <cmath>
#include <numbers>

namespace qzv {

double distanceMetres(const Coordinate& a, const Coordinate& b) {
  constexpr double earthRadius = 6371000.0, toRadians = std::numbers::pi / 180.0;
  double dLat = (b.latitude - a.latitude) * toRadians, dLon = (b.longitude - a.longitude) * toRadians;
  // Haversine formula; one degree of latitude comes to about 111195 m.
  double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
             std::cos(a.latitude * toRadians) * std::cos(b.latitude * toRadians) * std::sin(dLon / 2) *
                 std::sin(dLon / 2);
  // Rounding can push the root just above 1 for opposite points of the globe, where asin would
  // give NaN.
  return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

std::optional<Coordinate> ConfiguredLocationService::configuredPosition(const Application& app) {
  const Json& values = app.settings().values();
  const Json* latitude = member(values, "location_latitude");
  const Json* longitude = member(values, "location_longitude");
  if (!latitude || !longitude) return std::nullopt;
  auto lat = asDouble(*latitude), lon = asDouble(*longitude);
  // The limits themselves, 90 and 180 degrees, are accepted. Without a usable pair the service has
  // no position until moveTo() gives one.
  if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) return std::nullopt;
  return Coordinate{*lat, *lon};
}

ConfiguredLocationService::ConfiguredLocationService(Application& app)
    : ConfiguredLocationService(app, configuredPosition(app)) {}

ConfiguredLocationService::ConfiguredLocationService(Application& app, std::optional<Coordinate> position)
    : app_(app), position_(position) {}

void ConfiguredLocationService::requestWhenInUseAuthorization() {
  if (authorization_ != LocationAuthorization::notDetermined) return;
  // The status changes at once but the handlers hear of it from the loop. A repeated request
  // returns above and reports nothing.
  authorization_ = LocationAuthorization::authorizedWhenInUse;
  app_.loop().post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    // Iterates over a copy because a handler may start or stop clients; the count() test below
    // skips those stopped meanwhile.
    auto clients = clients_;
    for (auto& [client, entry] : clients)
      if (clients_.count(client) && entry.handlers.authorizationChanged)
        entry.handlers.authorizationChanged(authorization_);
  });
}

void ConfiguredLocationService::startUpdating(const void* client, LocationHandlers handlers, double distanceFilter) {
  // Starting again replaces the entry and clears lastDelivered, so the next delivery passes the
  // filter.
  clients_[client] = Client{std::move(handlers), distanceFilter, std::nullopt};
  app_.loop().post([this, client, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) deliver(client);
  });
}

void ConfiguredLocationService::moveTo(Coordinate position) {
  position_ = position;
  // The keys are gathered first because a handler that changes clients_ could invalidate an
  // iterator into the map.
  std::vector<const void*> clients;
  for (const auto& [client, entry] : clients_) clients.push_back(client);
  for (const void* client : clients) deliver(client);
}

void ConfiguredLocationService::deliver(const void* client) {
  auto found = clients_.find(client);
  if (found == clients_.end()) return;
  Client& entry = found->second;
  if (!position_) {
    if (entry.handlers.failed)
      entry.handlers.failed({LocationError::positionUnknown, "no position is configured on this machine",
                             "Set location_latitude and location_longitude in the settings."});
    return;
  }
  // Measured from the last position delivered, not the last one set: with a filter of 100 m, two
  // moves of 60 m in one direction deliver only after the second. With a filter of 0 an unmoved
  // position is delivered again, since 0 < 0 is false.
  if (entry.lastDelivered && distanceMetres(*entry.lastDelivered, *position_) < entry.distanceFilter) return;
  entry.lastDelivered = position_;
  if (entry.handlers.updated) entry.handlers.updated(*position_);
}

}  // namespace qzv
