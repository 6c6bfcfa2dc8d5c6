#include "app/images/RecorderPictures.h"

#include "app/images/DrawingKit.h"

#include <cmath>

namespace qzv::pictures {

namespace {

constexpr Colour accent = Colour::rgb(200, 100, 240);
constexpr Colour recording = Colour::rgb(240, 72, 62);
constexpr Colour light = Colour::rgb(255, 255, 255);

// A microphone: the capsule, its stand and foot, centred at x 50.
void microphone(cairo_t* c) {
  roundedRect(c, 41, 24, 18, 32, 9);
  cairo_fill(c);
  cairo_arc(c, 50, 47, 15, 0, M_PI);
  stroke(c, 3);
  polyline(c, {{50, 62}, {50, 72}});
  polyline(c, {{41, 73}, {59, 73}});
  stroke(c, 3);
}

// The record button of 100 points: a disc in `colour`, a ring round it when `ring`.
Picture recordButton(const char* name, Colour colour, bool ring) {
  return {name, 100, 100, [colour, ring](cairo_t* c) {
            if (ring) {
              setColour(c, colour.withAlpha(0.25));
              disc(c, 50, 50, 50);
            }
            setColour(c, colour);
            disc(c, 50, 50, 42);
            setColour(c, light);
            microphone(c);
          }};
}

}  // namespace

Pictures recorderPictures() {
  return {
      recordButton("unactive", accent, false),
      recordButton("active", recording, true),
      {"audioclose", 30, 30, [](cairo_t* c) {
         setColour(c, Colour::rgb(170, 170, 176));
         polyline(c, {{9, 9}, {21, 21}});
         polyline(c, {{21, 9}, {9, 21}});
         stroke(c, 2);
       }},
  };
}

}  // namespace qzv::pictures
