// A date formatter: turns moments into text and text into moments with a
// date pattern ("yyyy-MM-dd HH:mm:ss", "MM/dd/yyyy", "yyyy年MM月dd日", ...), a
// time zone and a locale. Time zone and locale start as the device's. There
// is no shared formatter: each factory call makes a new one, owned by the
// caller. One object is used by one thread at a time.
#pragma once

#include "platform/core/Clock.h"

#include <unicode/uversion.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace qzv {

class DateFormatter {
 public:
  // A new formatter with no pattern: it formats to the empty text and parses nothing.
  static DateFormatter dateFormatter();
  // A new formatter set to `pattern`.
  static DateFormatter dateFormatterWithFormat(std::string_view pattern);
  // A new formatter set to "yyyy-MM-dd HH:mm:ss".
  static DateFormatter defaultDateFormatter();

  DateFormatter(DateFormatter&&) noexcept;
  DateFormatter& operator=(DateFormatter&&) noexcept;
  ~DateFormatter();

  // `moment` as text in the formatter's pattern, zone and locale.
  std::string format(TimePoint moment) const;
  // The moment that the whole of `text` denotes; nullopt when the text does
  // not match the pattern or names no real date.
  std::optional<TimePoint> parse(std::string_view text) const;

  void setPattern(std::string_view pattern);
  const std::string& pattern() const { return pattern_; }
  // Sets a time zone by its id ("Asia/Shanghai", "GMT"); an unknown id
  // leaves the zone as it was and returns false.
  bool setTimeZone(std::string_view zoneId);
  std::string timeZoneId() const;
  // Sets the locale by its id ("zh_TW", "en_US_POSIX").
  void setLocale(std::string_view localeId);

 private:
  explicit DateFormatter(std::string_view pattern);

  std::string pattern_;
  std::unique_ptr<icu::SimpleDateFormat> formatter_;
};

}  // namespace qzv
