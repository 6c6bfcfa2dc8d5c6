#include "app/images/PlaceholderPictures.h"

#include "app/images/Palette.h"
#include "app/images/TabBarPictures.h"

#include <cmath>

namespace qzv::pictures {

namespace {

constexpr Colour avatarGrey = Colour::rgb(190, 190, 196);
constexpr Colour softPurple = Colour::rgb(205, 182, 222);

// A grey frame with a small landscape: the picture that stands in for one still loading.
void landscape(cairo_t* c, double size) {
  setColour(c, Colour::rgb(236, 236, 236));
  cairo_paint(c);
  double unit = size / 10;
  setColour(c, Colour::rgb(200, 200, 200));
  disc(c, unit * 6.6, unit * 3.6, unit * 0.9);
  polygon(c, {{unit * 2, unit * 7.2}, {unit * 4.1, unit * 4.4}, {unit * 5.6, unit * 6.2}, {unit * 6.5, unit * 5.2},
              {unit * 8, unit * 7.2}});
  cairo_fill(c);
}

// A head of radius `head` at (x, headY) over shoulders, the upper half of a
// disc of radius `shoulders` at (x, shouldersY), in the source colour.
void bust(cairo_t* c, double x, double headY, double head, double shouldersY, double shoulders) {
  disc(c, x, headY, head);
  cairo_arc(c, x, shouldersY, shoulders, M_PI, 2 * M_PI);
  cairo_fill(c);
}

// A head and shoulders on a square of `background`: the default avatar.
void person(cairo_t* c, double size, Colour background) {
  setColour(c, background);
  cairo_paint(c);
  setColour(c, white.withAlpha(0.9));
  bust(c, size / 2, size * 0.38, size * 0.18, size * 1.02, size * 0.38);
}

// Three heads: the default picture of a group.
void group(cairo_t* c, double size, Colour background) {
  setColour(c, background);
  cairo_paint(c);
  setColour(c, white.withAlpha(0.9));
  for (double x : {0.28, 0.72}) bust(c, size * x, size * 0.42, size * 0.11, size * 0.86, size * 0.22);
  bust(c, size / 2, size * 0.36, size * 0.15, size * 0.98, size * 0.3);
}

// An 80-point pale drawing for an empty tab: its tab icon at 3.2 times.
void emptyTab(cairo_t* c, TabIcon icon) {
  cairo_scale(c, 3.2, 3.2);
  cairo_push_group(c);
  icon(c, false);
  cairo_pattern_t* shape = cairo_pop_group(c);
  setColour(c, softPurple);
  cairo_mask(c, shape);
  cairo_pattern_destroy(shape);
}

}  // namespace

Pictures placeholderPictures() {
  return {
      {"placeholder_image", 100, 100, [](cairo_t* c) { landscape(c, 100); }},
      {"defaultImg", 100, 100, [](cairo_t* c) { landscape(c, 100); }},
      {"chatListCellHead", 60, 60, [](cairo_t* c) { person(c, 60, avatarGrey); }},
      {"groupPublicHeader", 60, 60, [](cairo_t* c) { group(c, 60, Colour::rgb(120, 180, 240)); }},
      {"groupPrivateHeader", 60, 60, [](cairo_t* c) { group(c, 60, purple); }},
      {"newFriends", 60, 60, [](cairo_t* c) { person(c, 60, Colour::rgb(250, 160, 70)); }},
      {"placeholder_market", 80, 80, [](cairo_t* c) { emptyTab(c, marketIcon); }},
      {"placeholder_people", 80, 80, [](cairo_t* c) { emptyTab(c, peopleIcon); }},
      {"placeholder_message", 80, 80, [](cairo_t* c) { emptyTab(c, messageIcon); }},
  };
}

}  // namespace qzv::pictures
