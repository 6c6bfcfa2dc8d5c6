/*
 * Formats and parses moments with an ICU SimpleDateFormat. Each constructor and each change of
 * pattern or locale builds a new formatter through makeFormatter, while a change of time zone
 * alters the present one. An empty pattern_ marks a formatter without a usable pattern: format()
 * then gives an empty text and parse() gives nothing.
 */
#include "common/DateFormatter.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cmath>

namespace qzv {

namespace {

icu::UnicodeString unicode(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

// A strict formatter for `pattern`; a pattern the library refuses gives one
// that formats to the empty text, as an unset pattern does.
std::unique_ptr<icu::SimpleDateFormat> makeFormatter(std::string& pattern, const icu::Locale& locale,
                                                     const icu::TimeZone& zone) {
  UErrorCode status = U_ZERO_ERROR;
  auto formatter = std::make_unique<icu::SimpleDateFormat>(unicode(pattern), locale, status);
  if (U_FAILURE(status)) {
    // The pattern is taken by reference so that this clears the caller's pattern_, which format()
    // and parse() test.
    pattern.clear();
    // ICU calls do nothing when handed a failed status, so it must be reset before the second try.
    status = U_ZERO_ERROR;
    formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), locale, status);
  }
  formatter->setTimeZone(zone);
  // Strict parsing refuses impossible dates such as February 30 instead of rolling them into
  // March.
  formatter->setLenient(false);
  return formatter;
}

}  // namespace

DateFormatter::DateFormatter(std::string_view pattern) : pattern_(pattern) {
  std::unique_ptr<icu::TimeZone> deviceZone(icu::TimeZone::createDefault());
  formatter_ = makeFormatter(pattern_, icu::Locale::getDefault(), *deviceZone);
}

DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;
DateFormatter::~DateFormatter() = default;

DateFormatter DateFormatter::dateFormatter() { return DateFormatter(""); }

DateFormatter DateFormatter::dateFormatterWithFormat(std::string_view pattern) { return DateFormatter(pattern); }

DateFormatter DateFormatter::defaultDateFormatter() { return DateFormatter("yyyy-MM-dd HH:mm:ss"); }

std::string DateFormatter::format(TimePoint moment) const {
  if (pattern_.empty()) return {};
  // Floor rounds towards the past before 1970 too: half a millisecond before the epoch becomes -1,
  // not 0.
  auto millis = std::chrono::floor<std::chrono::milliseconds>(moment.time_since_epoch());
  icu::UnicodeString text;
  formatter_->format(static_cast<UDate>(millis.count()), text);
  std::string result;
  text.toUTF8String(result);
  return result;
}

std::optional<TimePoint> DateFormatter::parse(std::string_view text) const {
  if (pattern_.empty()) return std::nullopt;
  icu::UnicodeString source = unicode(text);
  icu::ParsePosition position(0);
  UDate millis = formatter_->parse(source, position);
  // The whole text must match: with "yyyy-MM-dd", "2024-01-01x" stops at index 10 of 11 and is
  // refused.
  if (position.getErrorIndex() >= 0 || position.getIndex() != source.length()) return std::nullopt;
  auto sinceEpoch = std::chrono::milliseconds(static_cast<long long>(std::llround(millis)));
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(sinceEpoch));
}

void DateFormatter::setPattern(std::string_view pattern) {
  pattern_ = pattern;
  // Locale and zone are read from the old formatter, which lives until the new one is assigned, so
  // both settings survive the change.
  formatter_ = makeFormatter(pattern_, formatter_->getSmpFmtLocale(), formatter_->getTimeZone());
}

bool DateFormatter::setTimeZone(std::string_view zoneId) {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(unicode(zoneId)));
  // ICU answers an id it does not know with its "unknown" zone, not null. The formatter then keeps
  // its present zone.
  if (*zone == icu::TimeZone::getUnknown()) return false;
  // adoptTimeZone takes ownership, hence the release.
  formatter_->adoptTimeZone(zone.release());
  return true;
}

std::string DateFormatter::timeZoneId() const {
  icu::UnicodeString id;
  formatter_->getTimeZone().getID(id);
  std::string result;
  id.toUTF8String(result);
  return result;
}

// Rebuilds the formatter for the new locale and carries over the pattern and the time zone.
void DateFormatter::setLocale(std::string_view localeId) {
  icu::Locale locale(std::string(localeId).c_str());
  formatter_ = makeFormatter(pattern_, locale, formatter_->getTimeZone());
}

}  // namespace qzv
