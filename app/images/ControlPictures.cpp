#include "app/images/ControlPictures.h"

#include "app/images/Palette.h"

namespace qzv::pictures {

namespace {

// The code button's background while it can be tapped: the client's purple.
void readyButton(cairo_t* c) {
  setColour(c, purple);
  roundedRect(c, 0, 0, 100, 36, 4);
  cairo_fill(c);
}

// Its background while the countdown runs in purple on it: pale, outlined.
void waitingButton(cairo_t* c) {
  setColour(c, Colour::rgb(245, 240, 249));
  roundedRect(c, 0, 0, 100, 36, 4);
  cairo_fill(c);
  setColour(c, Colour::rgb(222, 204, 236));
  roundedRect(c, 0.5, 0.5, 99, 35, 3.5);
  cairo_set_line_width(c, 1);
  cairo_stroke(c);
}

// A 20-point box: a purple disc with a white tick.
void checkedBox(cairo_t* c) {
  setColour(c, purple);
  disc(c, 10, 10, 9);
  setColour(c, white);
  polyline(c, {{5.2, 10.4}, {8.6, 13.6}, {14.6, 6.8}});
  stroke(c, 1.8);
}

// A 20-point box: a grey ring.
void uncheckedBox(cairo_t* c) {
  setColour(c, Colour::rgb(170, 170, 176));
  circle(c, 10, 10, 8.25);
  cairo_set_line_width(c, 1.5);
  cairo_stroke(c);
}

void rowArrow(cairo_t* c) {
  setColour(c, {0.78, 0.78, 0.8});
  polyline(c, {{1.5, 1.5}, {6.5, 7}, {1.5, 12.5}});
  stroke(c, 1.8);
}

// A grey arrow pointing down: pull the list to refresh it.
void pullArrow(cairo_t* c) {
  setColour(c, Colour::rgb(120, 120, 120));
  cairo_rectangle(c, 6.5, 2, 3, 17);
  cairo_fill(c);
  polygon(c, {{1, 18}, {15, 18}, {8, 30}});
  cairo_fill(c);
}

}  // namespace

Pictures controlPictures() {
  return {
      {"button", 100, 36, readyButton},
      {"code-button", 100, 36, waitingButton},
      {"list_icon_2", 20, 20, checkedBox},
      {"list_icon_3", 20, 20, uncheckedBox},
      {"arrow_right", 8, 14, rowArrow},
      {"refresh_arrow", 16, 32, pullArrow},
  };
}

}  // namespace qzv::pictures
