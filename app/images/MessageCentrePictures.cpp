#include "app/images/MessageCentrePictures.h"

#include "app/images/DrawingKit.h"
#include "app/images/Palette.h"

#include <cmath>

namespace qzv::pictures {

namespace {

// "全部已读" in the client's purple, for the navigation bar.
void markAllRead(cairo_t* c) {
  setColour(c, purple);
  centredText(c, "全部已读", 11, false, 0, 45);
}

// A rounded tile of `colour` for a category icon of 46 points.
void tile(cairo_t* c, Colour colour) {
  setLinearGradient(c, 0, 0, 0, 46, {{0, colour}, {1, colour.withAlpha(0.82)}});
  roundedRect(c, 0, 0, 46, 46, 10);
  cairo_fill(c);
  setColour(c, white);
}

// Two people: group-join applications.
void groupIcon(cairo_t* c) {
  tile(c, Colour::rgb(120, 170, 250));
  disc(c, 18, 17, 5.5);
  cairo_new_path(c);
  cairo_arc(c, 18, 34, 10, M_PI, 2 * M_PI);
  cairo_fill(c);
  setColour(c, white.withAlpha(0.75));
  disc(c, 29, 18, 4.5);
  cairo_new_path(c);
  cairo_arc(c, 30, 33, 8, M_PI, 2 * M_PI);
  cairo_fill(c);
}

// A shopping bag: trade notices.
void tradeIcon(cairo_t* c) {
  tile(c, Colour::rgb(250, 160, 80));
  roundedRect(c, 12, 18, 22, 17, 2.5);
  cairo_fill(c);
  cairo_new_path(c);
  cairo_arc(c, 23, 18, 5.5, M_PI, 2 * M_PI);
  stroke(c, 2.2);
}

// A speech bubble with three dots: feed notices.
void feedIcon(cairo_t* c) {
  tile(c, Colour::rgb(110, 200, 150));
  roundedRect(c, 10, 12, 26, 18, 5);
  cairo_fill(c);
  polygon(c, {{16, 29}, {16, 36}, {23, 29}});
  cairo_fill(c);
  setColour(c, Colour::rgb(110, 200, 150));
  for (double x : {17.0, 23.0, 29.0}) disc(c, x, 21, 1.8);
}

// The pill behind the gender mark and age of an applicant.
void genderPill(cairo_t* c, Colour colour) {
  setColour(c, colour);
  roundedRect(c, 0, 0, 34, 15, 7.5);
  cairo_fill(c);
}

}  // namespace

Pictures messageCentrePictures() {
  return {
      {"unread", 45, 13, markAllRead},
      {"message_group", 46, 46, groupIcon},
      {"message_trade", 46, 46, tradeIcon},
      {"message_feed", 46, 46, feedIcon},
      {"man_1", 34, 15, [](cairo_t* c) { genderPill(c, Colour::rgb(110, 170, 240)); }},
      {"woman_1", 34, 15, [](cairo_t* c) { genderPill(c, Colour::rgb(245, 130, 170)); }},
  };
}

}  // namespace qzv::pictures
