/*
 * Parses the small value grammar shared by element attributes and CSS properties: numbers,
 * lengths, colours, pictures, flags and word lists. Text is first trimmed, and lowered where case
 * does not matter, then matched as a whole, so leftover characters make it fail. Failure is an
 * empty optional rather than an exception, which leaves the wording of the error to the caller.
 * Nothing is kept between calls.
 */
#include "platform/ui/layout/StyleValues.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace qzv {

namespace {

// from_chars ignores the locale, so the decimal sign is always a point, and it skips no blanks, so
// callers trim first.
std::optional<double> parseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars does not accept a leading plus, so it is removed here.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up all the text: "12" and "1e3" pass, "12abc" does not. from_chars also
  // reads "inf" and "nan", which the finiteness test turns away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Returns -1 for anything that is not a hex digit, which hexColor uses as its failure sign.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes the digits without the "#". Lengths of 3, 6 and 8 are accepted, and the last two digits of
// eight are the alpha: "ff000080" is red with alpha 128/255, about 0.5.
std::optional<Color> hexColor(std::string_view digits) {
  std::array<int, 8> values{};
  // Must come before the loop, which writes one array slot for each digit.
  if (digits.size() > values.size()) return std::nullopt;
  for (std::size_t i = 0; i < digits.size(); ++i)
    if ((values[i] = hexDigit(digits[i])) < 0) return std::nullopt;
  // A single digit stands for itself doubled, and n * 16 + n is n * 17: "f80" gives 255, 136, 0.
  if (digits.size() == 3)
    return Color::rgb(values[0] * 17, values[1] * 17, values[2] * 17);
  if (digits.size() == 6 || digits.size() == 8) {
    double alpha = digits.size() == 8 ? (values[6] * 16 + values[7]) / 255.0 : 1.0;
    return Color::rgb(values[0] * 16 + values[1], values[2] * 16 + values[3], values[4] * 16 + values[5], alpha);
  }
  return std::nullopt;
}

// "rgb(1, 2, 3)" / "rgba(1, 2, 3, 0.5)".
std::optional<Color> functionColor(std::string_view text) {
  // The text must already be in lower case with no space before the bracket; color sees to both.
  bool withAlpha = text.starts_with("rgba(");
  if (!withAlpha && !text.starts_with("rgb(")) return std::nullopt;
  if (!text.ends_with(")")) return std::nullopt;
  std::string_view inside = text.substr(withAlpha ? 5 : 4);
  inside.remove_suffix(1);
  std::vector<double> parts;
  // Takes the part up to each comma, and the rest when none is left. An empty part, as in "1,,3",
  // fails to parse and refuses the colour.
  while (true) {
    std::size_t comma = inside.find(',');
    std::optional<double> part = parseNumber(StyleValues::trimmed(inside.substr(0, comma)));
    if (!part) return std::nullopt;
    parts.push_back(*part);
    if (comma == std::string_view::npos) break;
    inside.remove_prefix(comma + 1);
  }
  // The number of parts must fit the name: rgb with four values and rgba with three are both
  // refused.
  if (parts.size() != (withAlpha ? 4u : 3u)) return std::nullopt;
  for (std::size_t i = 0; i < 3; ++i)
    if (parts[i] < 0 || parts[i] > 255) return std::nullopt;
  double alpha = withAlpha ? parts[3] : 1.0;
  if (alpha < 0 || alpha > 1) return std::nullopt;
  // Channels are scaled from 0-255 to 0-1 without rounding, so 127.5 gives 0.5. Alpha is written
  // as 0-1 already and is not scaled.
  return Color{parts[0] / 255.0, parts[1] / 255.0, parts[2] / 255.0, alpha};
}

// Searched from top to bottom with lower-case names. As in CSS, green is the half-bright 0, 128,
// 0, and darkgray (169) is lighter than gray (128).
const std::pair<std::string_view, Color> kNamedColors[] = {
    {"black", Color::black()},         {"white", Color::white(1)},
    {"red", Color::rgb(255, 0, 0)},    {"green", Color::rgb(0, 128, 0)},
    {"blue", Color::rgb(0, 0, 255)},   {"yellow", Color::rgb(255, 255, 0)},
    {"orange", Color::rgb(255, 165, 0)}, {"purple", Color::rgb(128, 0, 128)},
    {"brown", Color::rgb(165, 42, 42)}, {"cyan", Color::rgb(0, 255, 255)},
    {"magenta", Color::rgb(255, 0, 255)}, {"pink", Color::rgb(255, 192, 203)},
    {"gray", Color::rgb(128, 128, 128)}, {"grey", Color::rgb(128, 128, 128)},
    {"lightgray", Color::rgb(211, 211, 211)}, {"lightgrey", Color::rgb(211, 211, 211)},
    {"darkgray", Color::rgb(169, 169, 169)}, {"darkgrey", Color::rgb(169, 169, 169)},
    {"clear", Color::clear()},         {"transparent", Color::clear()},
};

}  // namespace

