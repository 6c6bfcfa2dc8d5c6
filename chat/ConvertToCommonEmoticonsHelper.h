// The bracket codes that carry 35 emoji in chat texts ("[:D]" for 😃): a text
// to send has its faces replaced by codes, a received text its codes by
// faces, with one table in both directions. Codes typed by hand become faces
// at the receiver too; other emoji and broken codes pass unchanged.
// Stateless; any thread.
#pragma once

#include "platform/core/Json.h"

#include <string>
#include <string_view>

namespace qzv {

class ConvertToCommonEmoticonsHelper {
 public:
  // `text` with each of the 35 faces replaced by its code.
  static std::string convertToCommonEmoticons(std::string_view text);
  // `text` with each code replaced by its face; "" for an empty text.
  static std::string convertToSystemEmoticons(std::string_view text);
  // The same for any value (a record's field): "" unless it is a text.
  static std::string convertValueToSystemEmoticons(const Json& value);
};

}  // namespace qzv
