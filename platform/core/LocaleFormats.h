// Locale-dependent formats that screens ask the platform for: the clock
// kind (12 or 24 hours) a locale prefers, and a number in the locale's
// percent style. A locale is named by its id ("zh_CN", "en_US"); the empty
// id means the current locale (the process's default). Any thread may call:
// each call makes its own formatter, except that a locale's hour pattern is
// read once and kept (locale data does not change while the client runs).
#pragma once

#include <string>
#include <string_view>

namespace qzv {

class LocaleFormats {
 public:
  // The time pattern the locale prefers for an hour alone (the skeleton "j"):
  // "H时" for zh_CN, "h a" for en_US; "HH" when the locale data cannot be read.
  static std::string hourPattern(std::string_view localeId = {});
  // True when the locale reads the clock in 12 hours: its hour pattern
  // carries the day-period field "a" (outside quoted literal text).
  static bool usesTwelveHourClock(std::string_view localeId = {});
  // `fraction` in the locale's percent style: multiplied by 100, no
  // decimals ("98%" for 0.98 in a Chinese locale); empty when the locale
  // data cannot be read.
  static std::string percentText(double fraction, std::string_view localeId = {});
};

}  // namespace qzv