std::string StyleValues::trimmed(std::string_view text) {
  // isspace is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence the cast.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string StyleValues::lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// Trims outside the quotes only, so blanks inside them survive. The size test keeps a lone quote
// from counting as both ends, and quotes that do not match are left in place.
std::string StyleValues::unquoted(std::string_view text) {
  std::string value = trimmed(text);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Splits at blanks outside brackets, so "1px rgb(1, 2, 3)" gives two words. Runs of blanks yield
// no empty words, and blank text gives an empty list.
std::vector<std::string> StyleValues::words(std::string_view text) {
  std::vector<std::string> result;
  std::string current;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth == 0 && std::isspace(static_cast<unsigned char>(c))) {
      if (!current.empty()) result.push_back(std::move(current));
      // A moved-from string has unspecified content, so it is cleared before the next word is
      // gathered.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) result.push_back(std::move(current));
  return result;
}

// Separates three results: nothing for bad text, an unset Length for "auto", and a value in points
// or percent. "12px" and "12" both give 12 points. Other units such as "2em" fail, and so does "10
// px", because the blank left before the unit is not part of a number.
std::optional<Length> StyleValues::length(std::string_view raw) {
  std::string text = lower(trimmed(raw));
  if (text == "auto") return Length();
  std::string_view view = text;
  bool percent = false;
  if (endsWith(view, "px")) {
    view.remove_suffix(2);
  } else if (endsWith(view, "%")) {
    view.remove_suffix(1);
    percent = true;
  }
  std::optional<double> value = parseNumber(view);
  if (!value) return std::nullopt;
  return percent ? Length::percent(*value) : Length::points(*value);
}

std::optional<Color> StyleValues::color(std::string_view raw) {
  std::string text = lower(trimmed(raw));
  // A leading "#" settles the form: bad digits fail here and are not looked up as a name.
  if (text.starts_with("#")) return hexColor(std::string_view(text).substr(1));
  // Blanks are dropped for the function form only. Names are compared with the trimmed text, so
  // "light gray" is not taken for "lightgray".
  std::string compact;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
  if (std::optional<Color> function = functionColor(compact)) return function;
  for (const auto& [name, color] : kNamedColors)
    if (name == text) return color;
  return std::nullopt;
}

// Decides the kind of reference from the text alone, without checking that the picture exists.
// "none" gives a default ImageRef, distinct from the empty optional that means bad text.
std::optional<ImageRef> StyleValues::image(std::string_view raw) {
  std::string text = trimmed(raw);
  if (lower(text) == "none") return ImageRef();
  if (lower(text).starts_with("url(")) {
    if (!text.ends_with(")")) return std::nullopt;
    // Skips the four characters of "url(" and the closing bracket, hence size minus 5. For
    // url("a.png"), 12 characters long, it takes 7 from position 4, and unquoted leaves a.png.
    text = unquoted(std::string_view(text).substr(4, text.size() - 5));
  } else {
    text = unquoted(text);
  }
  if (text.empty() || text.find_first_of("()") != std::string::npos) return std::nullopt;
  std::string scheme = lower(text.substr(0, 8));
  if (scheme.starts_with("http://") || scheme.starts_with("https://")) return ImageRef::remote(text);
  // A leading slash means a file path; any other name is looked for in the bundle.
  if (text.front() == '/') return ImageRef::file(text);
  return ImageRef::bundle(text);
}

// Any other word, and empty text too, gives no value, so a misspelt flag is reported instead of
// counting as false.
std::optional<bool> StyleValues::flag(std::string_view raw) {
  std::string text = lower(trimmed(raw));
  if (text == "yes" || text == "true" || text == "on" || text == "1") return true;
  if (text == "no" || text == "false" || text == "off" || text == "0") return false;
  return std::nullopt;
}

std::optional<double> StyleValues::number(std::string_view raw) { return parseNumber(trimmed(raw)); }

// Stricter than number: a leading plus and any fraction are refused. A value too large for int
// makes from_chars report an error, so it fails rather than wrapping round.
std::optional<int> StyleValues::integer(std::string_view raw) {
  std::string text = trimmed(raw);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace qzv
