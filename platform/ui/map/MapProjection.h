// Where coordinates fall on a map view showing a region: a Mercator map
// centred on the region's centre and scaled so that the whole region fits
// the view (the region's wider side, in map units, spans the view; the
// other side shows more). Longitudes wrap, so a place across the 180th
// meridian lies beside the centre, not a world away. A region without a
// positive span shows the whole world around its centre. Plain value; any
// thread.
#pragma once

#include "platform/device/MapModel.h"
#include "platform/ui/view/Geometry.h"

namespace qzv {

class MapProjection {
 public:
  // Latitudes beyond this are drawn at it (the Mercator map's edge).
  static constexpr double maxLatitude = 85.05112878;

  MapProjection(const MapRegion& region, Size viewSize);

  // The point of `coordinate` in the view's points; outside the bounds when
  // the coordinate is off the part of the map shown.
  Point pointFor(const Coordinate& coordinate) const;

 private:
  MapRegion region_;
  Size size_;
  double pointsPerUnit_ = 0;  // map units: one world width is 1
};

}  // namespace qzv
