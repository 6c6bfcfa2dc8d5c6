/*
 * Turns a CSS property and its value into a function that changes a view. The public entry looks
 * the property up in a fixed table and calls that property's compiler, which parses and checks the
 * value at once and captures the result. Bad input is therefore thrown as a CssError during
 * compilation, and the returned change does no parsing. Changes write to the view's box, its style
 * or its own setters, and properties that share a target override each other in the order they are
 * applied.
 */
#include "platform/ui/layout/StyleProperties.h"

#include "platform/ui/layout/StyleValues.h"
#include "platform/ui/layout/TemplateError.h"
#include "platform/ui/view/View.h"

#include <map>
#include <string>

namespace qzv {

namespace {

using Change = StyleProperties::Change;
using Compiler = Change (*)(std::string_view value);

// Common exit for values a compiler cannot use; compile adds the property name on the way out. It
// is noreturn, so code after a failed check can rely on the value being present.
[[noreturn]] void reject(std::string_view what, std::string_view value) {
  throw CssError(0, "bad " + std::string(what) + " \"" + std::string(value) + "\"");
}

// Maps a keyword to its enum or bool, or throws with `what` as the label. E must be given
// explicitly, because the compiler cannot deduce it from nested braces.
template <class E>
E choiceOf(std::string_view value, std::string_view what, std::initializer_list<std::pair<std::string_view, E>> choices) {
  std::optional<E> chosen = StyleValues::choice(value, choices);
  if (!chosen) reject(what, value);
  return *chosen;
}

// "auto" is not a failure: it yields an unset Length, which callers either store as it is or
// refuse by looking at the unit.
Length lengthOf(std::string_view value) {
  std::optional<Length> length = StyleValues::length(value);
  if (!length) reject("length", value);
  return *length;
}

Color colorOf(std::string_view value) {
  std::optional<Color> color = StyleValues::color(value);
  if (!color) reject("colour", value);
  return *color;
}

// Giving a box property to a view placed by hand places it absolutely.
BoxStyle& boxOf(View& view) {
  // Only the manual placement is replaced, so a placement chosen by the position property
  // survives. With "position: relative; left: 5px" the view stays in the flow, and with the two
  // swapped it ends there as well, because position assigns the placement outright.
  BoxStyle& box = view.mutableBox();
  if (box.placement == Placement::manual) box.placement = Placement::absolute;
  return box;
}

// One body serves six properties: the template argument is a pointer to the BoxStyle member to
// write, so each instantiation is a plain function that fits the table. "width: auto" stores an
// unset length, which undoes an earlier width but still goes through boxOf.
template <Length BoxStyle::*member>
Change boxLength(std::string_view value) {
  Length length = lengthOf(value);
  return [length](View& view) { boxOf(view).*member = length; };
}

// Writes one side and leaves the other three, so "margin: 10px; margin-left: 0" keeps 10 on three
// sides. In the opposite order the shorthand overwrites the side.
template <Length BoxEdges::*side>
Change marginSide(std::string_view value) {
  Length length = lengthOf(value);
  return [length](View& view) { boxOf(view).margin.*side = length; };
}

// Uses mutableBox directly rather than boxOf: padding alone must not turn a view placed by hand
// into an absolutely placed one.
template <Length BoxEdges::*side>
Change paddingSide(std::string_view value) {
  Length length = lengthOf(value);
  return [length](View& view) { view.mutableBox().padding.*side = length; };
}

// CSS order: 1 value all sides; 2 vertical horizontal; 3 top horizontal bottom; 4 top right bottom left.
BoxEdges edgesOf(std::string_view value) {
  // Words are split outside parentheses, and each must be a valid length. One bad word refuses the
  // whole value, with an error that quotes that word.
  std::vector<std::string> words = StyleValues::words(value);
  if (words.empty() || words.size() > 4) reject("edges", value);
  std::vector<Length> l;
  for (const auto& word : words) l.push_back(lengthOf(word));
  // BoxEdges is ordered top, left, bottom, right, while CSS goes clockwise from the top, so the
  // indexes are rearranged. "1px 2px 3px 4px" gives top 1, left 4, bottom 3, right 2; "10px 20px"
  // gives 10 above and below and 20 at the sides; "1px 2px 3px" uses 2 for both left and right.
  switch (l.size()) {
    case 1: return {l[0], l[0], l[0], l[0]};
    case 2: return {l[0], l[1], l[0], l[1]};
    case 3: return {l[0], l[1], l[2], l[1]};
    default: return {l[0], l[3], l[2], l[1]};
  }
}

// Replaces all four sides together, including any set earlier by a single-side property, and like
// them makes a manual view absolute.
Change margin(std::string_view value) {
  BoxEdges edges = edgesOf(value);
  return [edges](View& view) { boxOf(view).margin = edges; };
}

// The shorthand also leaves the placement alone, in line with the single-side paddings.
Change padding(std::string_view value) {
  BoxEdges edges = edgesOf(value);
  return [edges](View& view) { view.mutableBox().padding = edges; };
}

// Four CSS words map to two placements: fixed behaves as absolute, and static as relative. The
// assignment is unconditional, so it also moves a manual view to the chosen placement.
Change position(std::string_view value) {
  Placement placement = choiceOf<Placement>(value, "position",
                                            {{"absolute", Placement::absolute}, {"fixed", Placement::absolute},
                                             {"relative", Placement::flow}, {"static", Placement::flow}});
  return [placement](View& view) { view.mutableBox().placement = placement; };
}

// Serves both "flow" and "flex-direction". It sets only the direction of this view's box and does
// not change the view's own placement.
Change flow(std::string_view value) {
  FlowDirection direction =
      choiceOf<FlowDirection>(value, "flow", {{"row", FlowDirection::row}, {"column", FlowDirection::column}});
  return [direction](View& view) { view.mutableBox().flow = direction; };
}

Change textColor(std::string_view value) {
  Color color = colorOf(value);
  return [color](View& view) { view.mutableStyle().textColor = color; };
}

Change backgroundColor(std::string_view value) {
  Color color = colorOf(value);
  return [color](View& view) { view.mutableStyle().backgroundColor = color; };
}

// "none" passes as a default ImageRef, so a later rule can replace a picture set by an earlier
// one. Text that StyleValues::image cannot read throws.
ImageRef imageOf(std::string_view value) {
  std::optional<ImageRef> image = StyleValues::image(value);
  if (!image) reject("image", value);
  return *image;
}

Change backgroundImage(std::string_view value) {
  ImageRef image = imageOf(value);
  return [image](View& view) { view.mutableStyle().backgroundImage = image; };
}

// "repeat" tiles the background picture as a pattern; "no-repeat" (or
// "stretch") stretches it over the view, the default.
Change backgroundRepeat(std::string_view value) {
  BackgroundFill fill = choiceOf<BackgroundFill>(
      value, "background repeat",
      {{"repeat", BackgroundFill::tile}, {"no-repeat", BackgroundFill::stretch}, {"stretch", BackgroundFill::stretch}});
  return [fill](View& view) { view.mutableStyle().backgroundFill = fill; };
}

// Goes through the view's setImage instead of the style, unlike the background picture, so what it
// does is up to the view.
Change image(std::string_view value) {
  ImageRef image = imageOf(value);
  return [image](View& view) { view.setImage(image); };
}

// Reads the left cap, then the top cap; a single value serves for both. "12px 8px" gives left 12
// and top 8, and "12px" gives 12 and 12. Percentages and "auto" are refused because the caps are
// stored as bare numbers, with no reference size to resolve against.
StretchCaps capsOf(std::string_view value) {
  std::vector<std::string> words = StyleValues::words(value);
  if (words.empty() || words.size() > 2) reject("stretch caps", value);
  Length left = lengthOf(words[0]);
  Length top = lengthOf(words.size() == 2 ? words[1] : words[0]);
  if (left.unit() != Length::Unit::points || top.unit() != Length::Unit::points) reject("stretch caps", value);
  return {left.value(), top.value()};
}

Change imageCaps(std::string_view value) {
  StretchCaps caps = capsOf(value);
  return [caps](View& view) { view.mutableStyle().imageCaps = caps; };
}

Change backgroundCaps(std::string_view value) {
  StretchCaps caps = capsOf(value);
  return [caps](View& view) { view.mutableStyle().backgroundCaps = caps; };
}

// Several words lead to the same mode, so "fit" and "aspect-fit" are interchangeable, as are
// "stretch" and "scale".
Change imageMode(std::string_view value) {
  ContentMode mode = choiceOf<ContentMode>(value, "image mode",
                                           {{"fit", ContentMode::aspectFit},
                                            {"aspect-fit", ContentMode::aspectFit},
                                            {"fill", ContentMode::aspectFill},
                                            {"aspect-fill", ContentMode::aspectFill},
                                            {"stretch", ContentMode::scaleToFill},
                                            {"scale", ContentMode::scaleToFill},
                                            {"center", ContentMode::center}});
  return [mode](View& view) { view.mutableStyle().contentMode = mode; };
}

// For measures that must be absolute: a percentage, "auto" or a negative number is refused under
// the label in `what`. Zero passes, so a caller that needs a positive value must check for it, as
// fontSize does.
Points pointsOf(std::string_view value, std::string_view what) {
  Length length = lengthOf(value);
  if (length.unit() != Length::Unit::points || length.value() < 0) reject(what, value);
  return length.value();
}

// Parses the shorthand word by word in any order, remembering only the parts that were written.
// "1px solid #ccc" gives width 1 and a grey of 204 in each channel, and a later word of the same
// sort replaces an earlier one.
Change border(std::string_view value) {
  std::optional<Points> width;
  std::optional<Color> color;
  // Splitting by words keeps "rgba(0, 0, 0, 0.5)" in one piece, so a colour with spaces inside its
  // brackets still works here.
  for (const std::string& word : StyleValues::words(value)) {
    std::string lower = StyleValues::lower(word);
    // The order of the tests matters. "none" means width 0, and line styles are accepted without
    // effect. A length is tried before a colour, and "auto", which parses as an unset length,
    // falls through to the colour test and is refused there.
    if (lower == "none") width = 0;
    else if (lower == "solid" || lower == "dashed" || lower == "dotted") continue;
    else if (std::optional<Length> length = StyleValues::length(word); length && length->isSet())
      width = pointsOf(word, "border width");
    else if (std::optional<Color> c = StyleValues::color(word)) color = c;
    else reject("border", value);
  }
  // A value made only of line styles, such as "solid", or of nothing at all has nothing to apply
  // and is refused.
  if (!width && !color) reject("border", value);
  // A part that was not written keeps its present value, so "border: 2px" leaves the colour as an
  // earlier rule set it.
  return [width, color](View& view) {
    if (width) view.mutableStyle().borderWidth = *width;
    if (color) view.mutableStyle().borderColor = *color;
  };
}

Change borderWidth(std::string_view value) {
  Points width = pointsOf(value, "border width");
  return [width](View& view) { view.mutableStyle().borderWidth = width; };
}

Change borderColor(std::string_view value) {
  Color color = colorOf(value);
  return [color](View& view) { view.mutableStyle().borderColor = color; };
}

Change borderRadius(std::string_view value) {
  Points radius = pointsOf(value, "corner radius");
  return [radius](View& view) { view.mutableStyle().cornerRadius = radius; };
}

// Both ends, 0 and 1, are allowed. The value is a plain number, so "50%" is refused and must be
// written as 0.5.
Change opacity(std::string_view value) {
  std::optional<double> number = StyleValues::number(value);
  if (!number || *number < 0 || *number > 1) reject("opacity", value);
  double alpha = *number;
  return [alpha](View& view) { view.setAlpha(alpha); };
}

Change overflow(std::string_view value) {
  bool clips = choiceOf<bool>(value, "overflow", {{"hidden", true}, {"visible", false}});
  return [clips](View& view) { view.mutableStyle().clipsToBounds = clips; };
}

// Only "none" hides; the other words all mean shown and do not affect the layout direction.
// Display, visibility and hidden all call setHidden, so the last one applied decides: "display:
// none; visibility: visible" leaves the view shown.
Change display(std::string_view value) {
  bool hidden = choiceOf<bool>(
      value, "display", {{"none", true}, {"block", false}, {"flex", false}, {"inline", false}, {"inline-block", false}});
  return [hidden](View& view) { view.setHidden(hidden); };
}

Change visibility(std::string_view value) {
  bool hidden = choiceOf<bool>(value, "visibility", {{"hidden", true}, {"visible", false}});
  return [hidden](View& view) { view.setHidden(hidden); };
}

// Takes flag words where visibility takes CSS ones: "hidden: yes" has the same effect as
// "visibility: hidden".
Change hidden(std::string_view value) {
  std::optional<bool> flag = StyleValues::flag(value);
  if (!flag) reject("flag", value);
  bool hidden = *flag;
  return [hidden](View& view) { view.setHidden(hidden); };
}

// One pair of matching quotes is removed, and blanks inside it are kept. Empty text is valid and
// clears what was there.
Change text(std::string_view value) {
  std::string content = StyleValues::unquoted(value);
  return [content](View& view) { view.setText(content); };
}

Change fontSize(std::string_view value) {
  Points size = pointsOf(value, "font size");
  // pointsOf lets zero through, which is no usable font size, so it is refused here.
  if (size <= 0) reject("font size", value);
  return [size](View& view) { view.mutableStyle().font.size = size; };
}

// The whole value is taken as one family name, with spaces and without quotes, and is not split at
// commas. An empty name is refused.
Change fontFamily(std::string_view value) {
  std::string family = StyleValues::unquoted(value);
  if (family.empty()) reject("font family", value);
  return [family](View& view) { view.mutableStyle().font.family = family; };
}

// The font knows only bold or not, so the CSS scale is cut at 600: "500" gives regular and "600"
// bold. Numbers outside 100 to 900 and unknown words are refused. Every path that goes on sets
// bold, since reject does not return.
Change fontWeight(std::string_view value) {
  std::string word = StyleValues::lower(StyleValues::trimmed(value));
  bool bold;
  if (word == "bold" || word == "bolder") bold = true;
  else if (word == "normal" || word == "lighter") bold = false;
  else if (std::optional<int> weight = StyleValues::integer(word); weight && *weight >= 100 && *weight <= 900)
    bold = *weight >= 600;
  else reject("font weight", value);
  return [bold](View& view) { view.mutableStyle().font.bold = bold; };
}

Change textAlign(std::string_view value) {
  TextAlignment alignment = choiceOf<TextAlignment>(
      value, "text alignment",
      {{"left", TextAlignment::left}, {"center", TextAlignment::center}, {"right", TextAlignment::right}});
  return [alignment](View& view) { view.mutableStyle().textAlignment = alignment; };
}

Change lineBreak(std::string_view value) {
  LineBreak mode = choiceOf<LineBreak>(value, "line break",
                                       {{"word", LineBreak::byWord},
                                        {"word-wrap", LineBreak::byWord},
                                        {"char", LineBreak::byChar},
                                        {"char-wrap", LineBreak::byChar},
                                        {"clip", LineBreak::clip},
                                        {"tail", LineBreak::truncateTail},
                                        {"truncate-tail", LineBreak::truncateTail},
                                        {"ellipsis", LineBreak::truncateTail}});
  return [mode](View& view) { view.mutableStyle().lineBreak = mode; };
}

Change lineHeight(std::string_view value) {
  Points height = pointsOf(value, "line height");
  return [height](View& view) { view.mutableStyle().lineHeight = height; };
}

// Accepts whole numbers from 0 up; "2.5" and "-1" are refused. Zero is passed on to the style
// unchanged.
Change lines(std::string_view value) {
  std::optional<int> count = StyleValues::integer(value);
  if (!count || *count < 0) reject("line count", value);
  int lines = *count;
  return [lines](View& view) { view.mutableStyle().numberOfLines = lines; };
}

// Built once on first use, which C++ makes safe across threads, and only read afterwards. The
// std::less<> comparator lets find take a string_view without building a string. Lookup is
// case-sensitive, so names must arrive in lower case. A new property needs a compiler function
// above and a row here.
const std::map<std::string, Compiler, std::less<>>& table() {
  static const std::map<std::string, Compiler, std::less<>> properties = {
      {"left", &boxLength<&BoxStyle::left>},
      {"top", &boxLength<&BoxStyle::top>},
      {"right", &boxLength<&BoxStyle::right>},
      {"bottom", &boxLength<&BoxStyle::bottom>},
      {"width", &boxLength<&BoxStyle::width>},
      {"height", &boxLength<&BoxStyle::height>},
      {"margin", &margin},
      {"margin-top", &marginSide<&BoxEdges::top>},
      {"margin-left", &marginSide<&BoxEdges::left>},
      {"margin-bottom", &marginSide<&BoxEdges::bottom>},
      {"margin-right", &marginSide<&BoxEdges::right>},
      {"padding", &padding},
      {"padding-top", &paddingSide<&BoxEdges::top>},
      {"padding-left", &paddingSide<&BoxEdges::left>},
      {"padding-bottom", &paddingSide<&BoxEdges::bottom>},
      {"padding-right", &paddingSide<&BoxEdges::right>},
      {"position", &position},
      {"flow", &flow},
      {"flex-direction", &flow},
      {"color", &textColor},
      {"background-color", &backgroundColor},
      {"background-image", &backgroundImage},
      {"background-caps", &backgroundCaps},
      {"background-repeat", &backgroundRepeat},
      {"image", &image},
      {"image-mode", &imageMode},
      {"image-caps", &imageCaps},
      {"border", &border},
      {"border-width", &borderWidth},
      {"border-color", &borderColor},
      {"border-radius", &borderRadius},
      {"opacity", &opacity},
      {"overflow", &overflow},
      {"display", &display},
      {"visibility", &visibility},
      {"hidden", &hidden},
      {"text", &text},
      {"font-size", &fontSize},
      {"font-family", &fontFamily},
      {"font-weight", &fontWeight},
      {"text-align", &textAlign},
      {"line-break", &lineBreak},
      {"line-height", &lineHeight},
      {"lines", &lines},
  };
  return properties;
}

}  // namespace

StyleProperties::Change StyleProperties::compile(std::string_view property, std::string_view value) {
  auto it = table().find(property);
  if (it == table().end()) throw CssError(0, "unknown property \"" + std::string(property) + "\"");
  // The compilers know the bad value but not which property it was for, so their error is caught
  // and thrown again with the name added. Other exceptions pass through unchanged.
  try {
    return it->second(value);
  } catch (const CssError& error) {
    throw CssError(0, std::string(error.what()) + " for " + std::string(property));
  }
}

}  // namespace qzv
