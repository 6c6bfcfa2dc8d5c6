#include "app/images/ProfilePictures.h"

#include "app/images/DrawingKit.h"

#include <cmath>
#include <functional>

namespace qzv::pictures {

namespace {

constexpr Colour accent = Colour::rgb(200, 100, 240);
constexpr Colour light = Colour::rgb(255, 255, 255);
constexpr Colour muted = Colour::rgb(205, 205, 210);

// A rounded square of 30 points in `tile` with a white figure drawn by `figure`.
Picture entry(const char* name, Colour tile, std::function<void(cairo_t*)> figure) {
  return {name, 30, 30, [tile, figure](cairo_t* c) {
            setColour(c, tile);
            roundedRect(c, 0, 0, 30, 30, 7);
            cairo_fill(c);
            setColour(c, light);
            figure(c);
          }};
}

void person(cairo_t* c) {
  disc(c, 15, 11, 4.5);
  cairo_arc(c, 15, 24, 8, M_PI, 2 * M_PI);
  cairo_fill(c);
}

void bubble(cairo_t* c) {
  roundedRect(c, 6, 7, 18, 13, 4);
  cairo_fill(c);
  polygon(c, {{10, 19}, {9, 24}, {15, 19}});
  cairo_fill(c);
}

void wallet(cairo_t* c) {
  roundedRect(c, 6, 9, 18, 14, 3);
  stroke(c, 2);
  roundedRect(c, 17, 14, 7, 4, 1.5);
  cairo_fill(c);
}

void bag(cairo_t* c) {
  roundedRect(c, 7, 11, 16, 13, 2);
  cairo_fill(c);
  cairo_arc(c, 15, 11, 4, M_PI, 2 * M_PI);
  stroke(c, 1.8);
}

void lines(cairo_t* c) {
  for (double y : {10.0, 15.0, 20.0}) polyline(c, {{9, y}, {21, y}});
  stroke(c, 2);
}

void giftBox(cairo_t* c) {
  cairo_rectangle(c, 7, 13, 16, 11);
  cairo_rectangle(c, 6, 10, 18, 4);
  cairo_fill(c);
  polyline(c, {{15, 8}, {15, 24}});
  stroke(c, 1);
}

void shield(cairo_t* c) {
  cairo_move_to(c, 15, 6);
  cairo_line_to(c, 23, 9);
  cairo_curve_to(c, 23, 17, 20, 21, 15, 24);
  cairo_curve_to(c, 10, 21, 7, 17, 7, 9);
  cairo_close_path(c);
  cairo_fill(c);
}

void pin(cairo_t* c) {
  cairo_arc(c, 15, 12, 6, M_PI * 0.8, M_PI * 2.2);
  cairo_line_to(c, 15, 24);
  cairo_close_path(c);
  cairo_fill(c);
}

void dots(cairo_t* c) {
  setColour(c, accent);
  for (double x : {5.0, 11.0, 17.0}) disc(c, x, 11, 2);
}

// A card with a person and a pen across its corner: editing the profile.
void profileEdit(cairo_t* c) {
  setColour(c, accent);
  roundedRect(c, 2, 4, 15, 15, 2.5);
  stroke(c, 1.5);
  disc(c, 9.5, 9.5, 2.5);
  cairo_arc(c, 9.5, 17, 4.5, M_PI, 2 * M_PI);
  cairo_fill(c);
  polygon(c, {{13, 17}, {19.5, 10.5}, {21.5, 12.5}, {15, 19}, {12.5, 19.5}});
  cairo_fill(c);
}

// A round button of 34 points (purple unless said) with a white figure.
Picture roundButton(const char* name, std::function<void(cairo_t*)> figure, Colour colour = accent) {
  return {name, 34, 34, [figure, colour](cairo_t* c) {
            setColour(c, colour);
            disc(c, 17, 17, 16);
            setColour(c, light);
            figure(c);
          }};
}

void note(cairo_t* c) {
  disc(c, 13, 22, 3.2);
  polyline(c, {{16, 22}, {16, 10}, {22, 12}});
  stroke(c, 2);
}

void play(cairo_t* c) {
  polygon(c, {{13, 10}, {24, 17}, {13, 24}});
  cairo_fill(c);
}

// A small QR figure: three finder squares and a few modules.
void qrFigure(cairo_t* c) {
  setColour(c, Colour::rgb(60, 74, 89));
  for (auto [x, y] : {Point{2, 2}, Point{16, 2}, Point{2, 16}}) {
    cairo_rectangle(c, x, y, 10, 10);
    stroke(c, 2);
    cairo_rectangle(c, x + 3.5, y + 3.5, 3, 3);
    cairo_fill(c);
  }
  for (auto [x, y] : {Point{17, 17}, Point{21, 17}, Point{17, 21}, Point{21, 23}, Point{24, 20}}) {
    cairo_rectangle(c, x, y, 3, 3);
    cairo_fill(c);
  }
}

// The action row's small icons, 18 points, in `colour`.
// The save mark of the profile editor's bar.
void tick(cairo_t* c) {
  setColour(c, accent);
  polyline(c, {{3, 11.5}, {9, 17.5}, {19.5, 5}});
  stroke(c, 2.2);
}

// An empty wall tile: a grey plus on a pale square.
void emptyPhoto(cairo_t* c) {
  setColour(c, Colour::rgb(238, 238, 240));
  roundedRect(c, 0, 0, 72, 72, 3);
  cairo_fill(c);
  setColour(c, muted);
  polyline(c, {{36, 22}, {36, 50}});
  polyline(c, {{22, 36}, {50, 36}});
  stroke(c, 3);
}

Picture rowIcon(const char* name, Colour colour, std::function<void(cairo_t*)> figure) {
  return {name, 18, 18, [colour, figure](cairo_t* c) {
            setColour(c, colour);
            figure(c);
          }};
}

void smallBubble(cairo_t* c) {
  roundedRect(c, 2, 3, 14, 10, 3);
  cairo_fill(c);
  polygon(c, {{5, 12}, {4, 16}, {9, 12}});
  cairo_fill(c);
}

void smallPlus(cairo_t* c) {
  polyline(c, {{9, 3}, {9, 15}});
  polyline(c, {{3, 9}, {15, 9}});
  stroke(c, 2.2);
}

void smallGift(cairo_t* c) {
  cairo_rectangle(c, 3, 8, 12, 8);
  cairo_rectangle(c, 2, 5, 14, 3.5);
  cairo_fill(c);
}

}  // namespace

Pictures profilePictures() {
  return {
      entry("user_info", Colour::rgb(200, 100, 240), person),
      entry("user_active", Colour::rgb(255, 149, 72), bubble),
      entry("user_pocket", Colour::rgb(255, 184, 38), wallet),
      entry("user_goods", Colour::rgb(255, 102, 128), bag),
      entry("user_order", Colour::rgb(72, 160, 255), lines),
      entry("user_gift", Colour::rgb(242, 84, 84), giftBox),
      entry("user_activist", Colour::rgb(80, 190, 130), shield),
      entry("user_address", Colour::rgb(40, 180, 200), pin),
      {"more", 22, 22, dots},
      {"userEdit", 22, 22, profileEdit},
      roundButton("user_music", note),
      roundButton("user_video", play),
      {"user_qrcode", 28, 28, qrFigure},
      roundButton("editmusic", note),
      roundButton("editvideo", play),
      roundButton("unmusic", note, muted),
      roundButton("unvideo", play, muted),
      {"editrightbutton", 22, 22, tick},
      {"fellingicon", 16, 16, [](cairo_t* c) {
         setColour(c, accent);
         disc(c, 8, 8, 7.5);
         setColour(c, light);
         polyline(c, {{4.5, 8}, {7, 10.5}, {11.5, 5.5}});
         stroke(c, 1.6);
       }},
      // The choice mark of a list entry and the recorder's button (under its
      // microphone): one picture drawn large so that both sizes stay sharp.
      {"active", 100, 100, [](cairo_t* c) {
         setColour(c, accent);
         disc(c, 50, 50, 47.5);
       }},
      {"unactive", 100, 100, [](cairo_t* c) {
         setColour(c, Colour::rgb(200, 200, 200));
         cairo_arc(c, 50, 50, 45, 0, 6.2832);
         stroke(c, 6);
       }},
      {"editpic", 72, 72, emptyPhoto},
      {"editpicbg", 320, 160, [](cairo_t* c) {
         setColour(c, light);
         cairo_paint(c);
       }},
      rowIcon("user_chat", light, smallBubble),
      rowIcon("user_follow", accent, smallPlus),
      rowIcon("user_giftIcon", accent, smallGift),
      // Behind a member's photo wall: a deep plum, lighter towards the top,
      // with a few faint rings.
      {"photowallbg", 320, 320, [](cairo_t* c) {
         setLinearGradient(c, 0, 0, 0, 320, {{0, Colour::rgb(74, 48, 92)}, {1, Colour::rgb(28, 20, 38)}});
         cairo_paint(c);
         setColour(c, light.withAlpha(0.06));
         disc(c, 60, 40, 70);
         disc(c, 280, 150, 90);
         disc(c, 150, 300, 60);
       }},
  };
}

}  // namespace qzv::pictures
