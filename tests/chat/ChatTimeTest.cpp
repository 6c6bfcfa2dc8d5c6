/*
 * Pins down how message times, ages and calendar questions are worked out and worded. Every call
 * gets a DateContext holding a fixed present, the Shanghai zone, a locale and the app's strings,
 * so results don't depend on the machine's clock or zone. The cases sit mostly on boundaries:
 * midnight, the change of day period, and the limit between stamps in seconds and in milliseconds.
 */
#include "chat/NSDateCategory.h"
#include "platform/ui/strings/LocalizedStrings.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>

namespace qzv::test {
namespace {

using namespace std::chrono;

// 2024-03-15 (a Friday) in Shanghai, UTC+8.
TimePoint shanghai(int day, int hour, int minute) {
  // For hours before 8 the difference is negative and chrono steps back into the previous UTC day:
  // 06:59 on the 15th is 22:59 UTC on the 14th.
  return sys_days{year{2024} / March / day} + hours{hour - 8} + minutes{minute};
}

class ChatTimeTest : public ::testing::Test {
 protected:
  // Passes on the address of strings that belong to app, so a context is for use within its own
  // test only.
  DateContext at(TimePoint now, const char* locale) {
    return DateContext{now, "Asia/Shanghai", locale, &app->shared<LocalizedStrings>()};
  }
  TestApp app;
};

TEST_F(ChatTimeTest, MessageTimesByDistanceFromTheStartOfToday) {
  const TimePoint noon = shanghai(15, 12, 0);
  struct Case {
    const char* locale;
    TimePoint date;
    const char* text;
  };
  // h counts hours from the start of today, rounded down. From 0 to 24 only the time is shown,
  // from -24 to -1 it follows the word for yesterday, and from -25 down the date stands alone.
  // Rounding toward zero would turn 23:30 yesterday, half an hour before midnight, into today. The
  // en_US rows switch to a 12-hour clock with a day period that changes at 7:00 and 18:00.
  const Case cases[] = {
      {"zh_CN", shanghai(15, 8, 15), "08:15"},
      {"zh_CN", shanghai(14, 10, 0), "昨天 10:00"},
      {"zh_CN", shanghai(14, 23, 30), "昨天 23:30"},          // h = -1, not 0
      {"zh_CN", shanghai(13, 23, 30), "2024-03-13"},         // h = -25: a date
      {"zh_CN", shanghai(14, 0, 0), "昨天 00:00"},           // h = -24
      {"zh_CN", shanghai(12, 9, 0), "2024-03-12"},           // three days ago
      {"zh_CN", shanghai(16, 0, 30), "00:30"},               // h = 24 reads as today
      {"en_US", shanghai(15, 6, 59), "凌晨 6:59"},
      {"en_US", shanghai(15, 7, 0), "上午 7:00"},
      {"en_US", shanghai(15, 17, 59), "下午 5:59"},
      {"en_US", shanghai(15, 18, 0), "晚上 6:00"},
      {"en_US", shanghai(14, 23, 30), "昨天 PM11:30"},
      {"en_US", shanghai(13, 23, 30), "2024-03-13"},
  };
  // The minutes from noon identify a failing case: 23:30 on the 14th prints -750.
  for (const Case& c : cases)
    EXPECT_EQ(NSDateCategory::formattedTime(c.date, at(noon, c.locale)), c.text)
        << c.locale << " " << duration_cast<minutes>(c.date - noon).count();
}

TEST_F(ChatTimeTest, StampsInSecondsOrMilliseconds) {
  const TimePoint expected = sys_days{year{2014} / May / 13} + hours{16} + minutes{53} + std::chrono::seconds{20};
  EXPECT_EQ(NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(1.4e9), expected);
  EXPECT_EQ(NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(1.4e12), expected);
  // The limit itself still counts as seconds. One more is read as milliseconds and drops to about
  // 140,000,000 seconds, in 1974.
  EXPECT_GT(NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(1.4e11),
            NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(1.4e11 + 1))
      << "1.4e11 is seconds, far later than one more read as milliseconds";
  EXPECT_EQ(NSDateCategory::dateWithTimeIntervalInMilliSecondSince1970(1.4e11 + 1000),
            TimePoint(std::chrono::seconds{140'000'001}));
  // The present is 01:53 on 14 May in Shanghai and the stamp 00:53 on the same day, so only the
  // time is printed, although both fall on 13 May in UTC.
  DateContext context = at(expected + hours{1}, "zh_CN");
  EXPECT_EQ(NSDateCategory::formattedTimeFromTimeInterval(1'400'000'000, context),
            NSDateCategory::formattedTimeFromTimeInterval(1'400'000'000'000, context));
  EXPECT_EQ(NSDateCategory::formattedTimeFromTimeInterval(1'400'000'000'000, context), "00:53");
}

TEST_F(ChatTimeTest, AgeTextsAndCalendarTests) {
  const TimePoint now = shanghai(15, 12, 0);
  DateContext context = at(now, "zh_CN");
  struct Case {
    TimePoint date;
    const char* interval;
    const char* described;
  };
  // The two wordings agree for recent times and part somewhere between 3 and 7 hours, where the
  // second changes to a day and a clock time. The first counts whole elapsed days: 09:30 on the
  // 14th is 26.5 hours back, so 1. A time in the future reads as just now.
  const Case cases[] = {
      {now - std::chrono::seconds{30}, "刚刚", "刚刚"},
      {now - minutes{5}, "5分钟前", "5分钟前"},
      {now - hours{3}, "3小时前", "3小时前"},
      {now - hours{7}, "7小时前", "今天 05:00"},
      {shanghai(14, 9, 30), "1天前", "昨天 09:30"},
      {shanghai(1, 9, 30), "14天前", "2024-03-01 09:30"},
      {now + minutes{5}, "刚刚", "刚刚"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NSDateCategory::timeIntervalDescription(c.date, context), c.interval);
    EXPECT_EQ(NSDateCategory::formattedDateDescription(c.date, context), c.described);
  }
  EXPECT_TRUE(NSDateCategory::isToday(shanghai(15, 0, 0), context));
  EXPECT_FALSE(NSDateCategory::isToday(shanghai(14, 23, 59), context));
  EXPECT_TRUE(NSDateCategory::isYesterday(shanghai(14, 23, 59), context));
  EXPECT_TRUE(NSDateCategory::isTomorrow(shanghai(16, 8, 0), context));
  EXPECT_EQ(NSDateCategory::dateAtStartOfDay(now, context), shanghai(15, 0, 0));
  // -1.5 hours becomes -1, unlike the rounding down in the message times above.
  EXPECT_EQ(NSDateCategory::hoursAfterDate(now, now + minutes{90}), -1) << "truncated toward zero";
  EXPECT_EQ(NSDateCategory::daysBeforeDate(now, now + hours{49}), 2);
  // 26 hours hold one full day, although the calendar date moves on by two.
  EXPECT_EQ(NSDateCategory::distanceInDaysToDate(shanghai(15, 23, 0), shanghai(17, 1, 0), context), 1);
  // A Friday is 6, so counting starts with Sunday as 1.
  EXPECT_EQ(NSDateCategory::weekday(now, context), 6);
  EXPECT_TRUE(NSDateCategory::isTypicallyWeekend(shanghai(16, 12, 0), context));
  EXPECT_EQ(NSDateCategory::nearestHour(at(shanghai(15, 9, 40), "zh_CN")), 10);
  // From 12:00 to 13:01 on the next day is one day, one hour and one minute: the three ones.
  EXPECT_EQ(NSDateCategory::componentsWithOffsetFromDate(shanghai(16, 13, 1), now, context),
            (DateOffset{0, 0, 0, 1, 1, 1, 0}));
}

}  // namespace
}  // namespace qzv::test
