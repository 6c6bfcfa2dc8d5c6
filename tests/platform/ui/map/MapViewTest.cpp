// The map view: pins follow the annotations and the region, one pin is
// selected at a time, the user's dot and the location callbacks come from
// the location service on the main loop, and the drawn map shows them.
#include "platform/device/ConfiguredLocationService.h"
#include "platform/render/ScreenCanvas.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/map/MapPinView.h"
#include "platform/ui/map/MapView.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

constexpr Coordinate kCentre{30.6576, 104.0654};
// Lies 0.003 degrees north and east of kCentre. The fixture's region reaches 0.005 degrees from
// its centre, so a pin here is on the view.
constexpr Coordinate kNorthEast{30.6606, 104.0684};

class MapViewTest : public ::testing::Test {
 protected:
  // Every test starts from a 320 by 480 map centred on kCentre, which is why the middle, 160, 240,
  // returns in the checks.
  MapViewTest() {
    map->setFrame({0, 0, 320, 480});
    map->setRegion(MapModel::regionAround(kCentre, 0.01, 0.01), true);
  }

  // The pins in the map's tree, in drawing order (back to front).
  std::vector<MapPinView*> drawnPins() {
    std::vector<MapPinView*> pins;
    collectPins(*map, pins);
    return pins;
  }
  static void collectPins(View& view, std::vector<MapPinView*>& pins) {
    // A parent is listed before its children and siblings keep their subview order, so the last
    // entry is the pin drawn in front.
    if (auto* pin = dynamic_cast<MapPinView*>(&view)) pins.push_back(pin);
    for (const auto& child : view.subviews()) collectPins(*child, pins);
  }

  test::TestApp app;
  // Declared before the map, which is made from it, and so destroyed after it.
  ConfiguredLocationService location{app.app(), kNorthEast};
  std::shared_ptr<MapView> map = View::make<MapView>(location);
};

TEST_F(MapViewTest, PinsStandOnTheirCoordinatesAndComeAndGoWithTheAnnotations) {
  AnnotationId here = map->addAnnotation(kCentre, "天府广场");
  AnnotationId there = map->addAnnotation(kNorthEast);
  ASSERT_NE(map->pinView(here), nullptr);
  // The tip marks the coordinate, not the centre of the pin's frame.
  EXPECT_EQ(map->pinView(here)->tip(), (Point{160, 240}));
  EXPECT_EQ(map->pinView(here)->title(), "天府广场");
  Point northEast = map->pointFor(kNorthEast);
  EXPECT_GT(northEast.x, 160);
  // y grows downwards, so a place further north has a smaller y.
  EXPECT_LT(northEast.y, 240);
  EXPECT_EQ(map->pinView(there)->tip(), northEast);
  EXPECT_EQ(drawnPins().size(), 2u);

  map->setRegion(MapModel::regionAround(kNorthEast, 0.01, 0.01), false);
  EXPECT_EQ(map->pinView(there)->tip(), (Point{160, 240})) << "pins move with the region";
  // Latitude comes first, and both numbers are padded to five decimals.
  EXPECT_EQ(map->centreText(), "30.66060, 104.06840");

  map->removeAnnotation(here);
  // No annotation has this id; removing it must change nothing, so one annotation is left below.
  map->removeAnnotation(9999);
  EXPECT_EQ(map->pinView(here), nullptr);
  EXPECT_EQ(drawnPins(), std::vector<MapPinView*>{map->pinView(there)});
  EXPECT_EQ(map->model().annotations().size(), 1u);
}

TEST_F(MapViewTest, OnePinIsSelectedAtATimeAndDrawnInFront) {
  AnnotationId first = map->addAnnotation(kCentre, "a");
  AnnotationId second = map->addAnnotation(kNorthEast, "b");
  map->selectAnnotation(first);
  // Added at the same coordinate as the selected pin, so plain adding order would draw it over
  // that pin.
  AnnotationId third = map->addAnnotation(kCentre, "c");
  EXPECT_EQ(map->selectedAnnotation(), first);
  EXPECT_EQ(drawnPins().back(), map->pinView(first)) << "a later pin goes behind the selected one";
  map->selectAnnotation(second);
  EXPECT_FALSE(map->pinView(first)->isSelected());
  EXPECT_TRUE(map->pinView(second)->isSelected());
  EXPECT_EQ(drawnPins().back(), map->pinView(second));
  map->removeAnnotation(second);
  // Removing the selected annotation also clears the selection instead of leaving a stale id.
  EXPECT_EQ(map->selectedAnnotation(), std::nullopt);
  map->selectAnnotation(second);
  EXPECT_EQ(map->selectedAnnotation(), std::nullopt) << "a removed pin cannot be selected";
  map->selectAnnotation(third);
  map->deselectAnnotation();
  EXPECT_FALSE(map->pinView(third)->isSelected());
}

