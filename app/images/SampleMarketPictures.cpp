/*
 * Builds a list of named pictures whose drawing is deferred: an entry holds a lambda that runs
 * when the picture is rendered. The helpers paint back to front, later shapes covering earlier
 * ones, so the order of their statements is part of the image. The product drawings share one
 * signature and one 300-point grid, which lets the same function serve a product photo over a
 * studio background and, scaled down, a banner. Their colours come from a table of colourways.
 * Drawings share nothing but constants, so the list can be rendered in any order.
 */
#include "app/images/SampleMarketPictures.h"

#include "app/images/Palette.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

namespace qzv::pictures {

namespace {

// Side of a product photo in points. The object drawings use fixed coordinates on this grid, so
// changing the number alone resizes the canvas but not what stands on it.
constexpr double photo = 300;

// The colours that vary between two shots of one product. `background` also serves inside some
// objects, such as the phone's screen and the ticket's notches.
struct Colourway {
  Colour background;
  Colour object;
  Colour accent;
};

// The position matters: entry 0 becomes the file suffix "_1" and entry 1 "_2", and the posters
// pick their colours by index.
constexpr std::array<Colourway, 2> colourways = {{
    {Colour::rgb(246, 236, 228), Colour::rgb(196, 112, 78), Colour::rgb(92, 60, 48)},
    {Colour::rgb(228, 238, 246), Colour::rgb(72, 110, 168), Colour::rgb(238, 196, 92)},
}};

// A studio background: a soft vertical gradient, a floor and a shadow.
void studio(cairo_t* c, const Colourway& way) {
  setLinearGradient(c, 0, 0, 0, photo, {{0, way.background}, {1, way.background.withAlpha(0.75)}});
  cairo_paint(c);
  setColour(c, white.withAlpha(0.35));
  cairo_rectangle(c, 0, 220, photo, 80);
  cairo_fill(c);
  setColour(c, Colour::rgb(0, 0, 0, 0.10));
  // Squashing y to 0.16 turns the disc of radius 100 into an ellipse 200 wide and 32 high, lying
  // from y 222 to 254. The restore is needed so that the object drawn next is not flattened too.
  cairo_save(c);
  cairo_translate(c, 150, 238);
  cairo_scale(c, 1, 0.16);
  disc(c, 0, 0, 100);
  cairo_restore(c);
}

void handbag(cairo_t* c, const Colourway& w) {
  // The handle goes first: its ends at y 120 disappear behind the body, whose top edge is at y
  // 115.
  setColour(c, w.accent);
  cairo_move_to(c, 110, 120);
  cairo_curve_to(c, 110, 60, 190, 60, 190, 120);
  stroke(c, 9);
  setLinearGradient(c, 0, 110, 0, 240, {{0, w.object}, {1, w.object.withAlpha(0.8)}});
  polygon(c, {{80, 115}, {220, 115}, {238, 238}, {62, 238}});
  cairo_fill(c);
  setColour(c, w.accent);
  roundedRect(c, 136, 140, 28, 18, 4);
  cairo_fill(c);
}

void sneaker(cairo_t* c, const Colourway& w) {
  setColour(c, w.object);
  cairo_move_to(c, 60, 200);
  cairo_curve_to(c, 62, 150, 100, 130, 130, 128);
  cairo_line_to(c, 160, 160);
  cairo_curve_to(c, 200, 170, 240, 180, 246, 206);
  cairo_line_to(c, 246, 220);
  cairo_line_to(c, 60, 220);
  cairo_close_path(c);
  cairo_fill(c);
  setColour(c, white);
  // The sole spans y 214 to 228 and so covers the flat lower edge of the upper at y 220.
  roundedRect(c, 56, 214, 194, 14, 7);
  cairo_fill(c);
  setColour(c, w.accent);
  // Each lace sits 10 to the right of and 8 below the one before: the third runs from (148, 156)
  // to (162, 150).
  for (int i = 0; i < 3; ++i) {
    polyline(c, {{128.0 + i * 10, 140.0 + i * 8}, {142.0 + i * 10, 134.0 + i * 8}});
    stroke(c, 3);
  }
}

void dress(cairo_t* c, const Colourway& w) {
  setColour(c, w.object);
  // The straps reach down to y 86, just past the bodice's top edge at 84, so that no gap shows
  // between them.
  polyline(c, {{130, 52}, {136, 86}});
  stroke(c, 4);
  polyline(c, {{170, 52}, {164, 86}});
  stroke(c, 4);
  polygon(c, {{132, 84}, {168, 84}, {176, 128}, {124, 128}});
  cairo_fill(c);
  cairo_move_to(c, 126, 130);
  cairo_curve_to(c, 110, 170, 90, 210, 74, 236);
  cairo_curve_to(c, 120, 246, 180, 246, 226, 236);
  cairo_curve_to(c, 210, 210, 190, 170, 174, 130);
  cairo_close_path(c);
  cairo_fill(c);
  setColour(c, w.accent);
  // The belt covers y 124 to 133 and hides the seam between the bodice, ending at 128, and the
  // skirt, starting at 130.
  roundedRect(c, 122, 124, 56, 9, 4);
  cairo_fill(c);
  setColour(c, white.withAlpha(0.55));
  // The first entry spells out the element type for the whole list; the plain pairs after it rely
  // on that.
  for (auto [x, y] : {std::array<double, 2>{120, 170}, {150, 160}, {180, 172}, {104, 210}, {136, 200}, {166, 206},
                      {196, 212}})
    disc(c, x, y, 4.5);
}

void phone(cairo_t* c, const Colourway& w) {
  setColour(c, w.accent);
  roundedRect(c, 100, 44, 100, 196, 18);
  cairo_fill(c);
  setLinearGradient(c, 108, 60, 192, 220, {{0, w.object}, {1, w.background}});
  roundedRect(c, 107, 58, 86, 164, 6);
  cairo_fill(c);
  setColour(c, white.withAlpha(0.7));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col) {
      // Icons of 16 points on steps of 26 and 30: the last one starts at (168, 162) and ends at
      // (184, 178), inside the screen's right edge at 193.
      roundedRect(c, 116 + col * 26, 72 + row * 30, 16, 16, 4);
      cairo_fill(c);
    }
}

void headphones(cairo_t* c, const Colourway& w) {
  setColour(c, w.accent);
  // Cairo's y axis points down, so the angles from π to 2π run over the top. The band ends at x 76
  // and 224, y 150, where the ear cups painted afterwards cover it.
  cairo_arc(c, 150, 150, 74, M_PI, 2 * M_PI);
  stroke(c, 12);
  setColour(c, w.object);
  roundedRect(c, 62, 140, 38, 72, 16);
  cairo_fill(c);
  roundedRect(c, 200, 140, 38, 72, 16);
  cairo_fill(c);
}

void camera(cairo_t* c, const Colourway& w) {
  setColour(c, w.accent);
  roundedRect(c, 60, 96, 180, 120, 16);
  cairo_fill(c);
  roundedRect(c, 90, 80, 50, 24, 6);
  cairo_fill(c);
  setColour(c, w.object);
  // The lens is a stack of discs, largest first; the glint sits 10 points up and left of their
  // centre.
  disc(c, 150, 156, 44);
  setColour(c, Colour::rgb(30, 30, 36));
  disc(c, 150, 156, 30);
  setColour(c, white.withAlpha(0.6));
  disc(c, 140, 146, 8);
}

void watch(cairo_t* c, const Colourway& w) {
  setColour(c, w.accent);
  // The strap is one long piece, and the case painted over it hides the middle. The white dial
  // leaves a rim of 56 - 46 = 10 points.
  roundedRect(c, 128, 44, 44, 212, 14);
  cairo_fill(c);
  setColour(c, w.object);
  disc(c, 150, 150, 56);
  setColour(c, white);
  disc(c, 150, 150, 46);
  setColour(c, Colour::rgb(40, 40, 40));
  polyline(c, {{150, 150}, {150, 118}});
  stroke(c, 4);
  polyline(c, {{150, 150}, {172, 160}});
  stroke(c, 3);
}

void lipstick(cairo_t* c, const Colourway& w) {
  setColour(c, w.accent);
  roundedRect(c, 120, 140, 60, 100, 6);
  cairo_fill(c);
  // A fixed gold, the same in both colourways. The collar ends at y 142, two points into the tube,
  // so the joint stays closed.
  setColour(c, Colour::rgb(212, 180, 96));
  cairo_rectangle(c, 126, 118, 48, 24);
  cairo_fill(c);
  setColour(c, w.object);
  polygon(c, {{132, 118}, {132, 72}, {168, 56}, {168, 118}});
  cairo_fill(c);
}

void perfume(cairo_t* c, const Colourway& w) {
  setLinearGradient(c, 90, 110, 210, 240, {{0, w.object.withAlpha(0.7)}, {1, w.object}});
  roundedRect(c, 86, 110, 128, 128, 26);
  cairo_fill(c);
  setColour(c, w.accent);
  roundedRect(c, 130, 76, 40, 36, 6);
  cairo_fill(c);
  setColour(c, white.withAlpha(0.55));
  // Radius 12 is half the width of 24, which makes the highlight a strip with round ends.
  roundedRect(c, 102, 126, 24, 80, 12);
  cairo_fill(c);
}

void mug(cairo_t* c, const Colourway& w) {
  setColour(c, w.object);
  // The handle is a full ring. The body, painted over it up to x 212, leaves only the right part
  // in view.
  circle(c, 214, 160, 28);
  stroke(c, 12);
  roundedRect(c, 84, 100, 128, 136, 18);
  cairo_fill(c);
  setColour(c, white.withAlpha(0.6));
  for (double x : {118.0, 150.0, 182.0}) {
    cairo_move_to(c, x, 88);
    // Control points on opposite sides bend the steam into an S: the first wisp leaves x 118,
    // leans to 108, then to 128, and ends at 118 again.
    cairo_curve_to(c, x - 10, 72, x + 10, 62, x, 44);
    stroke(c, 4);
  }
}

void plant(cairo_t* c, const Colourway& w) {
  setColour(c, Colour::rgb(84, 160, 96));
  for (auto [dx, top] : {std::array<double, 2>{-46, 90}, {0, 60}, {46, 90}}) {
    cairo_move_to(c, 150, 170);
    cairo_curve_to(c, 150 + dx * 1.6, 150, 150 + dx, top, 150 + dx * 0.4, top - 10);
    cairo_curve_to(c, 150 + dx * 0.2, top + 40, 150, 150, 150, 170);
    cairo_fill(c);
  }
  // The pot comes after the leaves, so that its rim at y 166 hides their roots at y 170.
  setColour(c, w.object);
  polygon(c, {{100, 166}, {200, 166}, {186, 240}, {114, 240}});
  cairo_fill(c);
}

void ticket(cairo_t* c, const Colourway& w) {
  setLinearGradient(c, 50, 100, 250, 200, {{0, w.object}, {1, w.accent}});
  roundedRect(c, 46, 96, 208, 116, 14);
  cairo_fill(c);
  // The notches are painted, not cut out: they pass for holes because the studio behind uses the
  // same colourway. They sit at the ticket's ends, x 46 and 46 + 208 = 254, halfway down at 96 +
  // 58 = 154.
  setColour(c, w.background);
  disc(c, 46, 154, 14);
  disc(c, 254, 154, 14);
  setColour(c, white);
  centredText(c, "VIP", 34, true, 128, photo);
}

// A banner poster: a gradient, soft circles, a title and a line under it.
void poster(cairo_t* c, Colour from, Colour to, const std::string& title, const std::string& line,
            const std::function<void(cairo_t*, const Colourway&)>& object, const Colourway& way) {
  setLinearGradient(c, 0, 0, 320, 150, {{0, from}, {1, to}});
  cairo_paint(c);
  setColour(c, white.withAlpha(0.12));
  disc(c, 40, 20, 60);
  disc(c, 280, 140, 80);
  // The 300-point object shrinks to 300 × 0.42 = 126 points and stands at the right, from y 14 to
  // 140 of the 150. No studio is drawn, so the poster's gradient shows around it.
  cairo_save(c);
  cairo_translate(c, 196, 14);
  cairo_scale(c, 0.42, 0.42);
  object(c, way);
  cairo_restore(c);
  setColour(c, white);
  cairo_save(c);
  cairo_translate(c, 22, 0);
  centredText(c, title, 24, true, 38, 170);
  setColour(c, white.withAlpha(0.9));
  centredText(c, line, 12, false, 78, 170);
  setColour(c, white);
  roundedRect(c, 50, 102, 114, 26, 13);
  cairo_fill(c);
  setColour(c, from);
  // The width 214 puts the text's centre at 107, the middle of the button: 50 + 114 / 2. Move or
  // widen the button and this number must follow.
  centredText(c, "立即抢购", 13, true, 107, 214);
  cairo_restore(c);
}

void header(cairo_t* c, Colour tint, const std::string& title) {
  setLinearGradient(c, 0, 0, 320, 0, {{0, tint.withAlpha(0.18)}, {1, white}});
  cairo_paint(c);
  setColour(c, tint);
  roundedRect(c, 12, 11, 4, 14, 2);
  cairo_fill(c);
  cairo_save(c);
  // Left-aligned after the mark: centred in the width of its four characters.
  cairo_translate(c, 22, 0);
  centredText(c, title, 14, true, 9, 58);
  cairo_restore(c);
  setColour(c, Colour::rgb(150, 150, 150));
  cairo_save(c);
  // The right-hand text is centred in the last 100 points of the 320-point strip.
  cairo_translate(c, 220, 0);
  centredText(c, "查看全部 ›", 11, false, 11, 100);
  cairo_restore(c);
}

void avatar(cairo_t* c, Colour background, Colour hair, bool longHair) {
  setColour(c, background);
  cairo_paint(c);
  setColour(c, hair);
  // Long hair has to come before the face and shoulders, which then cover its middle and leave it
  // showing at the sides.
  if (longHair) {
    roundedRect(c, 24, 30, 52, 70, 24);
    cairo_fill(c);
  }
  setColour(c, Colour::rgb(250, 218, 190));
  disc(c, 50, 46, 20);
  cairo_move_to(c, 14, 100);
  cairo_curve_to(c, 14, 70, 86, 70, 86, 100);
  cairo_close_path(c);
  setColour(c, white.withAlpha(0.9));
  cairo_fill(c);
  setColour(c, hair);
  // The top hair is the upper half of a disc, from y 16 to 37. It comes last to cover the top of
  // the face, which starts at y 26.
  cairo_arc(c, 50, 37, 21, M_PI, 2 * M_PI);
  cairo_fill(c);
}

void groupPicture(cairo_t* c, Colour from, Colour to, const std::string& mark) {
  setLinearGradient(c, 0, 0, 100, 100, {{0, from}, {1, to}});
  cairo_paint(c);
  setColour(c, white);
  centredText(c, mark, 40, true, 24, 100);
}

void genderMark(cairo_t* c, bool man) {
  setColour(c, man ? Colour::rgb(86, 160, 240) : Colour::rgb(245, 110, 160));
  disc(c, 6.5, 6.5, 6.5);
  setColour(c, white);
  // The man's ring sits lower and to the left, leaving the upper right corner for the stroke that
  // ends at (10, 3). The woman's ring sits higher, and its stem starts at the ring's lower edge:
  // 5.5 + 2.6 = 8.1.
  circle(c, man ? 5.5 : 6.5, man ? 7.5 : 5.5, 2.6);
  stroke(c, 1.2);
  if (man) {
    polyline(c, {{7.5, 5.5}, {10, 3}});
    stroke(c, 1.2);
  } else {
    polyline(c, {{6.5, 8.1}, {6.5, 11}});
    stroke(c, 1.2);
  }
}

using Drawing = void (*)(cairo_t*, const Colourway&);

}  // namespace

