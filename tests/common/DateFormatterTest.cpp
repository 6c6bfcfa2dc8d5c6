/*
 * Checks that a formatter turns one fixed instant into text and back under a given pattern, zone
 * and locale. Most tests start from the shanghai helper, which sets zone and locale explicitly,
 * while the tests of the default formatter put a DeviceZone in place first. The remaining cases
 * cover what a formatter does without a pattern, with an unknown zone and with text that is no
 * real date.
 */
#include "common/DateFormatter.h"

#include "tests/support/DeviceZone.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

// 2026-01-01 00:00:00 UTC.
const TimePoint newYear{std::chrono::seconds(1767225600)};

DateFormatter shanghai(std::string_view pattern) {
  DateFormatter formatter = DateFormatter::dateFormatterWithFormat(pattern);
  // EXPECT is used because the ASSERT macros return without a value and cannot stand in a function
  // that returns one.
  EXPECT_TRUE(formatter.setTimeZone("Asia/Shanghai"));
  formatter.setLocale("en_US_POSIX");
  return formatter;
}

TEST(DateFormatterTest, EachFactoryCallMakesItsOwnFormatter) {
  test::DeviceZone zone("Asia/Shanghai");
  DateFormatter first = DateFormatter::defaultDateFormatter();
  DateFormatter second = DateFormatter::defaultDateFormatter();
  // Only the first formatter is changed; the second and a fresh default must still show the
  // original pattern and zone.
  first.setPattern("MM/dd/yyyy");
  first.setTimeZone("GMT");
  EXPECT_EQ(first.format(newYear), "01/01/2026");
  EXPECT_EQ(second.format(newYear), "2026-01-01 08:00:00");
  EXPECT_EQ(DateFormatter::defaultDateFormatter().pattern(), "yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(second.timeZoneId(), "Asia/Shanghai");
}

TEST(DateFormatterTest, StartsInTheDeviceZone) {
  test::DeviceZone zone("America/New_York");
  // New York is five hours behind UTC in January, so midnight UTC is still the evening of the year
  // before.
  EXPECT_EQ(DateFormatter::defaultDateFormatter().format(newYear), "2025-12-31 19:00:00");
  EXPECT_EQ(DateFormatter::defaultDateFormatter().timeZoneId(), "America/New_York");
}

TEST(DateFormatterTest, FormatsThePatternsCallersUse) {
  struct Case {
    const char* pattern;
    const char* zone;
    const char* text;
  };
  // The one instant falls on different days and hours by zone; Kolkata, at five and a half hours
  // ahead, shows a zone that is not a whole hour. The trailing space in "MM-dd " must come out
  // too.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "Asia/Shanghai", "2026-01-01 08:00:00"},
      {"MM/dd/yyyy", "America/New_York", "12/31/2025"},
      {"yyyy年MM月dd日", "Asia/Shanghai", "2026年01月01日"},
      {"MM-dd HH:mm", "GMT", "01-01 00:00"},
      {"MM-dd ", "Asia/Shanghai", "01-01 "},
      {"HH:mm", "Asia/Kolkata", "05:30"},
  };
  for (const Case& c : cases) {
    DateFormatter formatter = shanghai(c.pattern);
    ASSERT_TRUE(formatter.setTimeZone(c.zone));
    EXPECT_EQ(formatter.format(newYear), c.text) << c.pattern;
    // Milliseconds are cut off, not rounded: 999 of them must not move 08:00:00 to 08:00:01.
    EXPECT_EQ(formatter.format(newYear + std::chrono::milliseconds(999)), c.text) << c.pattern;
  }
}

TEST(DateFormatterTest, ParsesOnlyAWholeRealDate) {
  DateFormatter formatter = shanghai("yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(formatter.parse("2026-01-01 08:00:00"), newYear);
  EXPECT_EQ(formatter.parse("2026-01-01 08:00:59"), newYear + std::chrono::seconds(59));
  // Left-over text, a missing time and other separators fail, and so do 30 February and hour 25,
  // which must not roll over into the next month or day.
  for (const char* bad : {"", "2026-01-01", "2026-01-01 08:00:00x", "2026-02-30 08:00:00", "2026-01-01 25:00:00",
                          "昨天", "2026/01/01 08:00:00"})
    EXPECT_EQ(formatter.parse(bad), std::nullopt) << bad;

  DateFormatter chinese = shanghai("yyyy年MM月dd日");
  // Without a time in the pattern the result is midnight in the formatter's zone, eight hours
  // before midnight UTC.
  EXPECT_EQ(chinese.parse("2026年01月01日"), newYear - std::chrono::hours(8));
}

TEST(DateFormatterTest, WithoutPatternFormatsNothingAndParsesNothing) {
  DateFormatter formatter = DateFormatter::dateFormatter();
  EXPECT_EQ(formatter.format(newYear), "");
  EXPECT_EQ(formatter.parse("2026-01-01 08:00:00"), std::nullopt);
  formatter.setPattern("yyyy");
  formatter.setTimeZone("GMT");
  EXPECT_EQ(formatter.format(newYear), "2026");
}

TEST(DateFormatterTest, UnknownZoneKeepsTheZoneItHad) {
  DateFormatter formatter = shanghai("HH:mm");
  EXPECT_FALSE(formatter.setTimeZone("Mars/Olympus"));
  EXPECT_EQ(formatter.timeZoneId(), "Asia/Shanghai");
  // Still eight hours ahead; a fall back to UTC would print 00:00.
  EXPECT_EQ(formatter.format(newYear), "08:00");
}

TEST(DateFormatterTest, LocaleNamesMonthsAndKeepsZoneAndPattern) {
  DateFormatter formatter = shanghai("MMMM d");
  EXPECT_EQ(formatter.format(newYear), "January 1");
  formatter.setLocale("zh_TW");
  // The locale supplies just the month name; the space and the day keep the order of the pattern.
  EXPECT_EQ(formatter.format(newYear), "1月 1");
  EXPECT_EQ(formatter.pattern(), "MMMM d");
  EXPECT_EQ(formatter.timeZoneId(), "Asia/Shanghai");
}

}  // namespace
}  // namespace qzv
