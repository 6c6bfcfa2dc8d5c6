/*
 * Builds a list of named, sized pictures whose painters run later, when each is handed a cairo
 * context. roundKey, talkBackground and tile return painters that capture their colour or icon
 * function by value, so nothing refers back to the finished call. The frame is drawn first and the
 * icon over it, in the source colour the frame left set. A normal and a selected key therefore
 * share one icon function and differ only in the colour passed.
 */
#include "app/images/ChatBarPictures.h"

#include "app/images/DrawingKit.h"
#include "app/images/Palette.h"

#include <cmath>

namespace qzv::pictures {

namespace {

constexpr Colour keyGrey = Colour::rgb(125, 125, 135);
constexpr Colour keyPressed = Colour::rgb(197, 92, 239);
constexpr Colour tileEdge = Colour::rgb(214, 214, 220);
constexpr Colour tileIcon = Colour::rgb(120, 120, 132);

// A round key of 36 points: a ring with `icon` drawn inside in `colour`.
Picture roundKey(std::string name, Colour colour, void (*icon)(cairo_t*)) {
  return {std::move(name), 36, 36, [colour, icon](cairo_t* c) {
            setColour(c, colour);
            // With the 1.6 stroke the ring reaches 16.3 points from the centre, inside the 18
            // available.
            circle(c, 18, 18, 15.5);
            stroke(c, 1.6);
            icon(c);
          }};
}

void voiceIcon(cairo_t* c) {
  disc(c, 12.5, 18, 1.8);
  for (int arc = 1; arc <= 3; ++arc) {
    cairo_new_sub_path(c);
    // The radii are 4.7, 7.9 and 11.1, and each arc spans 56.25 degrees either side of due right,
    // so the waves open to the right.
    cairo_arc(c, 12.5, 18, 3.2 * arc + 1.5, -M_PI / 3.2, M_PI / 3.2);
    stroke(c, 1.7);
  }
}

void keyboardIcon(cairo_t* c) {
  roundedRect(c, 8.5, 12, 19, 12, 2);
  stroke(c, 1.5);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) disc(c, 11.8 + col * 4.1, 15.2 + row * 3.2, 0.9);
  polyline(c, {{13, 21.5}, {23, 21.5}});
  stroke(c, 1.3);
}

void faceIcon(cairo_t* c) {
  disc(c, 13.5, 15.5, 1.6);
  disc(c, 22.5, 15.5, 1.6);
  cairo_new_sub_path(c);
  // Cairo's y axis points down, so sweeping from 30 to 150 degrees passes through the bottom and
  // gives a smile.
  cairo_arc(c, 18, 18.5, 6, M_PI / 6, M_PI - M_PI / 6);
  stroke(c, 1.7);
}

void moreIcon(cairo_t* c) {
  // Each polyline begins with its own move, so both bars wait in one path and a single stroke
  // draws them unconnected.
  polyline(c, {{18, 10.5}, {18, 25.5}});
  polyline(c, {{10.5, 18}, {25.5, 18}});
  stroke(c, 1.8);
}

// The hold-to-talk key's stretchable background (caps 10/10).
Picture talkBackground(std::string name, Colour fill) {
  return {std::move(name), 30, 30, [fill](cairo_t* c) {
            setColour(c, fill);
            // The half-point inset puts the 1-point edge exactly on the outermost points, 0 to 1
            // and 29 to 30. The corners end at 6.5, within the 10-point caps, so stretching leaves
            // them round.
            roundedRect(c, 0.5, 0.5, 29, 29, 6);
            cairo_fill_preserve(c);
            setColour(c, tileEdge);
            stroke(c, 1);
          }};
}

// A 60-point attachment tile: a white rounded square with `icon`.
Picture tile(std::string name, void (*icon)(cairo_t*)) {
  return {std::move(name), 60, 60, [icon](cairo_t* c) {
            setColour(c, white);
            roundedRect(c, 1, 1, 58, 58, 10);
            cairo_fill_preserve(c);
            setColour(c, tileEdge);
            stroke(c, 1);
            setColour(c, tileIcon);
            icon(c);
          }};
}

void cameraIcon(cairo_t* c) {
  roundedRect(c, 15, 21, 30, 21, 4);
  stroke(c, 2.2);
  polyline(c, {{23, 21}, {26, 17}, {34, 17}, {37, 21}});
  stroke(c, 2.2);
  circle(c, 30, 31.5, 6);
  stroke(c, 2.2);
}

void photoIcon(cairo_t* c) {
  roundedRect(c, 15, 18, 30, 24, 3);
  stroke(c, 2.2);
  polyline(c, {{17, 39}, {26, 29}, {32, 35}, {36, 31}, {43, 39}});
  stroke(c, 2.2);
  disc(c, 37, 24, 2.5);
}

void videoIcon(cairo_t* c) {
  roundedRect(c, 13, 21, 24, 18, 4);
  stroke(c, 2.2);
  polygon(c, {{38, 27}, {47, 22}, {47, 38}, {38, 33}});
  stroke(c, 2.2);
}

void placeIcon(cairo_t* c) {
  cairo_move_to(c, 30, 45);
  cairo_curve_to(c, 22, 35, 19, 30, 19, 25);
  // The first curve ends at (19, 25), where this arc starts; it runs over the top to (41, 25), and
  // the second curve returns to the tip at (30, 45).
  cairo_arc(c, 30, 25, 11, M_PI, 2 * M_PI);
  cairo_curve_to(c, 41, 30, 38, 35, 30, 45);
  cairo_close_path(c);
  stroke(c, 2.2);
  circle(c, 30, 25, 4);
  stroke(c, 2.2);
}

// The group button: two heads in the bar's colour.
void groupIcon(cairo_t* c) {
  // This painter goes into the list without a frame function, so it has to set its own colour.
  setColour(c, keyPressed);
  circle(c, 9, 8, 4);
  stroke(c, 1.6);
  cairo_new_sub_path(c);
  cairo_arc(c, 9, 21, 8, M_PI, 2 * M_PI);
  stroke(c, 1.6);
  circle(c, 17, 7, 3.2);
  stroke(c, 1.4);
  cairo_new_sub_path(c);
  // Starting at 216 degrees instead of 180 cuts off the left end of the rear shoulders, so they
  // begin close to the front figure's outline.
  cairo_arc(c, 18, 18.5, 6, 1.2 * M_PI, 2 * M_PI);
  stroke(c, 1.4);
}

}  // namespace

Pictures chatBarPictures() {
  return {
      roundKey("chatBar_record", keyGrey, voiceIcon),
      roundKey("chatBar_keyboard", keyGrey, keyboardIcon),
      roundKey("chatBar_face", keyGrey, faceIcon),
      roundKey("chatBar_faceSelected", keyPressed, faceIcon),
      roundKey("chatBar_more", keyGrey, moreIcon),
      roundKey("chatBar_moreSelected", keyPressed, moreIcon),
      talkBackground("chatBar_recordBg", white),
      talkBackground("chatBar_recordSelectedBg", Colour::rgb(220, 220, 226)),
      tile("takephoto1", cameraIcon),
      tile("photo", photoIcon),
      tile("video1", videoIcon),
      tile("location", placeIcon),
      {"groupDetail", 26, 22, groupIcon},
  };
}

}  // namespace qzv::pictures
