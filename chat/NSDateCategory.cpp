#include "chat/NSDateCategory.h"

#include "platform/core/Application.h"
#include "platform/core/LocaleFormats.h"
#include "platform/ui/strings/LocalizedStrings.h"
#include "common/DateFormatter.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>

namespace qzv {

namespace {

constexpr double kMillisecondThreshold = 1.4e11;
constexpr long long kDay = 86400, kHour = 3600, kMinute = 60, kWeek = 604800;

double secondsOf(TimePoint moment) {
  return std::chrono::duration<double>(moment.time_since_epoch()).count();
}

// Moments beyond the clock's range (a stamp of 1.4e11 seconds) stop at its ends.
TimePoint fromSeconds(double seconds) {
  using Limit = std::chrono::duration<double>;
  if (seconds >= std::chrono::duration_cast<Limit>(TimePoint::max().time_since_epoch()).count()) return TimePoint::max();
  if (seconds <= std::chrono::duration_cast<Limit>(TimePoint::min().time_since_epoch()).count()) return TimePoint::min();
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds)));
}

TimePoint shifted(TimePoint moment, long long seconds) { return moment + std::chrono::seconds(seconds); }

std::unique_ptr<icu::Calendar> calendarAt(TimePoint moment, const DateContext& context) {
  UErrorCode status = U_ZERO_ERROR;
  icu::TimeZone* zone = context.zoneId.empty()
                            ? icu::TimeZone::createDefault()
                            : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(context.zoneId));
  icu::Locale locale = context.localeId.empty() ? icu::Locale::getDefault() : icu::Locale(context.localeId.c_str());
  auto calendar = std::make_unique<icu::GregorianCalendar>(zone, locale, status);
  calendar->setTime(secondsOf(moment) * 1000.0, status);
  return calendar;
}

int field(TimePoint moment, UCalendarDateFields which, const DateContext& context) {
  UErrorCode status = U_ZERO_ERROR;
  int value = calendarAt(moment, context)->get(which, status);
  return which == UCAL_MONTH ? value + 1 : value;
}

std::string text(const DateContext& context, const char* key) {
  return context.strings ? context.strings->text(key) : std::string(key);
}

// The pattern's first "%d" or "%@" place filled with `value`.
std::string fill(std::string format, const std::string& value) {
  for (std::string_view place : {"%d", "%@"})
    if (std::size_t at = format.find(place); at != std::string::npos) return format.replace(at, place.size(), value);
  return format;
}

std::string whole(double value) { return std::to_string(static_cast<long long>(std::floor(value))); }

std::string formatted(TimePoint date, const std::string& pattern, const DateContext& context) {
  DateFormatter formatter = DateFormatter::dateFormatterWithFormat(pattern);
  if (!context.zoneId.empty()) formatter.setTimeZone(context.zoneId);
  if (!context.localeId.empty()) formatter.setLocale(context.localeId);
  return formatter.format(date);
}

// Whole seconds from the start of the date's day to the start of today's.
long long daysStartGap(TimePoint date, const DateContext& context) {
  auto start = [&](TimePoint moment) { return NSDateCategory::dateAtStartOfDay(moment, context); };
  return std::chrono::duration_cast<std::chrono::seconds>(start(context.now) - start(date)).count();
}

}  // namespace

DateContext DateContext::of(Application& app) { return {app.now(), {}, {}, &app.shared<LocalizedStrings>()}; }

TimePoint NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(double stamp) {
  return fromSeconds(stamp > kMillisecondThreshold ? stamp / 1000.0 : stamp);
}

std::string NSDateCategory::formattedTimeFromTimeInterval(std::int64_t stamp, const DateContext& context) {
  return formattedTime(dateWithTimeIntervalInMilliSecondSince1970(static_cast<double>(stamp)), context);
}

