#include "app/images/GroupPictures.h"

#include "app/images/DrawingKit.h"

namespace qzv::pictures {

namespace {

constexpr Colour accent = Colour::rgb(200, 100, 240);

// A soft lilac backdrop with a few light circles, behind the photo tiles.
void backdrop(cairo_t* c) {
  setLinearGradient(c, 0, 0, 320, 220,
                    {{0, Colour::rgb(222, 196, 240)}, {1, Colour::rgb(190, 150, 230)}});
  cairo_rectangle(c, 0, 0, 320, 220);
  cairo_fill(c);
  setColour(c, Colour::rgb(255, 255, 255, 0.18));
  disc(c, 40, 200, 70);
  disc(c, 290, 20, 55);
  disc(c, 200, 215, 30);
}

// A pencil: the group editor.
void pencil(cairo_t* c) {
  setColour(c, accent);
  polygon(c, {{5, 17}, {15, 7}, {17, 9}, {7, 19}, {4, 20}});
  cairo_fill(c);
  polyline(c, {{4, 21}, {20, 21}});
  stroke(c, 1.5);
}

// Three people: managing the members.
void people(cairo_t* c) {
  setColour(c, accent);
  disc(c, 11, 8, 3.5);
  roundedRect(c, 5, 13, 12, 8, 4);
  cairo_fill(c);
  setColour(c, accent.withAlpha(0.6));
  disc(c, 5, 10, 2.5);
  disc(c, 17, 10, 2.5);
}

// A speech bubble in the accent colour: the group page's message button.
void messageIcon(cairo_t* c) {
  setColour(c, accent);
  roundedRect(c, 1, 2, 14, 10, 3);
  cairo_fill(c);
  polygon(c, {{4, 11}, {4, 15}, {8, 11}});
  cairo_fill(c);
  setColour(c, Colour::rgb(255, 255, 255));
  disc(c, 5, 7, 1.1);
  disc(c, 8, 7, 1.1);
  disc(c, 11, 7, 1.1);
}

// A white cog: the group page's settings button, on the accent colour.
void settingsIcon(cairo_t* c) {
  setColour(c, Colour::rgb(255, 255, 255));
  cairo_save(c);
  cairo_translate(c, 8, 8);
  for (int tooth = 0; tooth < 8; ++tooth) {
    cairo_rotate(c, 3.14159265 / 4);
    cairo_rectangle(c, -1.4, -7.5, 2.8, 3);
  }
  cairo_fill(c);
  cairo_restore(c);
  circle(c, 8, 8, 4.2);
  stroke(c, 2.4);
}

}  // namespace

Pictures groupPictures() {
  return {
      {"toppic", 320, 220, backdrop},
      {"title_but", 22, 22, pencil},
      {"title_manage", 22, 22, people},
      {"group_message", 16, 16, messageIcon},
      {"group_setting", 16, 16, settingsIcon},
  };
}

}  // namespace qzv::pictures
