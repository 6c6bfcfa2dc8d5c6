// qzv-draw-shell-images: draws the pictures of the application shell's
// screens (tab bar icons and badge, first-run pages, scanner frame and line,
// row arrows, logos and row icons, the tab placeholders' pictures) as PNG
// files, plain and "@2x", into a folder (default: resources/images of the
// source tree). The pictures in the repository were made with it; run it
// again after changing a drawing.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Drawing = std::function<void(cairo_t*)>;

// One picture to produce: the file name without its suffix, the size, and the function that draws
// it. write() scales the context before calling `draw`, so a drawing never deals with pixels.
struct Picture {
  std::string name;
  double width;   // points
  double height;  // points
  Drawing draw;   // in points
};

// Channels run from 0 to 255, while cairo takes 0 to 1; the users of this type divide by 255.
struct Rgb {
  int r, g, b;
};

constexpr Rgb purple{197, 92, 239};
constexpr Rgb grey{122, 122, 122};
constexpr Rgb softPurple{205, 182, 222};

// Sets the source colour and paints nothing. The source stays in force until it is replaced, so
// the drawings set it once for several fills and strokes. The red of `purple`, 197, becomes about
// 0.77.
void rgb(cairo_t* cairo, Rgb colour, double alpha = 1) {
  cairo_set_source_rgba(cairo, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, alpha);
}

void white(cairo_t* cairo, double alpha = 1) { cairo_set_source_rgba(cairo, 1, 1, 1, alpha); }

// Strokes the current path with round ends and joins, and leaves the path empty as cairo_stroke
// does. Width, cap and join stay set in the context afterwards.
void stroke(cairo_t* cairo, double width) {
  cairo_set_line_width(cairo, width);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cairo);
}

// Adds the outline to the path and leaves the painting to the caller. The quarter arcs run
// clockwise from the top right corner, and cairo links each to the next with a straight line,
// which makes the sides. `r` may be at most half the shorter side: the badge, 15 high with r 7.5,
// has no straight part left and right and ends in half circles.
void roundedRect(cairo_t* cairo, double x, double y, double w, double h, double r) {
  // Without a new sub-path, a current point left by earlier drawing would be joined to the first
  // arc by a line.
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cairo, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cairo, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cairo, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cairo);
}

// Fills the current path when `filled`, else strokes it `width` wide.
void paintPath(cairo_t* cairo, bool filled, double width) {
  if (filled)
    cairo_fill(cairo);
  else
    stroke(cairo, width);
}

// ---- the five tab icons, 25 x 25 points, filled when selected

void marketIcon(cairo_t* c, bool selected) {
  rgb(c, selected ? purple : grey);
  roundedRect(c, 4.5, 8.5, 16, 13.5, 2.5);
  paintPath(c, selected, 1.6);
  // The handle. Its ends lie at y 10.5 and both control points at 2.5, so it peaks at 0.25 x 10.5
  // + 0.75 x 2.5 = 4.5, which is 4 points above the top edge of the body.
  cairo_move_to(c, 8.5, 10.5);
  cairo_curve_to(c, 8.5, 2.5, 16.5, 2.5, 16.5, 10.5);
  stroke(c, 1.6);
  if (selected) {
    white(c);
    cairo_arc(c, 12.5, 15, 1.6, 0, 2 * M_PI);
    cairo_fill(c);
  }
}

void findIcon(cairo_t* c, bool selected) {
  rgb(c, selected ? purple : grey);
  cairo_arc(c, 12.5, 12.5, 9.5, 0, 2 * M_PI);
  paintPath(c, selected, 1.6);
  // On the filled disc the slanted diamond shows only in white. When not selected, the grey set at
  // the top still applies, and the diamond is filled in both states.
  if (selected) white(c);
  cairo_move_to(c, 16.8, 8.2);
  cairo_line_to(c, 14, 14);
  cairo_line_to(c, 8.2, 16.8);
  cairo_line_to(c, 11, 11);
  cairo_close_path(c);
  cairo_fill(c);
}

