// The drawing helpers every picture of qzv-draw-images shares: colours,
// gradients, paths (rounded rectangles, circles), round-capped strokes and
// centred text, all in points on a Cairo context.
// Free functions for the drawing program's one thread.
#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace qzv::pictures {

// A colour with components from 0 to 1.
struct Colour {
  double r = 0, g = 0, b = 0, a = 1;

  // From components of 0 to 255.
  static constexpr Colour rgb(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
  constexpr Colour withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

struct Point {
  double x, y;
};

struct GradientStop {
  double offset;  // 0 to 1 along the gradient
  Colour colour;
};

// Makes `colour` the source of what is filled, stroked or painted next.
void setColour(cairo_t* cairo, Colour colour);
// Makes a linear gradient from (x0, y0) to (x1, y1) the source.
void setLinearGradient(cairo_t* cairo, double x0, double y0, double x1, double y1,
                       std::initializer_list<GradientStop> stops);

// Adds a rectangle with corners of radius `r` to the path.
void roundedRect(cairo_t* cairo, double x, double y, double w, double h, double r);
// Adds an open run of straight lines through `points` to the path.
void polyline(cairo_t* cairo, const std::vector<Point>& points);
// Adds a closed shape with corners at `points` to the path.
void polygon(cairo_t* cairo, const std::vector<Point>& points);
// Adds a circle to the path.
void circle(cairo_t* cairo, double x, double y, double r);
// Fills a circle.
void disc(cairo_t* cairo, double x, double y, double r);

// Strokes the path `width` wide with round caps and joins.
void stroke(cairo_t* cairo, double width);
// Fills the path when `filled`, else strokes it `width` wide.
void paintPath(cairo_t* cairo, bool filled, double width);

// Writes `words` centred across `width` points from the left edge, their
// top at `top`, in the source colour; `size` is in points.
void centredText(cairo_t* cairo, const std::string& words, double size, bool bold, double top, double width);

}  // namespace qzv::pictures
