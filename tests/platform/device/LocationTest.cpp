/*
 * Sets a position by hand and follows it from the location service to a client and to a map, and
 * looks up places near a coordinate in a table. Answers come through callbacks, so the tests run
 * the loop until idle before checking the first ones, while later moves are reported before moveTo
 * returns. A client is known by the pointer it passes to startUpdating, and stopUpdating takes the
 * same pointer.
 */
#include "platform/device/ConfiguredLocationService.h"
#include "platform/device/MapModel.h"
#include "platform/device/PlaceTableGeocoder.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

constexpr Coordinate peoplesSquare{31.2304, 121.4737};

class LocationTest : public ::testing::Test {
 protected:
  struct Answer {
    std::vector<Placemark> places;
    std::optional<LocationError> error;
  };
  // Keeps places and error side by side, so that a test can check that a failure brings an error
  // and no places. An answer that never comes is recorded as a failure, and an empty one is
  // returned.
  Answer geocode(Geocoder& geocoder, Coordinate at) {
    std::optional<Answer> answer;
    geocoder.reverseGeocode(at, [&](std::vector<Placemark> places, std::optional<LocationError> error) {
      answer = Answer{std::move(places), std::move(error)};
    });
    app.runUntilIdle();
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(Answer{});
  }
  test::TestApp app;
};

TEST_F(LocationTest, TheConfiguredPositionReachesAStartedClient) {
  ConfiguredLocationService location(app.app(), peoplesSquare);
  EXPECT_TRUE(location.locationServicesEnabled());
  std::vector<LocationAuthorization> changes;
  std::vector<Coordinate> updates;
  // The fixture's address serves as the client's key. The handlers are for updates, errors and
  // authorization changes, in that order, and an unused one may be null. The last argument, 5, is
  // the distance filter.
  location.startUpdating(this, {[&](const Coordinate& at) { updates.push_back(at); }, nullptr,
                                [&](LocationAuthorization s) { changes.push_back(s); }},
                         5);
  location.requestWhenInUseAuthorization();
  app.runUntilIdle();
  EXPECT_EQ(updates, std::vector<Coordinate>{peoplesSquare});
  EXPECT_EQ(changes, std::vector<LocationAuthorization>{LocationAuthorization::authorizedWhenInUse});

  location.moveTo({31.23041, 121.47371});  // about one metre: inside the distance filter
  EXPECT_EQ(updates.size(), 1u);
  // This move is well over a kilometre, far beyond the filter, and is seen without running the
  // loop.
  location.moveTo({31.2397, 121.4998});
  EXPECT_EQ(updates.size(), 2u);
  location.stopUpdating(this);
  // Again a long move, so it is the stop and not the distance filter that keeps it from the
  // client.
  location.moveTo(peoplesSquare);
  EXPECT_EQ(updates.size(), 2u);
}

TEST_F(LocationTest, WithoutAPositionTheServiceIsOffAndLocatingFailsWithCodeZero) {
  ConfiguredLocationService location(app.app(), std::nullopt);
  EXPECT_FALSE(location.locationServicesEnabled());
  std::optional<LocationError> error;
  // Starting is allowed although the service is off; the failure arrives through the error handler
  // once the loop runs.
  location.startUpdating(this, {nullptr, [&](const LocationError& e) { error = e; }, nullptr}, 0);
  app.runUntilIdle();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, LocationError::positionUnknown);
  EXPECT_FALSE(error->recoverySuggestion.empty());
}