void peopleIcon(cairo_t* c, bool selected) {
  // The rear figure is painted first so that the front one lies over it. When selected, both are
  // purple, and the lower alpha keeps them apart.
  rgb(c, selected ? purple : grey, selected ? 0.55 : 1);
  cairo_arc(c, 17, 8.5, 3.3, 0, 2 * M_PI);
  paintPath(c, selected, 1.4);
  // Angles grow clockwise because y points down, so 1.05 to 1.95 pi is an arc of 162 degrees over
  // the top. It stays open here; the front shoulders below are closed and so get a base line in
  // the outlined state.
  cairo_arc(c, 17.5, 21, 6, M_PI * 1.05, M_PI * 1.95);
  paintPath(c, selected, 1.4);
  rgb(c, selected ? purple : grey);
  cairo_arc(c, 10, 9, 4, 0, 2 * M_PI);
  paintPath(c, selected, 1.6);
  cairo_arc(c, 10, 22.5, 7.5, M_PI * 1.05, M_PI * 1.95);
  cairo_close_path(c);
  paintPath(c, selected, 1.6);
}

void messageIcon(cairo_t* c, bool selected) {
  rgb(c, selected ? purple : grey);
  roundedRect(c, 3, 4.5, 19, 13.5, 4);
  paintPath(c, selected, 1.6);
  // The tail starts at y 17.5, half a point inside the bubble, whose lower edge is at 4.5 + 13.5 =
  // 18, so the two fills leave no gap. The path is left open: outlined, it shows just the two
  // slanting sides.
  cairo_move_to(c, 8, 17.5);
  cairo_line_to(c, 7, 22);
  cairo_line_to(c, 12.5, 17.5);
  if (selected)
    cairo_fill(c);
  else
    stroke(c, 1.6);
  // The dots need a contrast to the bubble: white on the filled one, grey inside the outline. The
  // middle dot sits at the bubble's centre, 3 + 19 / 2 = 12.5 and 4.5 + 13.5 / 2 = 11.25.
  selected ? white(c) : rgb(c, grey);
  for (double x : {8.0, 12.5, 17.0}) {
    cairo_arc(c, x, 11.25, 1.3, 0, 2 * M_PI);
    cairo_fill(c);
  }
}

void userIcon(cairo_t* c, bool selected) {
  rgb(c, selected ? purple : grey);
  cairo_arc(c, 12.5, 8.5, 4.8, 0, 2 * M_PI);
  paintPath(c, selected, 1.6);
  // The shoulders peak at 0.25 x 22 + 0.75 x 11.5, about 14.1, just under the head, which ends at
  // 8.5 + 4.8 = 13.3.
  cairo_move_to(c, 3.5, 22);
  cairo_curve_to(c, 3.5, 11.5, 21.5, 11.5, 21.5, 22);
  cairo_close_path(c);
  paintPath(c, selected, 1.6);
}

// ---- text through Pango (the Chinese captions of the first-run pages)

void text(cairo_t* cairo, const std::string& words, double size, bool bold, double y, double width, double alpha) {
  PangoLayout* layout = pango_cairo_create_layout(cairo);
  PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei");
  // Pango measures in units of 1/PANGO_SCALE. An absolute size is not converted through a screen
  // resolution, so `size` is in the same points as the drawing around it.
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  // The layout begins at x 0, so centring works within `width`: a width of 320 puts the middle of
  // the words at x 160.
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout, words.c_str(), -1);
  white(cairo, alpha);
  cairo_move_to(cairo, 0, y);
  pango_cairo_show_layout(cairo, layout);
  // The layout has its own copy of the description, so the two are released separately, the layout
  // as a GObject.
  pango_font_description_free(font);
  g_object_unref(layout);
}

// ---- the first-run pages, 320 x 568 points

