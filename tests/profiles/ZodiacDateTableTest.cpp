/*
 * Checks the star sign lookup and the age calculation against tables of dates chosen on and beside
 * the points where the result changes.
 */
#include "profiles/ZodiacDateTable.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qzv::test {
namespace {

TEST(ZodiacDateTableTest, EveryRangeEndHasItsSign) {
  struct Case {
    int month, day;
    std::string_view sign;
  };
  // Each change of sign is tested from both sides, such as 19 January for 摩羯座 and 20 January for
  // 水瓶座. 29 February needs no year to be accepted.
  const Case cases[] = {
      {1, 19, "摩羯座"},  {1, 20, "水瓶座"},  {2, 18, "水瓶座"},  {2, 19, "双鱼座"},  {3, 20, "双鱼座"},
      {3, 21, "白羊座"},  {4, 19, "白羊座"},  {4, 20, "金牛座"},  {5, 20, "金牛座"},  {5, 21, "双子座"},
      {6, 21, "双子座"},  {6, 22, "巨蟹座"},  {7, 22, "巨蟹座"},  {7, 23, "狮子座"},  {8, 22, "狮子座"},
      {8, 23, "处女座"},  {9, 22, "处女座"},  {9, 23, "天秤座"},  {10, 23, "天秤座"}, {10, 24, "天蝎座"},
      {11, 22, "天蝎座"}, {11, 23, "射手座"}, {12, 21, "射手座"}, {12, 22, "摩羯座"}, {12, 31, "摩羯座"},
      {1, 1, "摩羯座"},   {2, 29, "双鱼座"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZodiacDateTable::signOf(c.month, c.day), c.sign) << c.month << "-" << c.day;
  }
  // A day or month that no calendar has gives an empty sign, so callers must expect one.
  EXPECT_EQ(ZodiacDateTable::signOf(2, 30), "");
  EXPECT_EQ(ZodiacDateTable::signOf(13, 1), "");
}

TEST(ZodiacDateTableTest, TheAgeGoesUpOnEachBirthday) {
  struct Case {
    const char* what;
    int y, m, d;
    bool beforeBirthTime;
    int age;
  };
  // Ages before the birth are cut toward zero, not rounded down: half a year early gives 0 and a
  // year and a half early gives -1. On the birthday itself the flag decides between 19 and 20.
  const Case cases[] = {
      {"the day before the 20th birthday", 2020, 6, 14, false, 19},
      {"the birthday, before the time of birth", 2020, 6, 15, true, 19},
      {"the birthday, after it", 2020, 6, 15, false, 20},
      {"the day after", 2020, 6, 16, false, 20},
      {"earlier in the year of birth", 2000, 1, 1, false, -0},
      {"half a year before the birth", 1999, 12, 15, false, 0},
      {"a year and a half before it", 1998, 12, 15, false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZodiacDateTable::age(2000, 6, 15, c.y, c.m, c.d, c.beforeBirthTime), c.age) << c.what;
  // A 29 February birthday counts on 1 March in other years.
  EXPECT_EQ(ZodiacDateTable::age(2004, 2, 29, 2005, 2, 28), 0);
  EXPECT_EQ(ZodiacDateTable::age(2004, 2, 29, 2005, 3, 1), 1);
}

}  // namespace
}  // namespace qzv::test