std::string NSDateCategory::formattedTime(TimePoint date, const DateContext& context) {
  // Whole hours from the start of today, rounded down: 23:30 yesterday is -1.
  double hours = (secondsOf(date) - secondsOf(dateAtStartOfDay(context.now, context))) / kHour;
  long long h = static_cast<long long>(std::floor(hours));
  std::string pattern = "yyyy-MM-dd";
  if (LocaleFormats::usesTwelveHourClock(context.localeId)) {
    if (h >= 0 && h <= 6) pattern = text(context, "NSDateCategory.text9");
    else if (h >= 7 && h <= 11) pattern = text(context, "NSDateCategory.text10");
    else if (h >= 12 && h <= 17) pattern = text(context, "NSDateCategory.text11");
    else if (h >= 18 && h <= 24) pattern = text(context, "NSDateCategory.text12");
    else if (h >= -24 && h <= -1) pattern = text(context, "NSDateCategory.text13");
  } else {
    if (h >= 0 && h <= 24) pattern = "HH:mm";
    else if (h >= -24 && h <= -1) pattern = text(context, "NSDateCategory.text8");
  }
  return formatted(date, pattern, context);
}

std::string NSDateCategory::timeIntervalDescription(TimePoint date, const DateContext& context) {
  double age = secondsOf(context.now) - secondsOf(date);
  if (age < 60) return text(context, "NSDateCategory.text1");
  if (age < 3600) return fill(text(context, "NSDateCategory.text2"), whole(age / 60));
  if (age < 86400) return fill(text(context, "NSDateCategory.text3"), whole(age / 3600));
  if (age < 2592000) return fill(text(context, "NSDateCategory.text4"), whole(age / 86400));
  if (age < 31536000) return formatted(date, text(context, "NSDateCategory.text5"), context);
  return fill(text(context, "NSDateCategory.text6"), whole(age / 31536000));
}

std::string NSDateCategory::formattedDateDescription(TimePoint date, const DateContext& context) {
  long long age = static_cast<long long>(secondsOf(context.now) - secondsOf(date));
  if (age <= 59) return text(context, "NSDateCategory.text1");
  if (age <= 3599) return fill(text(context, "NSDateCategory.text2"), std::to_string(age / 60));
  if (age <= 21599) return fill(text(context, "NSDateCategory.text3"), std::to_string(age / 3600));
  if (formatted(date, "yyyy-MM-dd", context) == formatted(context.now, "yyyy-MM-dd", context))
    return fill(text(context, "NSDateCategory.text14"), formatted(date, "HH:mm", context));
  if (daysStartGap(date, context) == kDay)
    return fill(text(context, "NSDateCategory.text7"), formatted(date, "HH:mm", context));
  return formatted(date, "yyyy-MM-dd HH:mm", context);
}

std::string NSDateCategory::minuteDescription(TimePoint date, const DateContext& context) {
  long long gap = daysStartGap(date, context);
  if (gap == 0) return formatted(date, "ah:mm", context);
  if (gap == kDay) return fill(text(context, "NSDateCategory.text7"), formatted(date, "ah:mm", context));
  if (gap > 0 && gap < kWeek) return formatted(date, "EEEE ah:mm", context);
  return formatted(date, "yyyy-MM-dd ah:mm", context);
}

double NSDateCategory::timeIntervalSince1970InMilliSecond(TimePoint date) { return secondsOf(date) * 1000.0; }

