// Where a coordinate lands on a map view: the region's centre in the middle,
// its wider side across the view, Mercator stretch towards the poles,
// longitudes that wrap, and the whole world for a region without a span.
#include "platform/ui/map/MapProjection.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(MapProjectionTest, ACoordinateLandsWhereTheRegionPutsIt) {
  const MapRegion chengdu{{30.6576, 104.0654}, 0.01, 0.01};
  struct Case {
    const char* what;
    MapRegion region;
    Size view;
    Coordinate at;
    Point expected;
    double tolerance;
  };
  const Case cases[] = {
      {"the centre is the middle", chengdu, {320, 568}, {30.6576, 104.0654}, {160, 284}, 1e-6},
      {"the east end of the span is the right edge", chengdu, {320, 568}, {30.6576, 104.0704}, {320, 284}, 1e-6},
      {"the west end of the span is the left edge", chengdu, {320, 568}, {30.6576, 104.0604}, {0, 284}, 1e-6},
      {"a region taller than the view fits by its height", {{0, 0}, 10, 1}, {320, 100}, {5, 0}, {160, 0}, 1e-6},
      // At 60 degrees a degree of latitude is drawn twice as tall as one of longitude.
      {"north at 60 degrees", {{60, 10}, 0.01, 0.02}, {200, 200}, {60.005, 10}, {100, 0}, 0.1},
      {"east at 60 degrees", {{60, 10}, 0.01, 0.02}, {200, 200}, {60, 10.01}, {200, 100}, 0.1},
      {"across the 180th meridian", {{0, 179.995}, 0.01, 0.01}, {100, 100}, {0, -179.995}, {150, 50}, 1e-6},
      {"no span shows the world", {{0, 0}, 0, 0}, {200, 100}, {0, 90}, {125, 50}, 1e-6},
  };
  for (const Case& c : cases) {
    Point point = MapProjection(c.region, c.view).pointFor(c.at);
    EXPECT_NEAR(point.x, c.expected.x, c.tolerance) << c.what;
    EXPECT_NEAR(point.y, c.expected.y, c.tolerance) << c.what;
  }
  Point beijing = MapProjection(chengdu, {320, 568}).pointFor({39.9042, 116.4074});
  EXPECT_GT(beijing.x, 320) << "north-east, far off the view";
  EXPECT_LT(beijing.y, 0);
}

}  // namespace
}  // namespace qzv
