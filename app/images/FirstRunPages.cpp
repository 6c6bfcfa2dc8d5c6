/*
 * Builds four full-screen pictures from one table, where each row pairs two gradient colours and
 * two lines of text with the function that draws the middle. Each picture's callback paints
 * background, drawing and caption in that order, so a later layer covers an earlier one. The
 * drawings end by y = 276 and the caption starts at 330, which keeps them apart.
 */
#include "app/images/FirstRunPages.h"

#include "app/images/Palette.h"

#include <array>

namespace qzv::pictures {

namespace {

constexpr double pageWidth = 320;
constexpr double pageHeight = 568;

void pageBackground(cairo_t* c, Colour top, Colour bottom) {
  setLinearGradient(c, 0, 0, 0, pageHeight, {{0, top}, {1, bottom}});
  cairo_paint(c);
  // Soft circles of light behind the drawing.
  setColour(c, white.withAlpha(0.07));
  // The first element names std::array so that the braces after it take the same type; each triple
  // is a centre and a radius.
  for (auto [x, y, r] : {std::array<double, 3>{60, 110, 70}, {270, 200, 90}, {120, 420, 110}}) disc(c, x, y, r);
}

void pageCaption(cairo_t* c, const std::string& title, const std::string& subtitle) {
  setColour(c, white);
  centredText(c, title, 26, true, 330, pageWidth);
  setColour(c, white.withAlpha(0.85));
  centredText(c, subtitle, 15, false, 372, pageWidth);
}

void shoppingDrawing(cairo_t* c) {
  setColour(c, white.withAlpha(0.95));
  roundedRect(c, 100, 140, 120, 120, 14);
  cairo_fill(c);
  // The handle starts and ends at y = 146, 6 points below the bag's top edge at 140, so its round
  // caps lie within the body. The control points at y = 96 lift it to 146 - 0.75 * 50 = 108.5.
  cairo_move_to(c, 128, 146);
  cairo_curve_to(c, 128, 96, 192, 96, 192, 146);
  stroke(c, 9);
  setColour(c, {0.94, 0.55, 0.32});
  disc(c, 160, 200, 22);
  setColour(c, white);
  centredText(c, "￥", 26, true, 182, pageWidth);
}

void friendsDrawing(cairo_t* c) {
  // The shoulders reach 46 points to either side of x, so the two friends overlap from x = 149 to
  // 171, where the brighter one, drawn second, lies on top.
  for (auto [x, alpha] : {std::array<double, 2>{125, 0.7}, {195, 0.95}}) {
    setColour(c, white.withAlpha(alpha));
    disc(c, x, 158, 26);
    cairo_move_to(c, x - 46, 272);
    cairo_curve_to(c, x - 46, 196, x + 46, 196, x + 46, 272);
    cairo_close_path(c);
    cairo_fill(c);
  }
  setColour(c, {1, 0.45, 0.55});
  cairo_move_to(c, 160, 128);
  cairo_curve_to(c, 146, 112, 128, 128, 160, 146);
  cairo_curve_to(c, 192, 128, 174, 112, 160, 128);
  cairo_fill(c);
}

// A speech bubble with a tail of three corners.
void bubble(cairo_t* c, double x, double y, double w, double h, const std::vector<Point>& tail) {
  roundedRect(c, x, y, w, h, 18);
  cairo_fill(c);
  // cairo_fill closes the open tail itself. The tail's base must lie inside the body to leave no
  // gap: the first bubble ends at y = 118 + 82 = 200 and its tail starts at 196 and 198.
  polyline(c, tail);
  cairo_fill(c);
}

void chatDrawing(cairo_t* c) {
  setColour(c, white.withAlpha(0.75));
  bubble(c, 72, 118, 130, 82, {{100, 196}, {92, 222}, {122, 198}});
  setColour(c, white.withAlpha(0.97));
  bubble(c, 128, 176, 124, 78, {{222, 250}, {232, 276}, {202, 252}});
  setColour(c, {0.16, 0.64, 0.62});
  for (double x : {168.0, 190.0, 212.0}) disc(c, x, 215, 5);
}

void sproutDrawing(cairo_t* c) {
  setColour(c, white.withAlpha(0.95));
  disc(c, 160, 196, 78);
  setColour(c, {0.45, 0.74, 0.36});
  polyline(c, {{160, 250}, {160, 188}});
  stroke(c, 6);
  cairo_move_to(c, 160, 196);
  cairo_curve_to(c, 150, 150, 110, 150, 104, 160);
  cairo_curve_to(c, 112, 196, 148, 200, 160, 196);
  cairo_fill(c);
  cairo_move_to(c, 160, 186);
  cairo_curve_to(c, 170, 136, 214, 134, 220, 146);
  cairo_curve_to(c, 212, 186, 174, 192, 160, 186);
  cairo_fill(c);
}

struct Page {
  const char* name;
  Colour top, bottom;
  void (*drawing)(cairo_t*);
  const char* title;
  const char* subtitle;
};

const Page pages[] = {
    {"newHome1", Colour::rgb(206, 110, 242), Colour::rgb(146, 72, 214), shoppingDrawing, "闲置好物 随心买卖",
     "发布宝贝，轻松成交"},
    {"newHome2", Colour::rgb(255, 150, 120), Colour::rgb(236, 92, 132), friendsDrawing, "结交好友 拓展人脉",
     "关注、粉丝，认识有趣的人"},
    {"newHome3", Colour::rgb(82, 196, 190), Colour::rgb(40, 140, 170), chatDrawing, "群组畅聊 分享生活",
     "加入群组，和大家聊起来"},
    {"newHome4", Colour::rgb(168, 214, 110), Colour::rgb(84, 168, 96), sproutDrawing, "拾青禾 欢迎你",
     "现在就开始吧"},
};

}  // namespace

Pictures firstRunPages() {
  Pictures list;
  for (const Page& page : pages) {
    // The reference stays valid because the table has static storage and outlives the list; with a
    // local table the callback would be left dangling.
    list.push_back({page.name, pageWidth, pageHeight, [&page](cairo_t* c) {
                      pageBackground(c, page.top, page.bottom);
                      page.drawing(c);
                      pageCaption(c, page.title, page.subtitle);
                    }});
  }
  return list;
}

}  // namespace qzv::pictures
