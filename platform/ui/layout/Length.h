// A length of a layout box: unset, points ("12px" or "12") or a percentage
// of the parent's content box along the same axis ("50%").
// Plain value; any thread.
#pragma once

#include "platform/ui/view/Geometry.h"

namespace qzv {

class Length {
 public:
  enum class Unit { unset, points, percent };

  constexpr Length() = default;
  static constexpr Length points(double value) { return Length(Unit::points, value); }
  static constexpr Length percent(double value) { return Length(Unit::percent, value); }

  Unit unit() const { return unit_; }
  double value() const { return value_; }
  bool isSet() const { return unit_ != Unit::unset; }
  // Points of this length within `reference` points (the parent's content
  // extent); `fallback` when unset.
  Points resolve(Points reference, Points fallback = 0) const {
    switch (unit_) {
      case Unit::points: return value_;
      case Unit::percent: return reference * value_ / 100.0;
      case Unit::unset: break;
    }
    return fallback;
  }
  bool operator==(const Length&) const = default;

 private:
  constexpr Length(Unit unit, double value) : unit_(unit), value_(value) {}
  Unit unit_ = Unit::unset;
  double value_ = 0;
};

// The four sides of a margin or a padding.
struct BoxEdges {
  Length top, left, bottom, right;
  bool operator==(const BoxEdges&) const = default;
};

}  // namespace qzv