void pageBackground(cairo_t* c, Rgb top, Rgb bottom) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, 568);
  cairo_pattern_add_color_stop_rgb(gradient, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
  cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
  cairo_set_source(c, gradient);
  // Covers the whole surface, so the background has to be painted before the drawing and the
  // caption.
  cairo_paint(c);
  cairo_pattern_destroy(gradient);
  // Soft circles of light behind the drawing.
  for (auto [x, y, r] : {std::array<double, 3>{60, 110, 70}, {270, 200, 90}, {120, 420, 110}}) {
    white(c, 0.07);
    cairo_arc(c, x, y, r, 0, 2 * M_PI);
    cairo_fill(c);
  }
}

// The four page drawings end above y 280, so a title that starts at 330 does not touch them. A
// taller drawing would need these positions moved.
void pageCaption(cairo_t* c, const std::string& title, const std::string& subtitle) {
  text(c, title, 26, true, 330, 320, 1);
  text(c, subtitle, 15, false, 372, 320, 0.85);
}

void shoppingDrawing(cairo_t* c) {
  white(c, 0.95);
  roundedRect(c, 100, 140, 120, 120, 14);
  cairo_fill(c);
  white(c, 0.95);
  // The handle's ends lie 6 points below the bag's top edge, more than half of the 9-point stroke,
  // so the round caps fall on the body.
  cairo_move_to(c, 128, 146);
  cairo_curve_to(c, 128, 96, 192, 96, 192, 146);
  stroke(c, 9);
  cairo_set_source_rgb(c, 0.94, 0.55, 0.32);
  cairo_arc(c, 160, 200, 22, 0, 2 * M_PI);
  cairo_fill(c);
  white(c);
  // Centring over 320 points puts the sign at x 160, the centre of the orange disc.
  text(c, "￥", 26, true, 182, 320, 1);
}

void friendsDrawing(cairo_t* c) {
  // The left figure spans x 79 to 171 and the right one 149 to 241. The brighter right one comes
  // second and so lies on top where they overlap.
  for (auto [x, alpha] : {std::array<double, 2>{125, 0.7}, {195, 0.95}}) {
    white(c, alpha);
    cairo_arc(c, x, 158, 26, 0, 2 * M_PI);
    cairo_fill(c);
    cairo_move_to(c, x - 46, 272);
    cairo_curve_to(c, x - 46, 196, x + 46, 196, x + 46, 272);
    cairo_close_path(c);
    cairo_fill(c);
  }
  cairo_set_source_rgb(c, 1, 0.45, 0.55);
  // A heart of two curves mirrored about x 160, from the notch at y 128 to the tip at 146 and
  // back. To keep it even, move control points in pairs: 146 and 174, 128 and 192.
  cairo_move_to(c, 160, 128);
  cairo_curve_to(c, 146, 112, 128, 128, 160, 146);
  cairo_curve_to(c, 192, 128, 174, 112, 160, 128);
  cairo_fill(c);
}

void chatDrawing(cairo_t* c) {
  // The fainter bubble goes first because the second one overlaps it and has to appear in front.
  white(c, 0.75);
  roundedRect(c, 72, 118, 130, 82, 18);
  cairo_fill(c);
  cairo_move_to(c, 100, 196);
  cairo_line_to(c, 92, 222);
  cairo_line_to(c, 122, 198);
  cairo_fill(c);
  white(c, 0.97);
  roundedRect(c, 128, 176, 124, 78, 18);
  cairo_fill(c);
  cairo_move_to(c, 222, 250);
  cairo_line_to(c, 232, 276);
  cairo_line_to(c, 202, 252);
  cairo_fill(c);
  cairo_set_source_rgb(c, 0.16, 0.64, 0.62);
  // The middle dot is at the centre of the front bubble: 128 + 124 / 2 = 190 and 176 + 78 / 2 =
  // 215.
  for (double x : {168.0, 190.0, 212.0}) {
    cairo_arc(c, x, 215, 5, 0, 2 * M_PI);
    cairo_fill(c);
  }
}

