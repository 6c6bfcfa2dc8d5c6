/*
 * Small helpers over cairo and Pango that the picture painters share. Some only add to the current
 * path (roundedRect, polyline, polygon, circle), while disc, stroke and paintPath paint that path
 * and clear it. Colour is context state: set it before painting, and it holds until the next
 * change.
 */
#include "app/images/DrawingKit.h"

#include "platform/ui/text/PangoLibrary.h"

#include <cmath>

namespace qzv::pictures {

namespace {

constexpr const char* captionFont = "WenQuanYi Micro Hei";

}  // namespace

void setColour(cairo_t* cairo, Colour colour) { cairo_set_source_rgba(cairo, colour.r, colour.g, colour.b, colour.a); }

void setLinearGradient(cairo_t* cairo, double x0, double y0, double x1, double y1,
                       std::initializer_list<GradientStop> stops) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
  for (const GradientStop& stop : stops)
    cairo_pattern_add_color_stop_rgba(gradient, stop.offset, stop.colour.r, stop.colour.g, stop.colour.b,
                                      stop.colour.a);
  cairo_set_source(cairo, gradient);
  // The context holds its own reference to the pattern, so this releases only the one made here.
  cairo_pattern_destroy(gradient);
}

void roundedRect(cairo_t* cairo, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cairo);
  // Cairo joins each arc to the last with a straight line, which draws the sides. Keep r to at
  // most half the shorter side, or the corners overlap.
  cairo_arc(cairo, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cairo, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cairo, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cairo, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cairo);
}

void polyline(cairo_t* cairo, const std::vector<Point>& points) {
  if (points.empty()) return;
  cairo_move_to(cairo, points.front().x, points.front().y);
  for (auto point = points.begin() + 1; point != points.end(); ++point) cairo_line_to(cairo, point->x, point->y);
}

void polygon(cairo_t* cairo, const std::vector<Point>& points) {
  polyline(cairo, points);
  cairo_close_path(cairo);
}

void circle(cairo_t* cairo, double x, double y, double r) {
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, x, y, r, 0, 2 * M_PI);
}

void disc(cairo_t* cairo, double x, double y, double r) {
  circle(cairo, x, y, r);
  // Fills the whole current path, so an outline still waiting for its stroke would be filled as
  // well.
  cairo_fill(cairo);
}

void stroke(cairo_t* cairo, double width) {
  cairo_set_line_width(cairo, width);
  // Cap and join stay set on the context afterwards, so a later plain cairo_stroke is rounded too.
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cairo);
}

void paintPath(cairo_t* cairo, bool filled, double width) {
  if (filled)
    cairo_fill(cairo);
  else
    stroke(cairo, width);
}

void centredText(cairo_t* cairo, const std::string& words, double size, bool bold, double top, double width) {
  PangoLayout* layout = pango().pango_cairo_create_layout(cairo);
  PangoFontDescription* font = pango().pango_font_description_from_string(captionFont);
  // Pango counts in units of 1/PANGO_SCALE, so size and width are both multiplied; a size of 12
  // becomes 12288.
  pango().pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango().pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango().pango_layout_set_font_description(layout, font);
  // The text is centred between x = 0 and this width, and wraps onto further lines when it is
  // longer.
  pango().pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango().pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  pango().pango_layout_set_text(layout, words.c_str(), -1);
  cairo_move_to(cairo, 0, top);
  pango().pango_cairo_show_layout(cairo, layout);
  // The layout keeps its own copy of the description; both objects made here must be released on
  // every call.
  pango().pango_font_description_free(font);
  pango().g_object_unref(layout);
}

}  // namespace qzv::pictures
