// A location service for screen tests: on or off, the permission the next
// request gets (denied on demand), and positions or errors sent by the test.
#pragma once

#include "platform/device/LocationService.h"

#include "platform/core/Application.h"

#include <map>

namespace qzv::test {

class FakeLocationService final : public LocationService {
 public:
  explicit FakeLocationService(Application&) {}

  bool enabled = true;
  // Stays as set until a request replaces it with the value of answer; with answer set to denied,
  // the first request ends in denied.
  LocationAuthorization status = LocationAuthorization::notDetermined;
  LocationAuthorization answer = LocationAuthorization::authorizedWhenInUse;

  bool locationServicesEnabled() const override { return enabled; }
  LocationAuthorization authorizationStatus() const override { return status; }
  // Answers before it returns, and tells only clients that have already called startUpdating.
  void requestWhenInUseAuthorization() override {
    ++authorizationRequests;
    status = answer;
    // A copy is walked because a handler may start or stop updates, which changes clients and
    // could invalidate the iterator. A client that is removed during the round is therefore still
    // called in it.
    auto current = clients;
    for (auto& [client, handlers] : current)
      if (handlers.authorizationChanged) handlers.authorizationChanged(status);
  }
  void startUpdating(const void* client, LocationHandlers handlers, double distanceFilter) override {
    // One entry per client address, so a second start replaces the earlier handlers instead of
    // adding to them.
    clients[client] = std::move(handlers);
    lastDistanceFilter = distanceFilter;
  }
  void stopUpdating(const void* client) override { clients.erase(client); }

  // Reaches the registered clients at once, without looking at enabled or status; a test that
  // wants silence simply sends nothing.
  void sendPosition(const Coordinate& at) {
    auto current = clients;
    for (auto& [client, handlers] : current)
      if (handlers.updated) handlers.updated(at);
  }
  void sendError(const LocationError& error) {
    auto current = clients;
    for (auto& [client, handlers] : current)
      if (handlers.failed) handlers.failed(error);
  }

  std::map<const void*, LocationHandlers> clients;
  int authorizationRequests = 0;
  // Holds the filter of the latest start from any client; -1 until there has been one.
  double lastDistanceFilter = -1;
};

}  // namespace qzv::test
