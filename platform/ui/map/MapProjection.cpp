/*
 * Turns a region and a view size into one scale, points per world width, then places coordinates
 * by their distance from the region's centre times that scale.
 */
#include "platform/ui/map/MapProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qzv {

namespace {

// The Mercator northing of a latitude, in world widths.
double northing(double latitude) {
  // The clamp keeps the logarithm finite: at a pole the northing would run to infinity.
  double phi = std::clamp(latitude, -MapProjection::maxLatitude, MapProjection::maxLatitude) * std::numbers::pi / 180;
  return std::log(std::tan(std::numbers::pi / 4 + phi / 2)) / (2 * std::numbers::pi);
}

bool isPositive(double span) { return std::isfinite(span) && span > 0; }

}  // namespace

MapProjection::MapProjection(const MapRegion& region, Size viewSize) : region_(region), size_(viewSize) {
  double wide = isPositive(region.longitudeDelta) ? std::min(region.longitudeDelta, 360.0) / 360 : 0;
  double tall = isPositive(region.latitudeDelta)
                    ? northing(region.center.latitude + region.latitudeDelta / 2) -
                          northing(region.center.latitude - region.latitudeDelta / 2)
                    : 0;
  double scale = 0;
  if (wide > 0) scale = viewSize.width / wide;
  // The smaller scale wins so that both spans fit: a 90 degree longitude span in 400 points gives
  // 1600, and a tall latitude span can only lower it.
  if (tall > 0) scale = scale > 0 ? std::min(scale, viewSize.height / tall) : viewSize.height / tall;
  // The whole world is one world width wide and as tall.
  pointsPerUnit_ = scale > 0 && std::isfinite(scale) ? scale : std::min(viewSize.width, viewSize.height);
}

Point MapProjection::pointFor(const Coordinate& coordinate) const {
  // remainder picks the shorter way round: from a centre at 179 to -179 is 2 degrees east, not 358
  // west.
  double east = std::remainder(coordinate.longitude - region_.center.longitude, 360.0) / 360;
  double north = northing(coordinate.latitude) - northing(region_.center.latitude);
  return {size_.width / 2 + east * pointsPerUnit_, size_.height / 2 - north * pointsPerUnit_};
}

}  // namespace qzv
