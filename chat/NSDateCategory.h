// The date operations of the chat screens. The main one is the short time
// of an instant message (formattedTime): "HH:mm" within today, a localized
// "yesterday" pattern, else "yyyy-MM-dd"; on a 12-hour clock (the locale's
// preferred hour pattern carries "a") one localized pattern for each part
// of today. Time stamps may be seconds or milliseconds since 1970: a value
// above 1.4e11 is milliseconds. The rest are the date arithmetic, tests and
// calendar fields of the same family.
//
// Every operation takes what it depends on as a DateContext (the present
// moment, time zone, locale, localized texts), so tests fix them all.
// Stateless; any thread (each call makes its own formatter and calendar).
#pragma once

#include "platform/core/Clock.h"

#include <cstdint>
#include <string>

namespace qzv {

class Application;
class LocalizedStrings;

struct DateContext {
  TimePoint now;
  std::string zoneId;    // empty: the device's time zone
  std::string localeId;  // empty: the device's locale
  // The "NSDateCategory.textN" texts; null: each key stands for itself.
  const LocalizedStrings* strings = nullptr;

  // The application's clock and texts, in the device's zone and locale.
  static DateContext of(Application& app);
};

// The calendar difference of componentsWithOffsetFromDate, largest unit first.
struct DateOffset {
  int years = 0, months = 0, weeks = 0, days = 0, hours = 0, minutes = 0, seconds = 0;
  bool operator==(const DateOffset&) const = default;
};

class NSDateCategory {
 public:
  // --- time stamps and the message time
  static TimePoint dateWithTimeIntervalInMilliSecondSince1970(double stamp);
  static std::string formattedTimeFromTimeInterval(std::int64_t stamp, const DateContext& context);
  static std::string formattedTime(TimePoint date, const DateContext& context);

  // --- texts of a date's age
  static std::string timeIntervalDescription(TimePoint date, const DateContext& context);
  static std::string formattedDateDescription(TimePoint date, const DateContext& context);
  static std::string minuteDescription(TimePoint date, const DateContext& context);
  static double timeIntervalSince1970InMilliSecond(TimePoint date);

  // --- moments relative to now or to a date (days of 86400 s, hours of 3600 s)
  static TimePoint dateTomorrow(const DateContext& context);
  static TimePoint dateYesterday(const DateContext& context);
  static TimePoint dateWithDaysFromNow(long long days, const DateContext& context);
  static TimePoint dateWithDaysBeforeNow(long long days, const DateContext& context);
  static TimePoint dateWithHoursFromNow(long long hours, const DateContext& context);
  static TimePoint dateWithHoursBeforeNow(long long hours, const DateContext& context);
  static TimePoint dateWithMinutesFromNow(long long minutes, const DateContext& context);
  static TimePoint dateWithMinutesBeforeNow(long long minutes, const DateContext& context);
  static TimePoint dateByAddingDays(TimePoint date, long long days);
  static TimePoint dateBySubtractingDays(TimePoint date, long long days);
  static TimePoint dateByAddingHours(TimePoint date, long long hours);
  static TimePoint dateBySubtractingHours(TimePoint date, long long hours);
  static TimePoint dateByAddingMinutes(TimePoint date, long long minutes);
  static TimePoint dateBySubtractingMinutes(TimePoint date, long long minutes);

  // --- tests in the context's calendar
  static bool isEqualToDateIgnoringTime(TimePoint date, TimePoint other, const DateContext& context);
  static bool isToday(TimePoint date, const DateContext& context);
  static bool isTomorrow(TimePoint date, const DateContext& context);
  static bool isYesterday(TimePoint date, const DateContext& context);
  // Same week-of-year number and less than a week apart.
  static bool isSameWeekAsDate(TimePoint date, TimePoint other, const DateContext& context);
  static bool isThisWeek(TimePoint date, const DateContext& context);
  static bool isNextWeek(TimePoint date, const DateContext& context);
  static bool isLastWeek(TimePoint date, const DateContext& context);
  static bool isSameMonthAsDate(TimePoint date, TimePoint other, const DateContext& context);
  static bool isThisMonth(TimePoint date, const DateContext& context);
  static bool isSameYearAsDate(TimePoint date, TimePoint other, const DateContext& context);
  static bool isThisYear(TimePoint date, const DateContext& context);
  static bool isNextYear(TimePoint date, const DateContext& context);
  static bool isLastYear(TimePoint date, const DateContext& context);
  static bool isEarlierThanDate(TimePoint date, TimePoint other) { return date < other; }
  static bool isLaterThanDate(TimePoint date, TimePoint other) { return date > other; }
  static bool isInPast(TimePoint date, const DateContext& context) { return date < context.now; }
  static bool isInFuture(TimePoint date, const DateContext& context) { return date > context.now; }
  static bool isTypicallyWeekend(TimePoint date, const DateContext& context);
  static bool isTypicallyWorkday(TimePoint date, const DateContext& context);

  // --- calendar values
  static TimePoint dateAtStartOfDay(TimePoint date, const DateContext& context);
  static DateOffset componentsWithOffsetFromDate(TimePoint date, TimePoint other, const DateContext& context);
  // (date - other) in whole units, truncated toward zero.
  static long long minutesAfterDate(TimePoint date, TimePoint other);
  static long long hoursAfterDate(TimePoint date, TimePoint other);
  static long long daysAfterDate(TimePoint date, TimePoint other);
  static long long minutesBeforeDate(TimePoint date, TimePoint other);
  static long long hoursBeforeDate(TimePoint date, TimePoint other);
  static long long daysBeforeDate(TimePoint date, TimePoint other);
  static int distanceInDaysToDate(TimePoint date, TimePoint other, const DateContext& context);
  // The hour of the present moment plus 30 minutes.
  static int nearestHour(const DateContext& context);
  static int hour(TimePoint date, const DateContext& context);
  static int minute(TimePoint date, const DateContext& context);
  static int seconds(TimePoint date, const DateContext& context);
  static int day(TimePoint date, const DateContext& context);
  static int month(TimePoint date, const DateContext& context);
  static int week(TimePoint date, const DateContext& context);
  static int weekday(TimePoint date, const DateContext& context);  // 1 Sunday .. 7 Saturday
  static int nthWeekday(TimePoint date, const DateContext& context);
  static int year(TimePoint date, const DateContext& context);
};

}  // namespace qzv
