/*
 * Draws bar buttons, tiles and a badge from fixed coordinates, with one helper for the plus sign,
 * which uses whatever source colour its caller set last.
 */
#include "app/images/ImGroupPictures.h"

#include "app/images/DrawingKit.h"
#include "app/images/Palette.h"

namespace qzv::pictures {

namespace {

// A plus of arm `arm` centred at (x, y).
void plus(cairo_t* c, double x, double y, double arm, double width) {
  polyline(c, {{x - arm, y}, {x + arm, y}});
  stroke(c, width);
  polyline(c, {{x, y - arm}, {x, y + arm}});
  stroke(c, width);
}

void addTile(cairo_t* c, Colour ground) {
  setColour(c, ground);
  roundedRect(c, 1, 1, 48, 48, 5);
  cairo_fill(c);
  setColour(c, Colour::rgb(190, 190, 196));
  // cairo_fill clears the path, so the border needs the rectangle again. Its edge at 1 keeps the
  // 1-point stroke within 0.5 to 49.5.
  roundedRect(c, 1, 1, 48, 48, 5);
  stroke(c, 1);
  plus(c, 25, 25, 11, 2.5);
}

}  // namespace

Pictures imGroupPictures() {
  return {
      {"add", 50, 44, [](cairo_t* c) {
         setColour(c, purple);
         plus(c, 25, 22, 9, 2);
       }},
      {"nav_createGroup", 50, 44, [](cairo_t* c) {
         setColour(c, purple);
         disc(c, 22, 16, 5);
         disc(c, 14, 19, 3.5);
         disc(c, 30, 19, 3.5);
         // The end angle is below the start, so cairo adds 2 pi to it and the arc runs over the
         // top: (13, 33), (22, 24), (31, 33).
         cairo_arc(c, 22, 33, 9, 3.14159, 0);
         cairo_fill(c);
         plus(c, 37, 29, 4, 1.6);
       }},
      {"group_participant_add", 50, 50, [](cairo_t* c) { addTile(c, white); }},
      {"group_participant_addHL", 50, 50, [](cairo_t* c) { addTile(c, Colour::rgb(225, 225, 230)); }},
      {"group_invitee_delete", 30, 30, [](cairo_t* c) {
         setColour(c, Colour::rgb(230, 60, 60));
         disc(c, 15, 15, 10);
         setColour(c, white);
         polyline(c, {{10, 15}, {20, 15}});
         stroke(c, 2.5);
       }},
  };
}

}  // namespace qzv::pictures