void sproutDrawing(cairo_t* c) {
  white(c, 0.95);
  cairo_arc(c, 160, 196, 78, 0, 2 * M_PI);
  cairo_fill(c);
  cairo_set_source_rgb(c, 0.45, 0.74, 0.36);
  cairo_move_to(c, 160, 250);
  cairo_line_to(c, 160, 188);
  stroke(c, 6);
  // The leaves use the green set for the stem. Each starts and ends on the stem line at x 160, the
  // left one at y 196 and the right one 10 points higher.
  cairo_move_to(c, 160, 196);
  cairo_curve_to(c, 150, 150, 110, 150, 104, 160);
  cairo_curve_to(c, 112, 196, 148, 200, 160, 196);
  cairo_fill(c);
  cairo_move_to(c, 160, 186);
  cairo_curve_to(c, 170, 136, 214, 134, 220, 146);
  cairo_curve_to(c, 212, 186, 174, 192, 160, 186);
  cairo_fill(c);
}

// ---- logos and row icons

void logo(cairo_t* c, double size) {
  // The coordinates below are laid out for an 80-point square and multiplied by `s`. At size 70,
  // `s` is 0.875 and the corner radius 18 becomes 15.75.
  double s = size / 80;
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, size, size);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.84, 0.45, 0.96);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.62, 0.30, 0.88);
  roundedRect(c, 0, 0, size, size, 18 * s);
  cairo_set_source(c, gradient);
  cairo_fill(c);
  cairo_pattern_destroy(gradient);
  white(c);
  cairo_move_to(c, 40 * s, 64 * s);
  cairo_line_to(c, 40 * s, 38 * s);
  stroke(c, 4 * s);
  cairo_move_to(c, 40 * s, 42 * s);
  cairo_curve_to(c, 36 * s, 22 * s, 18 * s, 20 * s, 15 * s, 25 * s);
  cairo_curve_to(c, 18 * s, 42 * s, 34 * s, 44 * s, 40 * s, 42 * s);
  cairo_fill(c);
  cairo_move_to(c, 40 * s, 36 * s);
  cairo_curve_to(c, 45 * s, 14 * s, 63 * s, 12 * s, 66 * s, 18 * s);
  cairo_curve_to(c, 62 * s, 36 * s, 47 * s, 39 * s, 40 * s, 36 * s);
  cairo_fill(c);
}

// A 30-point rounded square of `colour` with a white drawing on it.
void rowIcon(cairo_t* c, Rgb colour, const std::function<void(cairo_t*)>& drawing) {
  // `drawing` starts with white as the source and the 30-point square as its space; one that needs
  // another colour sets it itself.
  rgb(c, colour);
  roundedRect(c, 0, 0, 30, 30, 7);
  cairo_fill(c);
  white(c);
  drawing(c);
}

void gear(cairo_t* c) {
  // Eight teeth, 45 degrees apart, gathered in one path and stroked together. For i = 2 the line
  // runs from (15, 22) to (15, 25.5). Its inner end lies within the disc of radius 7.5 painted
  // next, so no gap shows.
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    cairo_move_to(c, 15 + 7 * std::cos(a), 15 + 7 * std::sin(a));
    cairo_line_to(c, 15 + 10.5 * std::cos(a), 15 + 10.5 * std::sin(a));
  }
  stroke(c, 3);
  cairo_arc(c, 15, 15, 7.5, 0, 2 * M_PI);
  cairo_fill(c);
  // The middle dot passes for a hole: 0.55, 0.55, 0.6 is about 140, 140, 153, next to the 140,
  // 140, 152 that user_setup gives to rowIcon. Change both together.
  cairo_set_source_rgb(c, 0.55, 0.55, 0.6);
  cairo_arc(c, 15, 15, 3, 0, 2 * M_PI);
  cairo_fill(c);
}

