/*
 * Builds the recorder's pictures as named entries whose lambdas draw with cairo when rendered.
 */
#include "app/images/RecorderPictures.h"

#include "app/images/DrawingKit.h"

#include <cmath>

namespace qzv::pictures {

namespace {

constexpr Colour ink = Colour::rgb(96, 40, 140);

// A microphone: the capsule, its stand and foot, centred at x 50.
void microphone(cairo_t* c) {
  // The radius 9 is half the width 18, so the ends are round. The arc below bottoms out at 47 + 15
  // = 62, where the stand begins.
  roundedRect(c, 41, 24, 18, 32, 9);
  cairo_fill(c);
  cairo_arc(c, 50, 47, 15, 0, M_PI);
  stroke(c, 3);
  polyline(c, {{50, 62}, {50, 72}});
  polyline(c, {{41, 73}, {59, 73}});
  stroke(c, 3);
}

}  // namespace

Pictures recorderPictures() {
  return {
      {"audiomic", 100, 100, [](cairo_t* c) {
         setColour(c, ink);
         microphone(c);
       }},
      {"audioclose", 30, 30, [](cairo_t* c) {
         setColour(c, Colour::rgb(170, 170, 176));
         polyline(c, {{9, 9}, {21, 21}});
         polyline(c, {{21, 9}, {9, 21}});
         stroke(c, 2);
       }},
  };
}

}  // namespace qzv::pictures
