/*
 * Checks the hour cycle and percent style that LocaleFormats derives for a locale. Most cases pass
 * a locale id, while the fixture's test changes ICU's process-wide default and leaves the id out.
 * That default is shared by the whole process, so the fixture puts it back after the test.
 */
#include "platform/core/LocaleFormats.h"

#include <unicode/locid.h>

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(LocaleFormatsTest, HourCycleFollowsTheLocalesPreferredHourPattern) {
  struct Case {
    const char* locale;
    bool twelveHours;
  } cases[] = {
      {"zh_CN", false}, {"zh_TW", true},  {"en_US", true},  {"en_GB", false},
      {"ko_KR", true},  {"ja_JP", false}, {"de_DE", false},  // "HH 'Uhr'": quoted text is no field
  };
  for (const Case& c : cases) {
    // The brackets make the right side a std::string first, since two plain C strings cannot be
    // added.
    SCOPED_TRACE(c.locale + (": " + LocaleFormats::hourPattern(c.locale)));
    EXPECT_EQ(LocaleFormats::usesTwelveHourClock(c.locale), c.twelveHours);
  }
}

// Restores the process's default locale after a test that changes it.
class CurrentLocaleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // ICU functions do nothing when handed a status that already holds a failure, so it has to
    // start at zero.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(saved_, status);
  }
  void setCurrent(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(id), status);
    ASSERT_TRUE(U_SUCCESS(status));
  }

 private:
  // Read while the fixture is constructed, before the test body can change the default.
  icu::Locale saved_ = icu::Locale::getDefault();
};

TEST_F(CurrentLocaleTest, TheEmptyIdMeansTheCurrentLocale) {
  setCurrent("zh_CN");
  EXPECT_FALSE(LocaleFormats::usesTwelveHourClock());
  EXPECT_EQ(LocaleFormats::hourPattern(), "H时");
  setCurrent("en_US");
  EXPECT_TRUE(LocaleFormats::usesTwelveHourClock());
  setCurrent("de_DE");
  // German puts a no-break space, U+00A0, before the percent sign.
  EXPECT_EQ(LocaleFormats::percentText(0.98), "98\u00A0%");
}

TEST(LocaleFormatsTest, PercentStyleMultipliesByAHundredWithoutDecimals) {
  struct Case {
    double fraction;
    // 12.345 becomes 1234.5 percent, and the tie goes to the even neighbour, 1234. 0.123 becomes
    // 12.3 and shows as 12.
    const char* text;
  } cases[] = {{0.98, "98%"}, {1, "100%"}, {0, "0%"}, {0.5, "50%"}, {0.123, "12%"}, {12.345, "1,234%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    EXPECT_EQ(LocaleFormats::percentText(c.fraction, "zh_CN"), c.text);
  }
}

}  // namespace
}  // namespace qzv