void scanCorners(cairo_t* c) {
  // dx and dy point from each corner towards the inside, so one body serves all four. {23, 7, -1,
  // 1} gives the line (18, 7), (23, 7), (23, 12). Each move starts a new sub-path, and one stroke
  // after the loop paints them all.
  for (auto [x, y, dx, dy] : {std::array<double, 4>{7, 7, 1, 1}, {23, 7, -1, 1}, {7, 23, 1, -1}, {23, 23, -1, -1}}) {
    cairo_move_to(c, x + 5 * dx, y);
    cairo_line_to(c, x, y);
    cairo_line_to(c, x, y + 5 * dy);
  }
  stroke(c, 2);
  cairo_move_to(c, 6, 15);
  cairo_line_to(c, 24, 15);
  stroke(c, 1.6);
}

void envelope(cairo_t* c) {
  roundedRect(c, 6, 9, 18, 13, 2);
  stroke(c, 1.8);
  cairo_move_to(c, 7, 10.5);
  cairo_line_to(c, 15, 16.5);
  cairo_line_to(c, 23, 10.5);
  stroke(c, 1.8);
}

void headset(cairo_t* c) {
  // From pi to 2 pi the arc passes over the top, from (7, 16) through (15, 8) to (23, 16). The two
  // pads then cover its ends.
  cairo_arc(c, 15, 16, 8, M_PI, 2 * M_PI);
  stroke(c, 2);
  roundedRect(c, 5.5, 15, 4.5, 7, 1.5);
  cairo_fill(c);
  roundedRect(c, 20, 15, 4.5, 7, 1.5);
  cairo_fill(c);
}

void bubbles(cairo_t* c) {
  roundedRect(c, 5, 7, 14, 10, 4);
  cairo_fill(c);
  // The second bubble is white at three quarters; over the first one it stays fully white, so its
  // edge shows only outside the overlap.
  cairo_set_source_rgba(c, 1, 1, 1, 0.75);
  roundedRect(c, 11, 13, 14, 10, 4);
  cairo_fill(c);
}

void groupBubble(cairo_t* c) {
  roundedRect(c, 6, 7, 18, 13, 5);
  cairo_fill(c);
  cairo_move_to(c, 10, 19);
  cairo_line_to(c, 9, 24);
  cairo_line_to(c, 15, 19);
  cairo_fill(c);
  // The dots look cut out, as this is about 51, 140, 242, beside the 52, 140, 242 of the
  // contact_qq square. The two colours belong together.
  cairo_set_source_rgb(c, 0.20, 0.55, 0.95);
  for (double x : {11.0, 15.0, 19.0}) {
    cairo_arc(c, x, 13.5, 1.4, 0, 2 * M_PI);
    cairo_fill(c);
  }
}

// An 80-point pale drawing for the tab placeholders: a tab icon at 3.2 times.
void placeholder(cairo_t* c, void (*icon)(cairo_t*, bool)) {
  cairo_scale(c, 3.2, 3.2);
  // The icon goes into a group first, and then only its opacity serves as a mask for softPurple.
  // The grey the icon sets itself does not reach the picture. The scale suits the sizes: 25 x 3.2
  // = 80.
  cairo_push_group(c);
  icon(c, false);
  cairo_pattern_t* shape = cairo_pop_group(c);
  rgb(c, softPurple);
  cairo_mask(c, shape);
  // cairo_pop_group hands the pattern over to the caller, who has to release it.
  cairo_pattern_destroy(shape);
}