TEST_F(MapViewTest, TheUserLocationArrivesOnTheMainLoopAndMovesTheDot) {
  std::vector<Coordinate> updates;
  // The first handler receives locations, the second failures; either may be null, as this test
  // and the next one show.
  map->setHandlers({[&](const Coordinate& at) {
                      updates.push_back(at);
                      EXPECT_FALSE(map->userLocationView().isHidden()) << "the dot is placed before the callback";
                    },
                    nullptr});
  EXPECT_FALSE(map->centerOnUserLocation(false)) << "no location yet";
  map->setShowsUserLocation(true);
  // Switching the location on reports nothing within the call; the first update comes when the
  // main loop runs.
  EXPECT_TRUE(updates.empty());
  EXPECT_TRUE(map->userLocationView().isHidden());
  app.runUntilIdle();
  ASSERT_EQ(updates, std::vector<Coordinate>{kNorthEast});
  EXPECT_EQ(map->userLocationView().center(), map->pointFor(kNorthEast));

  ASSERT_TRUE(map->centerOnUserLocation(true));
  EXPECT_EQ(map->model().region().center, kNorthEast);
  EXPECT_DOUBLE_EQ(map->model().region().latitudeDelta, 0.01) << "the span stays";
  // Moving the region places the dot again without a new location update.
  EXPECT_EQ(map->userLocationView().center(), (Point{160, 240}));

  // Once updates are on, a move is reported before moveTo returns, so the loop isn't run here.
  location.moveTo(kCentre);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(map->userLocationView().center(), map->pointFor(kCentre));
  map->setShowsUserLocation(false);
  EXPECT_TRUE(map->userLocationView().isHidden());
  location.moveTo(kNorthEast);
  EXPECT_EQ(updates.size(), 2u) << "no updates once the location is not shown";
}

TEST_F(MapViewTest, AFailureToLocateReachesTheHandler) {
  // A service without a position stands for a device that can't be located. It is declared before
  // the map that uses it, so it outlives it.
  ConfiguredLocationService nowhere(app.app(), std::nullopt);
  auto lost = View::make<MapView>(nowhere);
  std::vector<int> codes;
  lost->setHandlers({nullptr, [&](const LocationError& error) { codes.push_back(error.code); }});
  lost->setShowsUserLocation(true);
  app.runUntilIdle();
  EXPECT_EQ(codes, std::vector<int>{LocationError::positionUnknown});
  EXPECT_TRUE(lost->userLocationView().isHidden());
}

TEST_F(MapViewTest, TheDrawnMapShowsTheGridThePinAndTheDot) {
  map->addAnnotation(kCentre, "天府广场");
  map->setShowsUserLocation(true);
  // The dot is placed by the first location update, so the loop must run before the map is drawn.
  app.runUntilIdle();
  ViewRenderer renderer(app.app());
  ScreenCanvas canvas(Size{320, 480});
  canvas.draw(renderer, *map);
  auto channels = [&](Point at) {
    // The canvas holds two pixels per point: the head's sample at 160, 223 reads pixel 320, 446.
    std::uint32_t pixel = canvas.pixel(static_cast<int>(at.x * 2), static_cast<int>(at.y * 2));
    // Shifts bind tighter than `&`, so each value is shifted down first and then masked to eight
    // bits, giving red, green and blue.
    return std::array<int, 3>{int(pixel >> 16 & 0xff), int(pixel >> 8 & 0xff), int(pixel & 0xff)};
  };
  auto head = channels({160, 240 - 17});  // the middle of the pin's head, above its tip
  EXPECT_GT(head[0], 180);
  EXPECT_LT(head[1], 100);
  auto dot = channels(map->pointFor(kNorthEast));
  EXPECT_GT(dot[2], 200);
  EXPECT_LT(dot[0], 60);
  auto land = channels({20, 20});
  // Half a point is one pixel on this canvas, so the sample lies one pixel past the line's
  // coordinate.
  auto line = channels({MapView::gridSpacing + 0.5, 20});
  EXPECT_GT(land[0], 230);
  EXPECT_LT(line[0], land[0]) << "the grid line is darker than the land";
}

}  // namespace
}  // namespace qzv