Pictures sampleMarketPictures() {
  Pictures all;
  const std::array<std::pair<const char*, Drawing>, 12> objects = {{{"bag", handbag},
                                                                    {"sneaker", sneaker},
                                                                    {"dress", dress},
                                                                    {"phone", phone},
                                                                    {"headphones", headphones},
                                                                    {"camera", camera},
                                                                    {"watch", watch},
                                                                    {"lipstick", lipstick},
                                                                    {"perfume", perfume},
                                                                    {"mug", mug},
                                                                    {"plant", plant},
                                                                    {"ticket", ticket}}};
  // Twelve objects in two colourways give 24 photos, from "product_bag_1" to "product_ticket_2".
  // The lambda copies the function pointer and the index, because it runs after this loop and its
  // table are gone.
  for (const auto& [name, draw] : objects)
    for (std::size_t way = 0; way < colourways.size(); ++way)
      all.push_back({std::string("product_") + name + "_" + std::to_string(way + 1), photo, photo,
                     [draw = draw, way](cairo_t* c) {
                       // The studio paints the whole surface, so it must come before the object.
                       studio(c, colourways[way]);
                       draw(c, colourways[way]);
                     }});
  all.push_back({"poster_spring", 320, 150, [](cairo_t* c) {
                   // The object is handed over as a plain function, so a poster can show any
                   // drawing with the product signature.
                   poster(c, Colour::rgb(214, 96, 160), Colour::rgb(250, 150, 120), "春装上新", "小青的衣橱 · 满199减50",
                          dress, colourways[0]);
                 }});
  all.push_back({"poster_digital", 320, 150, [](cairo_t* c) {
                   poster(c, Colour::rgb(70, 96, 200), Colour::rgb(120, 190, 240), "数码焕新季", "阿杰数码 · 以旧换新",
                          headphones, colourways[1]);
                 }});
  all.push_back({"poster_home", 320, 150, [](cairo_t* c) {
                   poster(c, Colour::rgb(76, 160, 120), Colour::rgb(190, 220, 120), "好物慢生活", "木子家居 · 全场包邮",
                          plant, colourways[0]);
                 }});
  all.push_back({"header_groups", 320, 36, [](cairo_t* c) { header(c, purple, "热门群组"); }});
  all.push_back({"header_members", 320, 36, [](cairo_t* c) { header(c, Colour::rgb(245, 110, 160), "推荐达人"); }});
  all.push_back({"group_camera", 100, 100, [](cairo_t* c) {
                   groupPicture(c, Colour::rgb(90, 110, 220), Colour::rgb(150, 90, 220), "摄");
                 }});
  all.push_back({"group_pets", 100, 100, [](cairo_t* c) {
                   groupPicture(c, Colour::rgb(250, 160, 80), Colour::rgb(240, 100, 120), "宠");
                 }});
  const std::array<std::tuple<const char*, Colour, Colour, const char*>, 6> groupMarks = {{
      {"group_books", Colour::rgb(70, 150, 130), Colour::rgb(120, 200, 160), "书"},
      {"group_hike", Colour::rgb(60, 140, 90), Colour::rgb(150, 200, 90), "山"},
      {"group_food", Colour::rgb(240, 120, 70), Colour::rgb(250, 190, 90), "食"},
      {"group_music", Colour::rgb(200, 80, 160), Colour::rgb(120, 90, 220), "乐"},
      {"group_craft", Colour::rgb(180, 120, 80), Colour::rgb(230, 170, 110), "艺"},
      {"group_run", Colour::rgb(40, 150, 220), Colour::rgb(90, 200, 230), "跑"},
  }};
  // The colours and the mark are captured by value; the table is local and does not outlive this
  // call.
  for (const auto& [name, from, to, mark] : groupMarks)
    all.push_back({name, 100, 100, [from, to, mark](cairo_t* c) { groupPicture(c, from, to, mark); }});
  // The flag at the end of an entry asks for long hair.
  const std::array<std::tuple<const char*, Colour, Colour, bool>, 4> faces = {{
      {"avatar_qing", Colour::rgb(252, 214, 226), Colour::rgb(60, 40, 36), true},
      {"avatar_jie", Colour::rgb(206, 226, 250), Colour::rgb(36, 36, 40), false},
      {"avatar_muzi", Colour::rgb(214, 240, 214), Colour::rgb(96, 60, 40), true},
      {"avatar_hao", Colour::rgb(250, 236, 200), Colour::rgb(50, 40, 30), false},
  }};
  for (const auto& [name, background, hair, longHair] : faces)
    all.push_back({name, 100, 100, [background = background, hair = hair, longHair = longHair](cairo_t* c) {
                     avatar(c, background, hair, longHair);
                   }});
  all.push_back({"gender_man", 13, 13, [](cairo_t* c) { genderMark(c, true); }});
  all.push_back({"gender_woman", 13, 13, [](cairo_t* c) { genderMark(c, false); }});
  return all;
}

Pictures sampleGenderPictures() {
  return {{"man", 10, 10, [](cairo_t* c) { genderMark(c, true); }},
          {"woman", 10, 10, [](cairo_t* c) { genderMark(c, false); }}};
}

}  // namespace qzv::pictures
