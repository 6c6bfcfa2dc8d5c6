/*
 * Draws purple bar buttons. Simple marks are given as runs of points that a shared helper strokes
 * in one weight, while shapes that need fills, arcs or another width have functions of their own.
 */
#include "app/images/NavigationBarPictures.h"

#include "app/images/Palette.h"

#include <cmath>

namespace qzv::pictures {

namespace {

// A picture of purple round-capped lines, each a run of points.
Picture barLines(const char* name, double width, double height, std::vector<std::vector<Point>> lines) {
  // The callback owns the moved points, because it runs after the parameter is gone.
  return {name, width, height, [lines = std::move(lines)](cairo_t* c) {
            setColour(c, purple);
            for (const std::vector<Point>& line : lines) polyline(c, line);
            // One stroke paints all the runs together: the close cross is (9, 4) to (21, 16) and
            // (21, 4) to (9, 16), meeting at (15, 10), the middle of 30 by 20.
            stroke(c, 2.2);
          }};
}

// An outlined person with a plus beside the head.
void addPerson(cairo_t* c) {
  setColour(c, purple);
  circle(c, 8.75, 7.25, 3.75);
  // The head is stroked before the arc is added; on a path still in progress cairo_arc would first
  // draw a straight line to its own start.
  stroke(c, 1.7);
  cairo_arc(c, 8.75, 20.75, 7, M_PI + 0.15, 2 * M_PI - 0.15);
  stroke(c, 1.7);
  polyline(c, {{15.25, 8.75}, {22.75, 8.75}});
  polyline(c, {{19, 5}, {19, 12.5}});
  stroke(c, 1.7);
}

// A paper plane.
void paperPlane(cairo_t* c) {
  setColour(c, purple);
  polygon(c, {{2, 11}, {22, 3}, {16, 21}, {11, 14}});
  cairo_fill(c);
  setColour(c, white);
  polyline(c, {{11, 14}, {21, 4}});
  stroke(c, 1.2);
}

// A waste bin: lid, handle and a body with two ribs.
void wasteBin(cairo_t* c) {
  setColour(c, purple);
  polyline(c, {{4, 6}, {20, 6}});
  polyline(c, {{9, 6}, {9, 3}, {15, 3}, {15, 6}});
  // The body is left open at the top, because the lid's line at y = 6 already runs across it.
  polyline(c, {{6, 6}, {7, 21}, {17, 21}, {18, 6}});
  polyline(c, {{10, 10}, {10, 17}});
  polyline(c, {{14, 10}, {14, 17}});
  stroke(c, 1.7);
}

}  // namespace

Pictures navigationBarPictures() {
  return {
      barLines("backleft2", 15, 20, {{{11, 3}, {4, 10}, {11, 17}}}),
      barLines("back", 15, 20, {{{11, 3}, {4, 10}, {11, 17}}}),
      barLines("closeView", 30, 20, {{{9, 4}, {21, 16}}, {{21, 4}, {9, 16}}}),
      barLines("doneCommit", 24, 24, {{{4, 12}, {9, 17.5}, {20, 6}}}),
      barLines("addraddtitle", 24, 24, {{{12, 4}, {12, 20}}, {{4, 12}, {20, 12}}}),
      barLines("marketlefttitle_icon", 24, 24, {{{4, 6}, {20, 6}}, {{4, 12}, {20, 12}}, {{4, 18}, {20, 18}}}),
      {"addrdeltitle_but", 24, 24, wasteBin},
      {"regist", 24, 24, addPerson},
      {"sendcommit", 24, 24, paperPlane},
  };
}

}  // namespace qzv::pictures
