// The chat's map screen (a plain screen with the title "位置"). In send
// mode it locates the member, names the place by reverse geocoding and
// pins it; its "发送" button ("#sendLocation"), enabled once a place was
// named, hands latitude, longitude and address to the delegate and pops
// the screen. In view mode it pins the given place and asks nothing of
// the location service. One pin at most; a spinner "定位中" while locating
// (only with location services on); a failure of code 0 shows its
// recovery suggestion in an alert with "确定".
//
// Owned by its stack; holds the delegate without owning it. Main-loop thread only.
#pragma once

#include "chat/LocationViewDelegate.h"
#include "platform/device/LocationService.h"
#include "platform/device/MapModel.h"
#include "platform/ui/board/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace qzv {

class Button;
class MapView;

class LocationViewController : public ViewController {
 public:
  static constexpr double regionSpan = 0.01;

  // Send mode.
  explicit LocationViewController(Application& app);
  // View mode at `location`.
  LocationViewController(Application& app, Coordinate location);

  void setDelegate(std::weak_ptr<LocationViewDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isSendLocation() const { return isSendLocation_; }
  const Coordinate& currentLocationCoordinate() const { return current_; }
  const std::string& addressString() const { return address_; }
  MapView* mapView() const { return map_.get(); }
  // The send button; null in view mode.
  Button* sendButton() const { return send_.get(); }

  void sendLocation();

 protected:
  void viewDidLoad() override;

 private:
  void startLocation();
  void userLocationUpdated(const Coordinate& coordinate);
  void locatingFailed(const LocationError& error);
  void removeToLocation(const Coordinate& coordinate);
  void createAnnotationWithCoords(const Coordinate& coordinate);
  void back();

  bool isSendLocation_;
  Coordinate current_;
  std::string address_;
  std::weak_ptr<LocationViewDelegate> delegate_;
  std::shared_ptr<MapView> map_;
  std::shared_ptr<Button> send_;
  std::optional<AnnotationId> pin_;
};

}  // namespace qzv
