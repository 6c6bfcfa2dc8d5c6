#include "app/images/FeedPictures.h"

#include "app/images/DrawingKit.h"
#include "app/images/Palette.h"

#include <cmath>

namespace qzv::pictures {

namespace {

constexpr Colour grey = Colour::rgb(138, 122, 153);
constexpr Colour lightGrey = Colour::rgb(200, 200, 200);

// A pen over a line: a new post.
void newPost(cairo_t* c) {
  setColour(c, purple);
  polygon(c, {{6, 16}, {16, 6}, {19, 9}, {9, 19}, {5, 20}});
  stroke(c, 1.7);
  polyline(c, {{14, 8}, {17, 11}});
  stroke(c, 1.4);
  polyline(c, {{12, 21}, {21, 21}});
  stroke(c, 1.7);
}

// A rounded bin with a lifted lid: deleting a post.
void deletePost(cairo_t* c) {
  setColour(c, purple);
  roundedRect(c, 6.5, 8, 11, 13, 2.5);
  stroke(c, 1.7);
  cairo_save(c);
  cairo_translate(c, 12, 6);
  cairo_rotate(c, -0.18);
  polyline(c, {{-7, 0}, {7, 0}});
  polyline(c, {{-2.5, 0}, {-2.5, -2.5}, {2.5, -2.5}, {2.5, 0}});
  stroke(c, 1.7);
  cairo_restore(c);
  disc(c, 12, 14.5, 1.3);
}

// A smiling face in `colour` on a 30-point square.
void smiley(cairo_t* c, Colour colour, double size) {
  const double k = size / 30;
  cairo_scale(c, k, k);
  setColour(c, colour);
  circle(c, 15, 15, 11);
  stroke(c, 1.8);
  disc(c, 11, 12, 1.6);
  disc(c, 19, 12, 1.6);
  cairo_new_path(c);
  cairo_arc(c, 15, 15.5, 6, 0.2 * M_PI, 0.8 * M_PI);
  stroke(c, 1.8);
}

// A keyboard: keys in three rows.
void keyboard(cairo_t* c, Colour colour, double size) {
  const double k = size / 30;
  cairo_scale(c, k, k);
  setColour(c, colour);
  roundedRect(c, 3, 8, 24, 15, 3);
  stroke(c, 1.6);
  for (double y : {12.0, 15.5})
    for (double x = 7; x <= 23; x += 4) disc(c, x, y, 0.9);
  polyline(c, {{10, 19.5}, {20, 19.5}});
  stroke(c, 1.6);
}

// "Aa": back to typing.
void textMark(cairo_t* c) {
  setColour(c, grey);
  roundedRect(c, 2, 2, 30, 30, 6);
  stroke(c, 1.6);
  centredText(c, "Aa", 15, true, 7, 34);
}

// The emoji panel's tile: a pale ground with a faint dot.
void facesTile(cairo_t* c) {
  setColour(c, Colour::rgb(246, 243, 248));
  cairo_paint(c);
  setColour(c, Colour::rgb(234, 228, 240));
  disc(c, 10, 10, 1);
}

// A camera body with its lens.
void camera(cairo_t* c) {
  setColour(c, white);
  roundedRect(c, 3, 9, 24, 16, 3);
  stroke(c, 1.7);
  polyline(c, {{10, 9}, {12, 5.5}, {18, 5.5}, {20, 9}});
  stroke(c, 1.7);
  circle(c, 15, 17, 4.5);
  stroke(c, 1.7);
}

// A picture frame with a hill and the sun.
void library(cairo_t* c) {
  setColour(c, white);
  roundedRect(c, 3, 6, 24, 19, 3);
  stroke(c, 1.7);
  polyline(c, {{5, 22}, {12, 14}, {17, 19}, {20, 16}, {25, 22}});
  stroke(c, 1.5);
  disc(c, 20, 11, 2);
}

// The member page's banner: a purple gradient with soft circles.
void banner(cairo_t* c) {
  setLinearGradient(c, 0, 0, 320, 150,
                    {{0, Colour::rgb(150, 90, 220)}, {0.55, Colour::rgb(200, 100, 240)}, {1, Colour::rgb(240, 150, 200)}});
  cairo_rectangle(c, 0, 0, 320, 150);
  cairo_fill(c);
  setColour(c, white.withAlpha(0.12));
  disc(c, 40, 30, 46);
  disc(c, 290, 120, 60);
  setColour(c, white.withAlpha(0.08));
  disc(c, 250, 20, 30);
  disc(c, 90, 140, 34);
}

// A heart: the like mark, outlined or filled.
void heart(cairo_t* c, Colour colour, bool filled) {
  setColour(c, colour);
  cairo_move_to(c, 8, 13.5);
  cairo_curve_to(c, 2, 9, 1.5, 5.5, 3.5, 3.8);
  cairo_curve_to(c, 5.5, 2, 7.5, 3, 8, 4.8);
  cairo_curve_to(c, 8.5, 3, 10.5, 2, 12.5, 3.8);
  cairo_curve_to(c, 14.5, 5.5, 14, 9, 8, 13.5);
  cairo_close_path(c);
  paintPath(c, filled, 1.4);
}

// A speech bubble: the comment mark.
void bubble(cairo_t* c) {
  setColour(c, grey);
  roundedRect(c, 2, 2.5, 12, 9, 3);
  stroke(c, 1.4);
  polyline(c, {{5, 11.5}, {4.5, 14.5}, {8.5, 11.5}});
  stroke(c, 1.4);
}

// A round cross: removing a photo.
void photoDelete(cairo_t* c) {
  setColour(c, Colour::rgb(0, 0, 0, 0.55));
  disc(c, 12, 12, 9);
  setColour(c, white);
  polyline(c, {{8.5, 8.5}, {15.5, 15.5}});
  polyline(c, {{15.5, 8.5}, {8.5, 15.5}});
  stroke(c, 1.8);
}

}  // namespace

Pictures feedPictures() {
  return {
      {"activeright", 24, 24, newPost},
      {"activityDel", 24, 24, deletePost},
      {"activeemoj", 34, 34, [](cairo_t* c) { smiley(c, purple, 34); }},
      {"keyboard", 34, 34, [](cairo_t* c) { keyboard(c, grey, 34); }},
      {"Text", 34, 34, textMark},
      {"facesBack", 20, 20, facesTile},
      {"activecamera", 30, 30, camera},
      {"activephoto", 30, 30, library},
      {"activetoppic", 320, 150, banner},
      {"feed_like", 16, 16, [](cairo_t* c) { heart(c, grey, false); }},
      {"feed_liked", 16, 16, [](cairo_t* c) { heart(c, vividPurple, true); }},
      {"feed_reply", 16, 16, bubble},
      {"photoDelete", 24, 24, photoDelete},
  };
}

}  // namespace qzv::pictures
