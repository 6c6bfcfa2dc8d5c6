// Points, sizes, rectangles and insets in points, the unit of every frame
// of the view tree (the screen is 320 points wide; the renderer draws at 2x).
// Plain values; any thread.
#pragma once

#include <algorithm>

namespace qzv {

// A length in points.
using Points = double;

struct Point {
  Points x = 0;
  Points y = 0;
  bool operator==(const Point&) const = default;
  Point operator+(const Point& other) const { return {x + other.x, y + other.y}; }
  Point operator-(const Point& other) const { return {x - other.x, y - other.y}; }
};

struct Size {
  Points width = 0;
  Points height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  Points x = 0;
  Points y = 0;
  Points width = 0;
  Points height = 0;

  bool operator==(const Rect&) const = default;
  Point origin() const { return {x, y}; }
  Size size() const { return {width, height}; }
  Points maxX() const { return x + width; }
  Points maxY() const { return y + height; }
  Point center() const { return {x + width / 2, y + height / 2}; }
  // Half-open: the right and bottom edges are outside.
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < maxX() && p.y < maxY(); }
  bool intersects(const Rect& o) const {
    return x < o.maxX() && o.x < maxX() && y < o.maxY() && o.y < maxY();
  }
  Rect offsetBy(Points dx, Points dy) const { return {x + dx, y + dy, width, height}; }
};

struct EdgeInsets {
  Points top = 0;
  Points left = 0;
  Points bottom = 0;
  Points right = 0;
  bool operator==(const EdgeInsets&) const = default;
};

}  // namespace qzv
