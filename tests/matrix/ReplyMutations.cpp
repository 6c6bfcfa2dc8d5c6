/*
 * Turns one sample reply into many damaged ones: it lists the places in the JSON, then copies the
 * reply once for each place and replacement, changing only that place. A success msgInfo is put in
 * first and kept out of the list, so it stays intact in every case.
 */
#include "tests/matrix/ReplyMutations.h"

#include <cstdint>
#include <cstdlib>

namespace qzv::test {

namespace {

const Json& successInfo() {
  static const Json info = {{"msg", "Success"}};
  return info;
}

Json longText() {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "字";
  return text;
}

// The whole text must be consumed: "9.90" counts, while "R2015" stops at once and does not.
bool looksNumeric(const std::string& text) {
  if (text.empty()) return false;
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

// What the value at one place may become.
std::vector<std::pair<std::string, Json>> replacementsFor(const Json& value) {
  // A text such as "9.90" gets seven replacements: null, a number, a list, an object, the long
  // text and two huge values, which stay text.
  std::vector<std::pair<std::string, Json>> out;
  auto add = [&out](std::string what, Json replacement) { out.emplace_back(std::move(what), std::move(replacement)); };
  add("null", Json());
  const bool text = value.is_string();
  const bool number = value.is_number() || value.is_boolean();
  if (!text) add("a text", "文字");
  if (!number) add("a number", 7);
  if (!value.is_array()) add("a list", Json::array({value}));
  if (!value.is_object()) add("an object", Json::object({{"value", value}}));
  if (value.is_array()) add("an empty list", Json::array());
  if (text) add("10000 characters", longText());
  if (number || (text && looksNumeric(value.get<std::string>()))) {
    add("1e300", number ? Json(1e300) : Json("1e300"));
    add("99999999999999999", number ? Json(std::int64_t{99999999999999999}) : Json("99999999999999999"));
  }
  return out;
}

void collectPlaces(const Json& value, const Json::json_pointer& at, std::vector<Json::json_pointer>& places) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      // Only the msgInfo at the root is skipped; a deeper key of that name is still changed.
      if (at.empty() && it.key() == "msgInfo") continue;
      places.push_back(at / it.key());
      collectPlaces(it.value(), at / it.key(), places);
    }
  } else if (value.is_array() && !value.empty()) {
    // The first element stands for the whole list, which keeps the number of cases down.
    places.push_back(at / 0);
    collectPlaces(value.front(), at / 0, places);
  }
}

}  // namespace

// A sample that is not an object yields just the bare success case.
std::vector<ReplyCase> replyCases(const Json& sample) {
  std::vector<ReplyCase> cases = {{"Success alone", Json{{"msgInfo", successInfo()}}}};
  if (!sample.is_object()) return cases;
  Json base = sample;
  base["msgInfo"] = successInfo();
  std::vector<Json::json_pointer> places;
  collectPlaces(base, Json::json_pointer(), places);
  for (const auto& place : places) {
    for (auto& [what, replacement] : replacementsFor(base.at(place))) {
      Json body = base;
      body.at(place) = std::move(replacement);
      cases.push_back({place.to_string() + " = " + what, std::move(body)});
    }
  }
  return cases;
}

}  // namespace qzv::test