// Builds the whole list without drawing anything; the lambdas run later, from write(). Names
// become file names, so two entries with one name would overwrite each other's files.
std::vector<Picture> pictures() {
  std::vector<Picture> list;
  struct Tab {
    const char* name;
    void (*icon)(cairo_t*, bool);
  };
  for (Tab tab : {Tab{"tabmain", marketIcon}, Tab{"tabfind", findIcon}, Tab{"tabpeople", peopleIcon},
                  Tab{"tabmessage", messageIcon}, Tab{"tabuser", userIcon}}) {
    // Captured by value, since the lambdas run long after `tab` is gone. The plain name is the
    // selected state and "_1" the other: tabmain and tabmain_1.
    auto icon = tab.icon;
    list.push_back({tab.name, 25, 25, [icon](cairo_t* c) { icon(c, true); }});
    list.push_back({std::string(tab.name) + "_1", 25, 25, [icon](cairo_t* c) { icon(c, false); }});
  }
  list.push_back({"badge_bg", 22, 16, [](cairo_t* c) {
                    cairo_set_source_rgb(c, 0.94, 0.27, 0.23);
                    roundedRect(c, 0.5, 0.5, 21, 15, 7.5);
                    cairo_fill(c);
                  }});
  struct Page {
    const char* name;
    Rgb top, bottom;
    void (*drawing)(cairo_t*);
    const char* title;
    const char* subtitle;
  };
  for (Page page : {Page{"newHome1", {206, 110, 242}, {146, 72, 214}, shoppingDrawing, "闲置好物 随心买卖",
                         "发布宝贝，轻松成交"},
                    Page{"newHome2", {255, 150, 120}, {236, 92, 132}, friendsDrawing, "结交好友 拓展人脉",
                         "关注、粉丝，认识有趣的人"},
                    Page{"newHome3", {82, 196, 190}, {40, 140, 170}, chatDrawing, "群组畅聊 分享生活",
                         "加入群组，和大家聊起来"},
                    Page{"newHome4", {168, 214, 110}, {84, 168, 96}, sproutDrawing, "拾青禾 欢迎你",
                         "现在就开始吧"}}) {
    // Copies the whole Page into the lambda. Its text pointers stay valid because they point to
    // string literals.
    list.push_back({page.name, 320, 568, [page](cairo_t* c) {
                      pageBackground(c, page.top, page.bottom);
                      page.drawing(c);
                      pageCaption(c, page.title, page.subtitle);
                    }});
  }
  list.push_back({"pick_bg1", 300, 300, [](cairo_t* c) {
                    white(c, 0.6);
                    // The half point puts the 1-point line on whole pixels at scale 1: centred on
                    // 10.5, it covers 10 to 11.
                    cairo_rectangle(c, 10.5, 10.5, 279, 279);
                    cairo_set_line_width(c, 1);
                    cairo_stroke(c);
                    rgb(c, purple);
                    for (auto [x, y, dx, dy] : {std::array<double, 4>{10, 10, 1, 1}, {290, 10, -1, 1},
                                                {10, 290, 1, -1}, {290, 290, -1, -1}}) {
                      cairo_move_to(c, x + 24 * dx, y);
                      cairo_line_to(c, x, y);
                      cairo_line_to(c, x, y + 24 * dy);
                    }
                    cairo_set_line_width(c, 4);
                    // Square caps lengthen each 24-point arm by half the line width, 2 points.
                    cairo_set_line_cap(c, CAIRO_LINE_CAP_SQUARE);
                    cairo_stroke(c);
                  }});
  list.push_back({"line", 220, 2, [](cairo_t* c) {
                    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 220, 0);
                    // The colour is the same at all three stops and only the alpha changes, so the
                    // line fades out at both ends; at x 55 it is half opaque.
                    cairo_pattern_add_color_stop_rgba(gradient, 0, 0.77, 0.36, 0.94, 0);
                    cairo_pattern_add_color_stop_rgba(gradient, 0.5, 0.77, 0.36, 0.94, 1);
                    cairo_pattern_add_color_stop_rgba(gradient, 1, 0.77, 0.36, 0.94, 0);
                    cairo_set_source(c, gradient);
                    cairo_paint(c);
                    cairo_pattern_destroy(gradient);
                  }});
  list.push_back({"arrow_right", 8, 14, [](cairo_t* c) {
                    cairo_set_source_rgb(c, 0.78, 0.78, 0.8);
                    cairo_move_to(c, 1.5, 1.5);
                    cairo_line_to(c, 6.5, 7);
                    cairo_line_to(c, 1.5, 12.5);
                    stroke(c, 1.8);
                  }});
  list.push_back({"sendcommit", 24, 24, [](cairo_t* c) {
                    rgb(c, {200, 100, 240});
                    cairo_move_to(c, 2, 11);
                    cairo_line_to(c, 22, 3);
                    cairo_line_to(c, 16, 21);
                    cairo_line_to(c, 11, 14);
                    cairo_close_path(c);
                    cairo_fill(c);
                    white(c);
                    cairo_move_to(c, 11, 14);
                    cairo_line_to(c, 21, 4);
                    stroke(c, 1.2);
                  }});
  list.push_back({"login_logo", 80, 80, [](cairo_t* c) { logo(c, 80); }});
  list.push_back({"about_logo", 70, 70, [](cairo_t* c) { logo(c, 70); }});
  list.push_back({"placeholder_market", 80, 80, [](cairo_t* c) { placeholder(c, marketIcon); }});
  list.push_back({"placeholder_people", 80, 80, [](cairo_t* c) { placeholder(c, peopleIcon); }});
  list.push_back({"placeholder_message", 80, 80, [](cairo_t* c) { placeholder(c, messageIcon); }});
  list.push_back({"find_scan", 30, 30, [](cairo_t* c) { rowIcon(c, {197, 92, 239}, scanCorners); }});
  list.push_back({"user_setup", 30, 30, [](cairo_t* c) { rowIcon(c, {140, 140, 152}, gear); }});
  list.push_back({"contact_mail", 30, 30, [](cairo_t* c) { rowIcon(c, {64, 156, 255}, envelope); }});
  list.push_back({"contact_service", 30, 30, [](cairo_t* c) { rowIcon(c, {197, 92, 239}, headset); }});
  list.push_back({"contact_weixin", 30, 30, [](cairo_t* c) { rowIcon(c, {76, 190, 96}, bubbles); }});
  list.push_back({"contact_qq", 30, 30, [](cairo_t* c) { rowIcon(c, {52, 140, 242}, groupBubble); }});
  return list;
}