TimePoint NSDateCategory::dateTomorrow(const DateContext& c) { return shifted(c.now, kDay); }
TimePoint NSDateCategory::dateYesterday(const DateContext& c) { return shifted(c.now, -kDay); }
TimePoint NSDateCategory::dateWithDaysFromNow(long long n, const DateContext& c) { return shifted(c.now, n * kDay); }
TimePoint NSDateCategory::dateWithDaysBeforeNow(long long n, const DateContext& c) { return shifted(c.now, -n * kDay); }
TimePoint NSDateCategory::dateWithHoursFromNow(long long n, const DateContext& c) { return shifted(c.now, n * kHour); }
TimePoint NSDateCategory::dateWithHoursBeforeNow(long long n, const DateContext& c) { return shifted(c.now, -n * kHour); }
TimePoint NSDateCategory::dateWithMinutesFromNow(long long n, const DateContext& c) { return shifted(c.now, n * kMinute); }
TimePoint NSDateCategory::dateWithMinutesBeforeNow(long long n, const DateContext& c) {
  return shifted(c.now, -n * kMinute);
}
TimePoint NSDateCategory::dateByAddingDays(TimePoint d, long long n) { return shifted(d, n * kDay); }
TimePoint NSDateCategory::dateBySubtractingDays(TimePoint d, long long n) { return shifted(d, -n * kDay); }
TimePoint NSDateCategory::dateByAddingHours(TimePoint d, long long n) { return shifted(d, n * kHour); }
TimePoint NSDateCategory::dateBySubtractingHours(TimePoint d, long long n) { return shifted(d, -n * kHour); }
TimePoint NSDateCategory::dateByAddingMinutes(TimePoint d, long long n) { return shifted(d, n * kMinute); }
TimePoint NSDateCategory::dateBySubtractingMinutes(TimePoint d, long long n) { return shifted(d, -n * kMinute); }

bool NSDateCategory::isEqualToDateIgnoringTime(TimePoint date, TimePoint other, const DateContext& c) {
  return year(date, c) == year(other, c) && month(date, c) == month(other, c) && day(date, c) == day(other, c);
}
bool NSDateCategory::isToday(TimePoint d, const DateContext& c) { return isEqualToDateIgnoringTime(d, c.now, c); }
bool NSDateCategory::isTomorrow(TimePoint d, const DateContext& c) {
  return isEqualToDateIgnoringTime(d, dateTomorrow(c), c);
}
bool NSDateCategory::isYesterday(TimePoint d, const DateContext& c) {
  return isEqualToDateIgnoringTime(d, dateYesterday(c), c);
}

bool NSDateCategory::isSameWeekAsDate(TimePoint date, TimePoint other, const DateContext& c) {
  if (week(date, c) != week(other, c)) return false;
  long long apart = static_cast<long long>(secondsOf(date) - secondsOf(other));
  return std::llabs(apart) < kWeek;
}
bool NSDateCategory::isThisWeek(TimePoint d, const DateContext& c) { return isSameWeekAsDate(d, c.now, c); }
bool NSDateCategory::isNextWeek(TimePoint d, const DateContext& c) { return isSameWeekAsDate(d, shifted(c.now, kWeek), c); }
bool NSDateCategory::isLastWeek(TimePoint d, const DateContext& c) {
  return isSameWeekAsDate(d, shifted(c.now, -kWeek), c);
}
bool NSDateCategory::isSameMonthAsDate(TimePoint date, TimePoint other, const DateContext& c) {
  return month(date, c) == month(other, c) && year(date, c) == year(other, c);
}
bool NSDateCategory::isThisMonth(TimePoint d, const DateContext& c) { return isSameMonthAsDate(d, c.now, c); }
bool NSDateCategory::isSameYearAsDate(TimePoint date, TimePoint other, const DateContext& c) {
  return year(date, c) == year(other, c);
}
bool NSDateCategory::isThisYear(TimePoint d, const DateContext& c) { return isSameYearAsDate(d, c.now, c); }
bool NSDateCategory::isNextYear(TimePoint d, const DateContext& c) { return year(d, c) == year(c.now, c) + 1; }
bool NSDateCategory::isLastYear(TimePoint d, const DateContext& c) { return year(d, c) == year(c.now, c) - 1; }
bool NSDateCategory::isTypicallyWeekend(TimePoint d, const DateContext& c) {
  int day = weekday(d, c);
  return day == 1 || day == 7;
}
bool NSDateCategory::isTypicallyWorkday(TimePoint d, const DateContext& c) { return !isTypicallyWeekend(d, c); }

