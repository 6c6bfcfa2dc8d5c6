/*
 * Turns a time text into its age in whole seconds and picks the wording by testing ever larger
 * limits.
 */
#include "common/RelativeTime.h"

#include "common/DateFormatter.h"

#include <chrono>

namespace qzv {

std::string getDateStr(const std::string& dateText, TimePoint now, const std::string& olderFormat) {
  std::optional<TimePoint> moment = DateFormatter::defaultDateFormatter().parse(dateText);
  if (!moment) return dateText;
  long long age = std::chrono::duration_cast<std::chrono::seconds>(now - *moment).count();
  constexpr long long minute = 60, hour = 60 * minute, day = 24 * hour;
  if (age < hour) {
    // Division drops the remainder, so 119 seconds is 1 minute and still "刚刚..."; a future time
    // has a negative age and lands there too.
    long long minutes = age / minute;
    return minutes <= 1 ? "刚刚..." : std::to_string(minutes) + "分钟前";
  }
  if (age < day) return std::to_string(age / hour) + "小时前";
  long long days = age / day;
  // Days are full 24-hour spans, not calendar dates: an age of 47 hours is 1 day.
  if (days == 1) return "昨天";
  if (days == 2) return "前天";
  if (days <= 6) return std::to_string(days) + "天前";
  if (days <= 10) return "1周前";
  return DateFormatter::dateFormatterWithFormat(olderFormat).format(*moment);
}

}  // namespace qzv
