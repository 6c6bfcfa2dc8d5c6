#include "common/RelativeTime.h"

#include "tests/support/DeviceZone.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

// The device is in Shanghai and the manual clock reads 2026-01-01 08:00:00 there.
class RelativeTimeTest : public ::testing::Test {
 protected:
  std::string shown(const std::string& dateText, const std::string& olderFormat = "MM-dd HH:mm") {
    return getDateStr(dateText, clock_.now(), olderFormat);
  }

  test::DeviceZone zone_{"Asia/Shanghai"};
  ManualClock clock_;
};

TEST_F(RelativeTimeTest, AgeBoundsGiveTheirTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"2026-01-02 08:00:00", "刚刚..."},        // a day ahead
      {"2026-01-01 08:00:01", "刚刚..."},        // a second ahead
      {"2026-01-01 08:00:00", "刚刚..."},
      {"2026-01-01 07:58:01", "刚刚..."},        // 119 s
      {"2026-01-01 07:58:00", "2分钟前"},        // 120 s
      {"2026-01-01 07:00:01", "59分钟前"},
      {"2026-01-01 07:00:00", "1小时前"},
      {"2025-12-31 08:00:01", "23小时前"},
      {"2025-12-31 08:00:00", "昨天"},
      {"2025-12-30 08:00:01", "昨天"},
      {"2025-12-30 08:00:00", "前天"},
      {"2025-12-29 08:00:00", "3天前"},
      {"2025-12-25 08:00:01", "6天前"},
      {"2025-12-25 08:00:00", "1周前"},
      {"2025-12-21 09:00:00", "1周前"},          // 10 days 23 hours
      {"2025-12-21 08:00:01", "1周前"},
      {"2025-12-21 08:00:00", "12-21 08:00"},    // 11 days
      {"2024-03-05 17:45:30", "03-05 17:45"},
  };
  for (const auto& [dateText, expected] : cases) {
    EXPECT_EQ(shown(dateText), expected) << dateText;
  }
}

TEST_F(RelativeTimeTest, TextMovesOnWithTheClock) {
  const std::string posted = "2026-01-01 07:58:01";
  EXPECT_EQ(shown(posted), "刚刚...");
  clock_.advance(seconds(1));
  EXPECT_EQ(shown(posted), "2分钟前");
  clock_.advance(seconds(3600 - 120));
  EXPECT_EQ(shown(posted), "1小时前");
  clock_.advance(seconds(11 * 86400.0));
  EXPECT_EQ(shown(posted, "MM-dd "), "01-01 ");
}

TEST_F(RelativeTimeTest, TimeIsReadInTheDeviceZone) {
  test::DeviceZone newYork("America/New_York");
  // 07:58 in New York is still twelve hours ahead of the clock there.
  EXPECT_EQ(shown("2026-01-01 07:58:00"), "刚刚...");
  EXPECT_EQ(shown("2025-12-31 17:00:00"), "2小时前");
}

TEST_F(RelativeTimeTest, TextThatIsNoTimeComesBackUnchanged) {
  for (const char* text : {"", "昨天", "2026-01-01", "2026-01-01 07:58:00 ", "not a date"})
    EXPECT_EQ(shown(text), text);
}

}  // namespace
}  // namespace qzv