TimePoint NSDateCategory::dateAtStartOfDay(TimePoint date, const DateContext& context) {
  auto calendar = calendarAt(date, context);
  UErrorCode status = U_ZERO_ERROR;
  int y = calendar->get(UCAL_YEAR, status), m = calendar->get(UCAL_MONTH, status), d = calendar->get(UCAL_DATE, status);
  calendar->clear();
  calendar->set(y, m, d, 0, 0, 0);
  return fromSeconds(calendar->getTime(status) / 1000.0);
}

DateOffset NSDateCategory::componentsWithOffsetFromDate(TimePoint date, TimePoint other, const DateContext& context) {
  auto calendar = calendarAt(other, context);
  UErrorCode status = U_ZERO_ERROR;
  UDate target = secondsOf(date) * 1000.0;
  DateOffset offset;
  offset.years = calendar->fieldDifference(target, UCAL_YEAR, status);
  offset.months = calendar->fieldDifference(target, UCAL_MONTH, status);
  offset.weeks = calendar->fieldDifference(target, UCAL_WEEK_OF_YEAR, status);
  offset.days = calendar->fieldDifference(target, UCAL_DATE, status);
  offset.hours = calendar->fieldDifference(target, UCAL_HOUR_OF_DAY, status);
  offset.minutes = calendar->fieldDifference(target, UCAL_MINUTE, status);
  offset.seconds = calendar->fieldDifference(target, UCAL_SECOND, status);
  return offset;
}

long long NSDateCategory::minutesAfterDate(TimePoint d, TimePoint o) {
  return static_cast<long long>((secondsOf(d) - secondsOf(o)) / kMinute);
}
long long NSDateCategory::hoursAfterDate(TimePoint d, TimePoint o) {
  return static_cast<long long>((secondsOf(d) - secondsOf(o)) / kHour);
}
long long NSDateCategory::daysAfterDate(TimePoint d, TimePoint o) {
  return static_cast<long long>((secondsOf(d) - secondsOf(o)) / kDay);
}
long long NSDateCategory::minutesBeforeDate(TimePoint d, TimePoint o) { return minutesAfterDate(o, d); }
long long NSDateCategory::hoursBeforeDate(TimePoint d, TimePoint o) { return hoursAfterDate(o, d); }
long long NSDateCategory::daysBeforeDate(TimePoint d, TimePoint o) { return daysAfterDate(o, d); }

int NSDateCategory::distanceInDaysToDate(TimePoint date, TimePoint other, const DateContext& context) {
  UErrorCode status = U_ZERO_ERROR;
  return calendarAt(date, context)->fieldDifference(secondsOf(other) * 1000.0, UCAL_DATE, status);
}

int NSDateCategory::nearestHour(const DateContext& c) { return hour(shifted(c.now, 30 * kMinute), c); }
int NSDateCategory::hour(TimePoint d, const DateContext& c) { return field(d, UCAL_HOUR_OF_DAY, c); }
int NSDateCategory::minute(TimePoint d, const DateContext& c) { return field(d, UCAL_MINUTE, c); }
int NSDateCategory::seconds(TimePoint d, const DateContext& c) { return field(d, UCAL_SECOND, c); }
int NSDateCategory::day(TimePoint d, const DateContext& c) { return field(d, UCAL_DATE, c); }
int NSDateCategory::month(TimePoint d, const DateContext& c) { return field(d, UCAL_MONTH, c); }
int NSDateCategory::week(TimePoint d, const DateContext& c) { return field(d, UCAL_WEEK_OF_YEAR, c); }
int NSDateCategory::weekday(TimePoint d, const DateContext& c) { return field(d, UCAL_DAY_OF_WEEK, c); }
int NSDateCategory::nthWeekday(TimePoint d, const DateContext& c) { return field(d, UCAL_DAY_OF_WEEK_IN_MONTH, c); }
int NSDateCategory::year(TimePoint d, const DateContext& c) { return field(d, UCAL_YEAR, c); }

}  // namespace qzv
