/*
 * Draws a logo that scales to a requested size, and white symbols on coloured rounded squares of
 * 30 points. For the squares, a shared wrapper paints the ground, sets white as the source and
 * then calls the symbol's function, so a symbol starts in white and sets a colour only when it
 * needs another.
 */
#include "app/images/IconPictures.h"

#include "app/images/Palette.h"

#include <array>
#include <cmath>

namespace qzv::pictures {

namespace {

// A sprout on a purple rounded square of `size` points.
void logo(cairo_t* c, double size) {
  // The shape is laid out on an 80-point grid: at size 70, s is 0.875, so the corner radius of 18
  // becomes 15.75 and the stem 3.5 wide.
  double s = size / 80;
  setLinearGradient(c, 0, 0, size, size, {{0, {0.84, 0.45, 0.96}}, {1, {0.62, 0.30, 0.88}}});
  roundedRect(c, 0, 0, size, size, 18 * s);
  cairo_fill(c);
  setColour(c, white);
  polyline(c, {{40 * s, 64 * s}, {40 * s, 38 * s}});
  stroke(c, 4 * s);
  cairo_move_to(c, 40 * s, 42 * s);
  cairo_curve_to(c, 36 * s, 22 * s, 18 * s, 20 * s, 15 * s, 25 * s);
  cairo_curve_to(c, 18 * s, 42 * s, 34 * s, 44 * s, 40 * s, 42 * s);
  cairo_fill(c);
  cairo_move_to(c, 40 * s, 36 * s);
  cairo_curve_to(c, 45 * s, 14 * s, 63 * s, 12 * s, 66 * s, 18 * s);
  cairo_curve_to(c, 62 * s, 36 * s, 47 * s, 39 * s, 40 * s, 36 * s);
  cairo_fill(c);
}

void gear(cairo_t* c) {
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    // Each tooth is its own run from radius 7 to 10.5, at steps of 45 degrees; the disc of radius
    // 7.5 then covers the inner ends.
    polyline(c, {{15 + 7 * std::cos(a), 15 + 7 * std::sin(a)}, {15 + 10.5 * std::cos(a), 15 + 10.5 * std::sin(a)}});
  }
  stroke(c, 3);
  disc(c, 15, 15, 7.5);
  // Nearly the tile's own grey, 140 / 255 = 0.549 and 152 / 255 = 0.596, so the centre looks like
  // a hole; change both together.
  setColour(c, {0.55, 0.55, 0.6});
  disc(c, 15, 15, 3);
}

void scanCorners(cairo_t* c) {
  for (auto [x, y, dx, dy] : {std::array<double, 4>{7, 7, 1, 1}, {23, 7, -1, 1}, {7, 23, 1, -1}, {23, 23, -1, -1}}) {
    // dx and dy point inwards: the corner (23, 7, -1, 1) gives (18, 7), (23, 7), (23, 12).
    polyline(c, {{x + 5 * dx, y}, {x, y}, {x, y + 5 * dy}});
  }
  stroke(c, 2);
  polyline(c, {{6, 15}, {24, 15}});
  stroke(c, 1.6);
}

void envelope(cairo_t* c) {
  roundedRect(c, 6, 9, 18, 13, 2);
  stroke(c, 1.8);
  polyline(c, {{7, 10.5}, {15, 16.5}, {23, 10.5}});
  stroke(c, 1.8);
}

void headset(cairo_t* c) {
  // With y pointing down, angles from pi to 2 pi trace the upper half, here from (7, 16) over (15,
  // 8) to (23, 16).
  cairo_arc(c, 15, 16, 8, M_PI, 2 * M_PI);
  stroke(c, 2);
  roundedRect(c, 5.5, 15, 4.5, 7, 1.5);
  cairo_fill(c);
  roundedRect(c, 20, 15, 4.5, 7, 1.5);
  cairo_fill(c);
}

void bubbles(cairo_t* c) {
  roundedRect(c, 5, 7, 14, 10, 4);
  cairo_fill(c);
  setColour(c, white.withAlpha(0.75));
  roundedRect(c, 11, 13, 14, 10, 4);
  cairo_fill(c);
}

void groupBubble(cairo_t* c) {
  roundedRect(c, 6, 7, 18, 13, 5);
  cairo_fill(c);
  polyline(c, {{10, 19}, {9, 24}, {15, 19}});
  cairo_fill(c);
  setColour(c, {0.20, 0.55, 0.95});
  for (double x : {11.0, 15.0, 19.0}) disc(c, x, 13.5, 1.4);
}

// Three heads side by side: the discover hub's groups entry.
void people(cairo_t* c) {
  for (auto [x, r] : {std::array<double, 2>{9, 3.2}, {21, 3.2}, {15, 4}}) {
    disc(c, x, 11, r);
    // cairo_fill closes the half circle with a flat base. For r = 4 the centre is at y = 26 and
    // the radius is 8, so the shoulders span y = 18 to 26.
    cairo_arc(c, x, 22 + r, r * 2, M_PI, 2 * M_PI);
    cairo_fill(c);
  }
}

// A five-pointed star: the follow lists.
void star(cairo_t* c) {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    // Even steps are tips and odd ones notches, 36 degrees apart from straight up: i = 0 gives
    // (15, 5.5), i = 1 about (17.5, 12.1).
    double r = i % 2 == 0 ? 10 : 4.2;
    points.push_back({15 + r * std::cos(a), 15.5 + r * std::sin(a)});
  }
  polygon(c, points);
  cairo_fill(c);
}

// A pulse line over a frame: the feed of every member.
void pulse(cairo_t* c) {
  roundedRect(c, 6, 7, 18, 16, 3);
  stroke(c, 1.6);
  polyline(c, {{8, 16}, {12, 16}, {14, 11}, {17, 20}, {19, 15}, {22, 15}});
  stroke(c, 1.6);
}

// A 30-point rounded square of `colour` with a white drawing on it.
Picture rowIcon(const char* name, Colour colour, void (*drawing)(cairo_t*)) {
  // Both are captured by value, since the callback runs after rowIcon has returned.
  return {name, 30, 30, [colour, drawing](cairo_t* c) {
            setColour(c, colour);
            roundedRect(c, 0, 0, 30, 30, 7);
            cairo_fill(c);
            setColour(c, white);
            drawing(c);
          }};
}

}  // namespace

Pictures iconPictures() {
  return {
      {"login_logo", 80, 80, [](cairo_t* c) { logo(c, 80); }},
      {"about_logo", 70, 70, [](cairo_t* c) { logo(c, 70); }},
      rowIcon("find_scan", vividPurple, scanCorners),
      rowIcon("find_group", Colour::rgb(255, 149, 72), people),
      rowIcon("find_active", Colour::rgb(76, 190, 96), pulse),
      rowIcon("find_look", Colour::rgb(64, 156, 255), star),
      rowIcon("user_setup", Colour::rgb(140, 140, 152), gear),
      rowIcon("contact_mail", Colour::rgb(64, 156, 255), envelope),
      rowIcon("contact_service", vividPurple, headset),
      rowIcon("contact_weixin", Colour::rgb(76, 190, 96), bubbles),
      rowIcon("contact_qq", Colour::rgb(52, 140, 242), groupBubble),
  };
}

}  // namespace qzv::pictures
