/*
 * Draws the tab icons on a 25-point grid, one function per icon with a flag for the selected look,
 * and lists each icon in both states. The icon functions are visible outside this file because the
 * placeholder pictures reuse some of them as masks, where only the painted shape counts and not
 * its colour.
 */
#include "app/images/TabBarPictures.h"

#include "app/images/Palette.h"

#include <cmath>

namespace qzv::pictures {

namespace {

constexpr Colour iconGrey = Colour::rgb(122, 122, 122);

Colour tint(bool selected) { return selected ? vividPurple : iconGrey; }

}  // namespace

void marketIcon(cairo_t* c, bool selected) {
  setColour(c, tint(selected));
  roundedRect(c, 4.5, 8.5, 16, 13.5, 2.5);
  paintPath(c, selected, 1.6);
  cairo_move_to(c, 8.5, 10.5);
  cairo_curve_to(c, 8.5, 2.5, 16.5, 2.5, 16.5, 10.5);
  stroke(c, 1.6);
  if (selected) {
    setColour(c, white);
    disc(c, 12.5, 15, 1.6);
  }
}

void findIcon(cairo_t* c, bool selected) {
  setColour(c, tint(selected));
  circle(c, 12.5, 12.5, 9.5);
  paintPath(c, selected, 1.6);
  // White sets the needle off from the dial in the selected state; otherwise it keeps the grey.
  if (selected) setColour(c, white);
  polygon(c, {{16.8, 8.2}, {14, 14}, {8.2, 16.8}, {11, 11}});
  cairo_fill(c);
}

void peopleIcon(cairo_t* c, bool selected) {
  // The rear figure is drawn first and, when selected, at 55% opacity, so the front one stands
  // out.
  setColour(c, tint(selected).withAlpha(selected ? 0.55 : 1));
  circle(c, 17, 8.5, 3.3);
  paintPath(c, selected, 1.4);
  cairo_arc(c, 17.5, 21, 6, M_PI * 1.05, M_PI * 1.95);
  paintPath(c, selected, 1.4);
  setColour(c, tint(selected));
  circle(c, 10, 9, 4);
  paintPath(c, selected, 1.6);
  // With y pointing down this arc runs over the top and stops 9° short of level at both ends.
  cairo_arc(c, 10, 22.5, 7.5, M_PI * 1.05, M_PI * 1.95);
  cairo_close_path(c);
  paintPath(c, selected, 1.6);
}

void messageIcon(cairo_t* c, bool selected) {
  setColour(c, tint(selected));
  roundedRect(c, 3, 4.5, 19, 13.5, 4);
  paintPath(c, selected, 1.6);
  polyline(c, {{8, 17.5}, {7, 22}, {12.5, 17.5}});
  paintPath(c, selected, 1.6);
  setColour(c, selected ? white : iconGrey);
  for (double x : {8.0, 12.5, 17.0}) disc(c, x, 11.25, 1.3);
}

void userIcon(cairo_t* c, bool selected) {
  setColour(c, tint(selected));
  circle(c, 12.5, 8.5, 4.8);
  paintPath(c, selected, 1.6);
  cairo_move_to(c, 3.5, 22);
  cairo_curve_to(c, 3.5, 11.5, 21.5, 11.5, 21.5, 22);
  cairo_close_path(c);
  paintPath(c, selected, 1.6);
}

Pictures tabBarPictures() {
  struct Tab {
    const char* name;
    TabIcon icon;
  };
  Pictures list;
  for (Tab tab : {Tab{"tabmain", marketIcon}, Tab{"tabfind", findIcon}, Tab{"tabpeople", peopleIcon},
                  Tab{"tabmessage", messageIcon}, Tab{"tabuser", userIcon}}) {
    // A copy for the lambdas, which run after the loop has ended.
    TabIcon icon = tab.icon;
    list.push_back({tab.name, 25, 25, [icon](cairo_t* c) { icon(c, true); }});
    // The suffix "_1" marks the unselected state; the plain name is the selected one.
    list.push_back({std::string(tab.name) + "_1", 25, 25, [icon](cairo_t* c) { icon(c, false); }});
  }
  list.push_back({"badge_bg", 22, 16, [](cairo_t* c) {
                    setColour(c, {0.94, 0.27, 0.23});
                    // Radius 7.5 is half the height, giving round ends.
                    roundedRect(c, 0.5, 0.5, 21, 15, 7.5);
                    cairo_fill(c);
                  }});
  return list;
}

}  // namespace qzv::pictures
