#include "app/images/ChatPictures.h"

#include "app/images/Palette.h"

#include <cmath>
#include <cstdio>

namespace qzv::pictures {

namespace {

constexpr Colour senderFill = Colour::rgb(226, 204, 247);
constexpr Colour senderEdge = Colour::rgb(196, 160, 230);
constexpr Colour receiverEdge = Colour::rgb(214, 214, 218);
constexpr Colour waveGrey = Colour::rgb(120, 120, 126);

// A bubble of `w` x `h` whose arrow (5 points) points left or right at the
// height of the head's middle; the body's corners are 5 points round.
void bubble(cairo_t* c, double w, double h, bool arrowRight, Colour fill, Colour edge) {
  double left = arrowRight ? 0.5 : 5.5, right = arrowRight ? w - 5.5 : w - 0.5;
  double top = 0.5, bottom = h - 0.5, r = 5;
  double tipY = 20, arrowTop = 14, arrowBottom = 26;
  cairo_new_path(c);
  cairo_move_to(c, left + r, top);
  cairo_line_to(c, right - r, top);
  cairo_arc(c, right - r, top + r, r, -M_PI / 2, 0);
  if (arrowRight) {
    cairo_line_to(c, right, arrowTop);
    cairo_line_to(c, w - 0.5, tipY);
    cairo_line_to(c, right, arrowBottom);
  }
  cairo_line_to(c, right, bottom - r);
  cairo_arc(c, right - r, bottom - r, r, 0, M_PI / 2);
  cairo_line_to(c, left + r, bottom);
  cairo_arc(c, left + r, bottom - r, r, M_PI / 2, M_PI);
  if (!arrowRight) {
    cairo_line_to(c, left, arrowBottom);
    cairo_line_to(c, 0.5, tipY);
    cairo_line_to(c, left, arrowTop);
  }
  cairo_line_to(c, left, top + r);
  cairo_arc(c, left + r, top + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(c);
  setColour(c, fill);
  cairo_fill_preserve(c);
  setColour(c, edge);
  cairo_set_line_width(c, 1);
  cairo_stroke(c);
}

// Caps 5 and 35: the body's left edge, one stretched column, then the right
// edge with the arrow.
void senderBubble(cairo_t* c) { bubble(c, 16, 41, true, senderFill, senderEdge); }

// Caps 35 and 35: the arrow and the left of the body, one stretched column,
// then the right edge.
void receiverBubble(cairo_t* c) { bubble(c, 41, 41, false, white, receiverEdge); }

// A red disc with a white exclamation mark: tap to send again.
void sendFailed(cairo_t* c) {
  setColour(c, Colour::rgb(232, 64, 56));
  disc(c, 10, 10, 9);
  setColour(c, white);
  roundedRect(c, 8.8, 4, 2.4, 8, 1.2);
  cairo_fill(c);
  disc(c, 10, 15, 1.4);
}

// A grey landscape card with a crack: the picture could not be loaded.
void pictureFailed(cairo_t* c) {
  setColour(c, Colour::rgb(236, 236, 238));
  cairo_rectangle(c, 0, 0, 60, 60);
  cairo_fill(c);
  setColour(c, Colour::rgb(180, 180, 186));
  roundedRect(c, 12.5, 16.5, 35, 27, 2);
  cairo_set_line_width(c, 1.5);
  cairo_stroke(c);
  polygon(c, {{15, 41}, {24, 30}, {30, 36}, {36, 28}, {45, 41}});
  cairo_fill(c);
  disc(c, 22, 23, 2.6);
  setColour(c, Colour::rgb(236, 236, 238));
  polyline(c, {{33, 14}, {29, 25}, {34, 31}, {30, 46}});
  stroke(c, 2.2);
}

// A dark translucent disc with a white triangle.
void videoPlay(cairo_t* c) {
  setColour(c, Colour::rgb(0, 0, 0, 0.45));
  disc(c, 25, 25, 23);
  setColour(c, white);
  circle(c, 25, 25, 23);
  cairo_set_line_width(c, 2);
  cairo_stroke(c);
  polygon(c, {{19, 14}, {37, 25}, {19, 36}});
  cairo_fill(c);
}

// A small street map with a red pin, its lower part darkened for the address.
void locationPreview(cairo_t* c) {
  setColour(c, Colour::rgb(242, 238, 226));
  cairo_rectangle(c, 0, 0, 95, 95);
  cairo_fill(c);
  setColour(c, Colour::rgb(196, 226, 180));
  cairo_rectangle(c, 58, 8, 28, 22);
  cairo_fill(c);
  setColour(c, Colour::rgb(170, 210, 238));
  cairo_rectangle(c, 6, 52, 30, 14);
  cairo_fill(c);
  setColour(c, white);
  for (double y : {18.0, 44.0, 74.0}) {
    cairo_rectangle(c, 0, y, 95, 4);
    cairo_fill(c);
  }
  for (double x : {22.0, 50.0, 78.0}) {
    cairo_rectangle(c, x, 0, 4, 95);
    cairo_fill(c);
  }
  setColour(c, Colour::rgb(250, 206, 110));
  cairo_rectangle(c, 0, 30, 95, 5);
  cairo_fill(c);
  setColour(c, Colour::rgb(226, 58, 52));
  disc(c, 47, 30, 8);
  polygon(c, {{40.5, 33}, {53.5, 33}, {47, 46}});
  cairo_fill(c);
  setColour(c, white);
  disc(c, 47, 30, 3);
  setLinearGradient(c, 0, 60, 0, 95, {{0, Colour::rgb(0, 0, 0, 0)}, {1, Colour::rgb(0, 0, 0, 0.55)}});
  cairo_rectangle(c, 0, 60, 95, 35);
  cairo_fill(c);
}

// Voice waves: a dot and up to three arcs, opening away from the bubble's
// arrow side (`towardLeft` for own messages, whose arrow is on the right).
void waves(cairo_t* c, int arcs, bool towardLeft) {
  setColour(c, waveGrey);
  double x = towardLeft ? 19 : 6, y = 12.5;
  double from = towardLeft ? M_PI * 0.75 : -M_PI * 0.25, to = towardLeft ? M_PI * 1.25 : M_PI * 0.25;
  disc(c, x, y, 2);
  for (int i = 1; i <= arcs; ++i) {
    cairo_new_path(c);
    cairo_arc(c, x, y, 2 + 4.5 * i, from, to);
    stroke(c, 2);
  }
}

// The recording meter: a white microphone and bars lit up to the level.
void meter(cairo_t* c, int level) {
  setColour(c, white);
  roundedRect(c, 22, 28, 26, 46, 13);
  cairo_fill(c);
  cairo_new_path(c);
  cairo_arc(c, 35, 62, 20, 0, M_PI);
  stroke(c, 3.5);
  cairo_rectangle(c, 33.25, 82, 3.5, 12);
  cairo_fill(c);
  roundedRect(c, 24, 93, 22, 3.5, 1.75);
  cairo_fill(c);
  for (int bar = 0; bar < 19; ++bar) {
    double y = 96 - bar * 4;
    double width = 8 + bar * 1.6;
    setColour(c, bar < level - 1 ? white : white.withAlpha(0.25));
    roundedRect(c, 62, y, width, 2.5, 1.25);
    cairo_fill(c);
  }
}

// The backspace key of the face grid.
void faceDelete(cairo_t* c) {
  setColour(c, Colour::rgb(110, 110, 118));
  cairo_new_path(c);
  cairo_move_to(c, 3, 13);
  cairo_line_to(c, 10, 5.5);
  cairo_line_to(c, 26, 5.5);
  cairo_line_to(c, 26, 20.5);
  cairo_line_to(c, 10, 20.5);
  cairo_close_path(c);
  cairo_set_line_width(c, 1.8);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(c);
  polyline(c, {{14, 9}, {21, 17}});
  stroke(c, 1.8);
  polyline(c, {{21, 9}, {14, 17}});
  stroke(c, 1.8);
}

std::string numbered(const char* prefix, int number, const char* form) {
  char name[64];
  std::snprintf(name, sizeof name, form, prefix, number);
  return name;
}

}  // namespace

Pictures chatPictures() {
  Pictures all = {
      {"chat_sender_bg", 16, 41, senderBubble},
      {"chat_receiver_bg", 41, 41, receiverBubble},
      {"messageSendFail", 20, 20, sendFailed},
      {"imageDownloadFail", 60, 60, pictureFailed},
      {"chat_video_play", 50, 50, videoPlay},
      {"chat_location_preview", 95, 95, locationPreview},
      {"faceDelete", 30, 26, faceDelete},
      {"chat_sender_audio_playing_full", 25, 25, [](cairo_t* c) { waves(c, 3, true); }},
      {"chat_receiver_audio_playing_full", 25, 25, [](cairo_t* c) { waves(c, 3, false); }},
  };
  for (int frame = 0; frame < 4; ++frame) {
    all.push_back({numbered("chat_sender_audio_playing_", frame, "%s%03d"), 25, 25,
                   [frame](cairo_t* c) { waves(c, frame, true); }});
    all.push_back({numbered("chat_receiver_audio_playing", frame, "%s%03d"), 25, 25,
                   [frame](cairo_t* c) { waves(c, frame, false); }});
  }
  for (int level = 1; level <= 20; ++level)
    all.push_back({numbered("VoiceSearchFeedback", level, "%s%03d"), 120, 130, [level](cairo_t* c) { meter(c, level); }});
  return all;
}

}  // namespace qzv::pictures