TEST_F(LocationTest, ThePositionIsReadFromTheSettingsAsNumberOrText) {
  struct Case {
    Json values;
    std::optional<Coordinate> expected;
  } cases[] = {
      {{{"location_latitude", "39.9087"}, {"location_longitude", 116.3975}}, Coordinate{39.9087, 116.3975}},
      {{{"location_latitude", "north"}, {"location_longitude", "116"}}, std::nullopt},
      {{{"location_latitude", 95}, {"location_longitude", 116}}, std::nullopt},
      {{{"location_latitude", 39}}, std::nullopt},
  };
  // The first case mixes text and number, and both are read. The others each spoil one half, with
  // a word, a latitude above 90 or no longitude, and that voids the whole position.
  for (const auto& c : cases) {
    // The settings are handed over when an application is built, so each case gets an application
    // and a data folder of its own.
    test::TempDir dir;
    ApplicationOptions options;
    options.dataDir = dir.path();
    options.settings = BuildSettings(c.values);
    options.manualClock = true;
    Application configured(std::move(options));
    EXPECT_EQ(ConfiguredLocationService::configuredPosition(configured), c.expected) << c.values.dump();
  }
}

TEST_F(LocationTest, ReverseGeocodingNamesTheNearestPlaceOfTheTable) {
  PlaceTableGeocoder geocoder(app.app());  // the table shipped with the client
  Answer near = geocode(geocoder, {31.2310, 121.4740});
  ASSERT_FALSE(near.error.has_value());
  ASSERT_FALSE(near.places.empty());
  EXPECT_EQ(near.places[0].name, "上海市黄浦区人民大道200号");
  EXPECT_EQ(near.places[0].locality, "上海市");

  // Several places are close to this point, and the nearest must come first.
  Answer between = geocode(geocoder, {31.2390, 121.4990});
  ASSERT_GE(between.places.size(), 2u);
  EXPECT_EQ(between.places[0].name, "上海市浦东新区世纪大道100号");

  // A point in the open Pacific: a nearest entry always exists in a filled table, so one too far
  // away must give an error instead.
  Answer nowhere = geocode(geocoder, {0.0, -150.0});
  EXPECT_TRUE(nowhere.places.empty());
  ASSERT_TRUE(nowhere.error.has_value());
}

TEST_F(LocationTest, AMissingOrDamagedPlaceTableIsAnError) {
  // Well-formed JSON of the wrong shape, so the table is refused for its content and not for its
  // syntax. The absent file must give an error that names the place table too.
  test::MediaFixtures::writeText(app.dataDir() / "places.json", "{\"name\": 1}");
  for (auto table : {app.dataDir() / "absent.json", app.dataDir() / "places.json"}) {
    PlaceTableGeocoder geocoder(app.app(), table);
    Answer answer = geocode(geocoder, peoplesSquare);
    EXPECT_TRUE(answer.places.empty());
    ASSERT_TRUE(answer.error.has_value());
    EXPECT_NE(answer.error->description.find("place table"), std::string::npos) << answer.error->description;
  }
}

TEST_F(LocationTest, TheMapFollowsTheUserLocationAndKeepsItsPins) {
  ConfiguredLocationService location(app.app(), peoplesSquare);
  std::vector<Coordinate> seen;
  {
    // The inner scope destroys the map while the service lives on, so the map must end its own
    // subscription; otherwise the move after the scope would call into a dead object.
    MapModel map(location);
    map.setHandlers({[&](const Coordinate& at) { seen.push_back(at); }, nullptr});
    map.setShowsUserLocation(true);
    app.runUntilIdle();
    EXPECT_EQ(map.userLocation(), peoplesSquare);
    EXPECT_EQ(seen.size(), 1u);

    // The region is centred on the given point; the two 0.01 values are its extent.
    map.setRegion(MapModel::regionAround(peoplesSquare, 0.01, 0.01), true);
    EXPECT_EQ(map.region().center, peoplesSquare);
    AnnotationId first = map.addAnnotation(peoplesSquare);
    map.removeAnnotation(first);
    map.addAnnotation({31.2397, 121.4998});
    ASSERT_EQ(map.annotations().size(), 1u);
    // The pin added second is the one left, which shows that removal went by the id of the first.
    EXPECT_EQ(map.annotations()[0].coordinate.latitude, 31.2397);
  }
  location.moveTo({39.9087, 116.3975});  // the map is gone: nobody hears it
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace qzv
