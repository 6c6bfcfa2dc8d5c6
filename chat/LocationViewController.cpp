/*
 * Shows a map for finding and sending the member's place, or for viewing a given one. In send mode
 * a position from the map goes to userLocationUpdated, the geocoder's answer sets address_, and
 * removeToLocation moves the map, enables sending and places the pin. View mode goes straight to
 * removeToLocation. current_ and address_ hold what sendLocation hands over, so both are set
 * before the button is enabled.
 */
#include "chat/LocationViewController.h"

#include "platform/core/Application.h"
#include "platform/device/Geocoder.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/map/MapView.h"
#include "platform/ui/strings/LocalizedStrings.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/Button.h"

namespace qzv {

LocationViewController::LocationViewController(Application& app) : ViewController(app), isSendLocation_(true) {}

LocationViewController::LocationViewController(Application& app, Coordinate location)
    : ViewController(app), isSendLocation_(false), current_(location) {}

void LocationViewController::viewDidLoad() {
  const LocalizedStrings& strings = app().shared<LocalizedStrings>();
  navigationItem().setTitle(strings.text("位置"));
  navigationItem().setBarHidden(false);
  setExtendsUnderNavigationBar(false);
  auto back = View::make<Button>();
  back->setId("locationBack");
  back->setFrame(Rect{0, 0, 44, 44});
  back->setImage(ImageRef::bundle("backleft2.png"), ControlState::normal);
  back->addAction(ControlEvent::touchUpInside, guarded([this] { this->back(); }));
  navigationItem().setButton(BarSide::left, BarButton::custom(back));

  LocationService* location = app().find<LocationService>();
  // Title and back button are set by now, so without a location service the screen has no map but
  // can still be left.
  if (!location) return;
  map_ = View::make<MapView>(*location);
  map_->setId("locationMap");
  map_->setFrame(view()->bounds());
  map_->setMapType(MapType::standard);
  map_->setZoomEnabled(true);
  map_->setHandlers({guarded([this](const Coordinate& at) { userLocationUpdated(at); }),
                     guarded([this](const LocationError& error) { locatingFailed(error); })});
  view()->addSubview(map_);

  if (!isSendLocation_) {
    // Returning here skips the send button, the user's position and startLocation, so viewing a
    // place asks for no permission.
    removeToLocation(current_);
    return;
  }
  send_ = View::make<Button>();
  send_->setId("sendLocation");
  send_->setFrame(Rect{0, 0, 60, 44});
  send_->setTitle(strings.text("发送"));
  send_->setTitleColor(Color::rgb(197, 92, 239));
  send_->setTitleColor(Color::white(1), ControlState::highlighted);
  send_->addAction(ControlEvent::touchUpInside, guarded([this] { sendLocation(); }));
  send_->setEnabled(false);
  navigationItem().setButton(BarSide::right, BarButton::custom(send_));
  map_->setShowsUserLocation(true);
  startLocation();
}

// Prepares for the first position: disables sending, asks for permission while it is undecided and
// shows the spinner. The positions themselves arrive through the map's handlers.
void LocationViewController::startLocation() {
  LocationService* location = app().find<LocationService>();
  if (send_) send_->setEnabled(false);
  if (!location || !location->locationServicesEnabled()) return;
  if (location->authorizationStatus() == LocationAuthorization::notDetermined)
    location->requestWhenInUseAuthorization();
  app().shared<ScreenHud>().showHudInView(*this, *view(), app().shared<LocalizedStrings>().text("定位中"));
}

void LocationViewController::userLocationUpdated(const Coordinate& coordinate) {
  if (!isSendLocation_) return;
  Geocoder* geocoder = app().find<Geocoder>();
  if (!geocoder) return;
  geocoder->reverseGeocode(coordinate, guarded([this, coordinate](std::vector<Placemark> places,
                                                                 std::optional<LocationError> error) {
    // A position that cannot be named is passed over, leaving the earlier pin, address and button
    // state as they were.
    if (error || places.empty()) return;
    // Set before removeToLocation, which labels the new pin with it.
    address_ = places.front().name;
    removeToLocation(coordinate);
  }));
}

void LocationViewController::locatingFailed(const LocationError& error) {
  app().shared<ScreenHud>().hideHud(*this);
  // The spinner goes for every failure, the alert appears for positionUnknown alone.
  if (error.code != LocationError::positionUnknown) return;
  AlertDialog::make(app(), "", error.recoverySuggestion, std::nullopt, {"确定"})->show();
}

void LocationViewController::removeToLocation(const Coordinate& coordinate) {
  app().shared<ScreenHud>().hideHud(*this);
  current_ = coordinate;
  // Passing through float makes the span about 0.00999999978 instead of the double 0.01.
  const double span = static_cast<float>(regionSpan);
  if (map_) map_->setRegion(MapRegion{coordinate, span, span}, true);
  if (send_) send_->setEnabled(true);
  createAnnotationWithCoords(coordinate);
}

void LocationViewController::createAnnotationWithCoords(const Coordinate& coordinate) {
  if (!map_) return;
  // The old pin goes first, so repeated updates leave a single one.
  if (pin_) map_->removeAnnotation(*pin_);
  pin_ = map_->addAnnotation(coordinate, address_);
}

void LocationViewController::sendLocation() {
  // The delegate is held weakly: if it is gone nothing is handed over, and the screen still
  // closes.
  if (auto listener = delegate_.lock()) listener->sendLocationLatitude(current_.latitude, current_.longitude, address_);
  back();
}

void LocationViewController::back() {
  if (BoardStack* own = stack()) own->pop(true);
}

}  // namespace qzv
