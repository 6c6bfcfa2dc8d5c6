/*
 * Turns text into JSON values and reads them back leniently without throwing on a wrong type or a
 * missing key. Parsing goes through a depth check first, because the recursive walks here, such as
 * jsonShape, go one call deeper per level. Lookups rest on member(), which answers with a pointer
 * into the object; the At functions pass that pointer to asInt or asText and turn a null one into
 * an empty result. Number text shares one path: trim, strict from_chars over the whole text, then
 * a range check.
 */
#include "platform/core/Json.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <algorithm>

namespace qzv {

namespace {

// How deep arrays and objects nest in JSON text, strings skipped.
int nestingDepth(std::string_view text) {
  // Counts brackets in one pass without recursion, so the check itself costs no stack however deep
  // the text nests.
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character too, so the quote in "a\"[" does not end the string and the
      // bracket after it is not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // An unmatched closer can take the count below zero; the parser then rejects such text
      // anyway.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) {
  // Must come before the parse, which would build the deep value first. A depth of exactly 256
  // passes, 257 is refused.
  if (nestingDepth(text) > maxJsonDepth) return std::nullopt;
  // The last argument turns exceptions off: a syntax error yields a discarded value, which the
  // next line maps to nullopt.
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string toJsonText(const Json& value) {
  // The replace handler puts U+FFFD in place of invalid UTF-8; the default handler would throw on
  // it.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string toPrettyJsonText(const Json& value) {
  return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

// The pointer refers into the object itself, so it holds only while that object lives and is not
// changed. A member that is present but null gives a pointer, not nullptr.
const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// A present null is returned as null; the fallback stands in for absence alone.
Json valueAt(const Json& object, std::string_view key, const Json& fallback) {
  const Json* value = member(object, key);
  return value ? *value : fallback;
}

bool isNullOrAbsent(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  return value == nullptr || value->is_null();
}

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The integer of a finite number inside the 64-bit range, else nullopt.
std::optional<long long> wholePart(double number) {
  // 2^63 is exact as a double; every double below it converts.
  constexpr double limit = 9223372036854775808.0;
  // Written as a negated range so that NaN, for which each comparison is false, is refused as
  // well. The bounds matter because casting a double outside the range is undefined; inside it the
  // cast drops the fraction, so 12.7 gives 12 and -12.7 gives -12.
  if (!(number >= -limit && number < limit)) return std::nullopt;
  return static_cast<long long>(number);
}

std::optional<double> parseDouble(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  // from_chars takes a minus sign but no plus, so the plus is dropped here.
  if (text.front() == '+') text.remove_prefix(1);
  double result = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // Requiring the end of the text refuses "12abc", and the finite check refuses "inf" and "nan",
  // which from_chars reads as numbers.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(result)) return std::nullopt;
  return result;
}

}  // namespace

std::optional<long long> asInt(const Json& value) {
  // Must be tested first: is_number_integer() is also true for unsigned values, and a value above
  // the signed maximum would wrap there.
  if (value.is_number_unsigned()) {
    auto number = value.get<unsigned long long>();
    if (number > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
    return static_cast<long long>(number);
  }
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number_float()) return wholePart(value.get<double>());
  if (value.is_string()) {
    std::string_view text = trimmed(value.get_ref<const std::string&>());
    long long result = 0;
    std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
    // Tried as an integer before a double, since a double is exact only up to 2^53:
    // "9007199254740993" keeps its last digit this way.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) return result;
    // Takes what the integer read left over: "12.0" gives 12, "1e3" gives 1000, and
    // "9223372036854775808" overflows above, then fails the range check of wholePart.
    if (auto real = parseDouble(text)) return wholePart(*real);
  }
  return std::nullopt;
}

std::optional<long long> intAt(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  return value ? asInt(*value) : std::nullopt;
}

std::optional<double> asDouble(const Json& value) {
  // Integers convert too, rounded to the nearest double when they lie beyond 2^53.
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return parseDouble(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::string asText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return value.get<std::string>();
    case Json::value_t::number_integer: return std::to_string(value.get<long long>());
    case Json::value_t::number_unsigned: return std::to_string(value.get<unsigned long long>());
    case Json::value_t::number_float: {
      double number = value.get<double>();
      // Whole doubles print without a decimal point, 3.0 as "3". From 1e15 on, to_chars picks the
      // form, so 1e15 shows as "1e+15".
      if (std::floor(number) == number && std::fabs(number) < 1e15) return std::to_string(static_cast<long long>(number));
      // Shortest text that reads back to the same double.
      char buffer[32];
      auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
      return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    case Json::value_t::boolean: return value.get<bool>() ? "1" : "0";
    case Json::value_t::null:
    case Json::value_t::discarded: return "";
    default: return toJsonText(value);
  }
}

std::string textAt(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  return value ? asText(*value) : std::string();
}

std::string jsonShape(const Json& value, int depth) {
  switch (value.type()) {
    case Json::value_t::object: {
      // A member's value is described with one level less: at depth 1, {"a":{"b":1}} shows as
      // {"a":object}.
      if (depth <= 0) return "object";
      std::string shape = "{";
      for (auto it = value.begin(); it != value.end(); ++it) {
        // A size above 1 means a member already follows the opening brace, so a comma is due.
        if (shape.size() > 1) shape += ',';
        // The key goes through toJsonText to get its quotes and escapes.
        shape += toJsonText(Json(it.key())) + ':' + jsonShape(it.value(), depth - 1);
      }
      return shape + '}';
    }
    case Json::value_t::array:
      // Tested before the depth, so an empty array shows as [] at any level and front() below has
      // an element to read.
      if (value.empty()) return "[]";
      if (depth <= 0) return "array";
      return '[' + jsonShape(value.front(), depth - 1) + "\u2026\u00d7" + std::to_string(value.size()) + ']';
    case Json::value_t::string: return "text";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::null: return "null";
    case Json::value_t::discarded: return "discarded";
    default: return "number";
  }
}

}  // namespace qzv
