// JSON values as the server and the stores carry them, with the readers that
// accept a number or its decimal text alike. Keys keep their insertion order.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace qzv {

using Json = nlohmann::ordered_json;

// Arrays and objects nest at most this deep in a parsed value.
inline constexpr int maxJsonDepth = 256;

// Parses text into a value; nullopt when the text is not JSON or nests
// deeper than maxJsonDepth (so every walk over a parsed value stays shallow).
std::optional<Json> parseJson(std::string_view text);

// Compact UTF-8 text of a value.
std::string toJsonText(const Json& value);
// Pretty-printed UTF-8 text (line breaks, indentation of 2).
std::string toPrettyJsonText(const Json& value);

// The member `key` of an object, or nullptr when `object` is no object or lacks it.
const Json* member(const Json& object, std::string_view key);

// A copy of the member `key` of an object; `fallback` when `object` is no
// object or lacks it (never throws, unlike Json::value on a non-object).
Json valueAt(const Json& object, std::string_view key, const Json& fallback = Json());

// True when the member is absent or null.
bool isNullOrAbsent(const Json& object, std::string_view key);

// Integer from a number or from decimal text ("12", " 12 ", "12.0"); nullopt
// otherwise, and for a number outside the 64-bit range.
std::optional<long long> asInt(const Json& value);
std::optional<long long> intAt(const Json& object, std::string_view key);
// Floating value from a number or decimal text.
std::optional<double> asDouble(const Json& value);

// Display text of a value the way "%@" shows it: text unchanged, integers in
// plain decimal, other numbers in their shortest form, true/false as 1/0,
// null and absent as empty text, containers as compact JSON.
std::string asText(const Json& value);
std::string textAt(const Json& object, std::string_view key);

// The shape of a value for a log line: its keys and the types of their
// values, never a value itself ({"msg":text,"msgInfo":{"product":null}};
// an array shows its first element's shape and its length, [object…×3]).
// Nesting past `depth` shows as the type alone.
std::string jsonShape(const Json& value, int depth = 4);

}  // namespace qzv
