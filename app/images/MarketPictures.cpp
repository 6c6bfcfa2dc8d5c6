/*
 * Draws small pictures from fixed coordinates, each function setting its own source colour before
 * it paints. Where pictures differ only in colour, they share a function and a lambda supplies the
 * colour.
 */
#include "app/images/MarketPictures.h"

#include "app/images/Palette.h"

#include <cmath>

namespace qzv::pictures {

namespace {

constexpr Colour manBlue = Colour::rgb(86, 160, 240);
constexpr Colour womanPink = Colour::rgb(245, 110, 160);
constexpr Colour starGold = Colour::rgb(255, 176, 36);
constexpr Colour starGrey = Colour::rgb(214, 214, 214);

// A funnel over three sliders: the market filter.
void filter(cairo_t* c) {
  setColour(c, purple);
  polygon(c, {{12, 13}, {32, 13}, {25, 22}, {25, 30}, {19, 33}, {19, 22}});
  stroke(c, 2);
}

// A tag with a plus: publish a product.
void publish(cairo_t* c) {
  setColour(c, purple);
  roundedRect(c, 11, 11, 22, 22, 6);
  stroke(c, 2);
  polyline(c, {{22, 16}, {22, 28}});
  stroke(c, 2);
  polyline(c, {{16, 22}, {28, 22}});
  stroke(c, 2);
}

void magnifier(cairo_t* c) {
  setColour(c, Colour::rgb(160, 140, 176));
  circle(c, 7, 7, 5);
  stroke(c, 1.8);
  // The handle starts 3.8 * 1.414 = 5.4 points from the lens centre, inside the ring's stroke,
  // which spans 4.1 to 5.9, so the two join.
  polyline(c, {{10.8, 10.8}, {14.5, 14.5}});
  stroke(c, 2);
}

void star(cairo_t* c, Colour colour) {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    double r = i % 2 ? 2.4 : 5.6, a = -M_PI / 2 + i * M_PI / 5;
    // The centre is at y = 6, not 5.5, because the top tip reaches 5.6 up: it lands at 0.4, inside
    // the 11-point square, while 5.5 would put it at -0.1 and cut it off.
    points.push_back({5.5 + r * std::cos(a), 6 + r * std::sin(a)});
  }
  setColour(c, colour);
  polygon(c, points);
  cairo_fill(c);
}

// Three linked dots: share the product.
void shareDots(cairo_t* c) {
  setColour(c, purple);
  polyline(c, {{16, 22}, {28, 15}});
  stroke(c, 1.8);
  polyline(c, {{16, 22}, {28, 29}});
  stroke(c, 1.8);
  // The dots cover the round ends of the lines, which stop within about a point of the dots'
  // centres.
  disc(c, 15, 22, 3.6);
  disc(c, 29, 14.5, 3.6);
  disc(c, 29, 29.5, 3.6);
}

// A tick: confirm the filter.
void confirmTick(cairo_t* c) {
  setColour(c, purple);
  polyline(c, {{12, 22}, {19, 29}, {32, 15}});
  stroke(c, 2.4);
}

// The buy button's face: a pill in `colour`.
void pill(cairo_t* c, Colour colour) {
  setColour(c, colour);
  // A radius of 18 is half the height of 36, so both ends are half circles.
  roundedRect(c, 0, 0, 140, 36, 18);
  cairo_fill(c);
}

}  // namespace

Pictures marketPictures() {
  return {{"marketleft2", 44, 44, filter},
          {"markettitle_but", 44, 44, publish},
          {"market_search", 16, 16, magnifier},
          {"xing", 11, 11, [](cairo_t* c) { star(c, starGold); }},
          {"unxing", 11, 11, [](cairo_t* c) { star(c, starGrey); }},
          {"shareMarket", 44, 44, shareDots},
          {"queding", 44, 44, confirmTick},
          {"saleorder", 140, 36, [](cairo_t* c) { pill(c, purple); }},
          {"saleover", 140, 36, [](cairo_t* c) { pill(c, Colour::rgb(228, 228, 228)); }}};
}

}  // namespace qzv::pictures
