/*
 * Decides on UTF-16 units how much of a text's end belongs together. Both functions convert the
 * text first and share one test, which compares its last two units with the listed faces.
 */
#include "common/FaceText.h"

#include "platform/core/Utf16.h"

#include <algorithm>

namespace qzv {

namespace {

bool lastTwoUnitsAreFace(const std::u16string& units, const std::vector<std::string>& faces) {
  // Guards the subtraction below, which would wrap round on a shorter text and make substr throw.
  if (units.size() < 2) return false;
  const std::string lastTwo = fromUtf16(std::u16string_view(units).substr(units.size() - 2));
  return std::find(faces.begin(), faces.end(), lastTwo) != faces.end();
}

bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

std::string FaceText::deleteLast(std::string_view text, const std::vector<std::string>& faces) {
  std::u16string units = toUtf16(text);
  if (units.empty()) return "";
  // "ab" loses one unit; "a" followed by U+1F600 loses two and leaves "a", even when that face
  // isn't listed.
  std::size_t drop = 1;
  if (lastTwoUnitsAreFace(units, faces) ||
      (units.size() >= 2 && isLowSurrogate(units.back()) && isHighSurrogate(units[units.size() - 2])))
    drop = 2;
  units.resize(units.size() - drop);
  return fromUtf16(units);
}

bool FaceText::endsWithFace(std::string_view text, const std::vector<std::string>& faces) {
  const std::u16string units = toUtf16(text);
  return units.size() >= 3 && lastTwoUnitsAreFace(units, faces);
}

}  // namespace qzv