// Renders one picture at one scale and returns whether the PNG was written. A new ARGB surface is
// fully transparent, so whatever the drawing leaves out stays see-through. A 25-point icon gives
// 25 pixels at scale 1 and 50 at scale 2.
bool write(const Picture& picture, double scale, const std::filesystem::path& file) {
  int width = static_cast<int>(std::lround(picture.width * scale));
  int height = static_cast<int>(std::lround(picture.height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cairo = cairo_create(surface);
  // Must come before the drawing: it maps points to pixels, so x 12.5 lands on pixel 25 at scale
  // 2.
  cairo_scale(cairo, scale, scale);
  picture.draw(cairo);
  cairo_destroy(cairo);
  // A surface that could not be created is an object in an error state and not null, so that
  // failure also shows up in this status.
  bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace

// Draws the list into the folder from the first argument, or into the source tree's own. Each
// picture gets a plain and an "@2x" file; the first failed write ends the run with status 1, and
// files already written stay.
int main(int argc, char** argv) {
  std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(QZV_SOURCE_DIR) / "resources" / "images";
  std::filesystem::create_directories(folder);
  std::vector<Picture> list = pictures();
  for (const Picture& picture : list) {
    if (!write(picture, 1, folder / (picture.name + ".png")) ||
        !write(picture, 2, folder / (picture.name + "@2x.png"))) {
      std::fprintf(stderr, "qzv-draw-shell-images: cannot write %s\n", picture.name.c_str());
      return 1;
    }
  }
  std::printf("drew %zu pictures into %s\n", list.size(), folder.c_str());
  return 0;
}
