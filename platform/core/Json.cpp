#include "platform/core/Json.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qzv {

std::optional<Json> parseJson(std::string_view text) {
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string toJsonText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string toPrettyJsonText(const Json& value) {
  return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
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

std::optional<double> parseDouble(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);
  double result = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(result)) return std::nullopt;
  return result;
}

}  // namespace

std::optional<long long> asInt(const Json& value) {
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number_unsigned()) return static_cast<long long>(value.get<unsigned long long>());
  if (value.is_number_float()) return static_cast<long long>(value.get<double>());
  if (value.is_string()) {
    std::string_view text = trimmed(value.get_ref<const std::string&>());
    long long result = 0;
    std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) return result;
    if (auto real = parseDouble(text)) return static_cast<long long>(*real);
  }
  return std::nullopt;
}

std::optional<long long> intAt(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  return value ? asInt(*value) : std::nullopt;
}

std::optional<double> asDouble(const Json& value) {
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
      if (std::floor(number) == number && std::fabs(number) < 1e15) return std::to_string(static_cast<long long>(number));
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.15g", number);
      return buffer;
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

}  // namespace qzv
