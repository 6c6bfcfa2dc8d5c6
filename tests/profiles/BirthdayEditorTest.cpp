#include "accounts/ProfileEditDraft.h"
#include "platform/core/Clock.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "profiles/UserEditBirthBoard_iPhone.h"
#include "profiles/UserEditInfoBoard_iPhone.h"
#include "tests/profiles/MemberScreens.h"
#include "tests/support/DeviceZone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace qzv::test {
namespace {

using namespace std::chrono;
using D = ProfileEditDraft;

TimePoint gmt(int y, unsigned m, unsigned d, int hour = 0) {
  return sys_days{year{y} / month{m} / day{d}} + hours(hour);
}

class BirthdayEditorTest : public MemberScreens {
 protected:
  void SetUp() override {
    signedIn({{"user_id", "10001"}, {"user_nick", "小青"}, {"user_birthday", "2000-06-16"}, {"user_age", "18岁"},
              {"user_con", "双子座"}, {"user_gender", {{"gender_id", 2}}}});
    server.answerJson("qzv.user.img.get", success({{"userImgArray", photos(2)}}));
  }
  void setNow(TimePoint moment) { app().manualClock()->set(moment); }
  // Opens the editor and, from its row `button`, the birthday editor.
  UserEditBirthBoard_iPhone* openFrom(std::string_view button) {
    if (!screen.top()) open<PageBelow>();
    if (!top<UserEditInfoBoard_iPhone>()) push<UserEditInfoBoard_iPhone>();
    if (!screen.tap(button)) return nullptr;
    settle();
    return top<UserEditBirthBoard_iPhone>();
  }
  // Brings up the wheel from the age field.
  bool activate() {
    if (!screen.tap("#birthName")) return false;
    settle();
    return screen.wheel() != nullptr;
  }
  std::vector<std::string> keys() {
    return {settings().text(D::birthdayKey), settings().text(D::ageKey), settings().text(D::zodiacKey)};
  }
};

TEST_F(BirthdayEditorTest, TheAgeGoesUpOnTheBirthdayOfThePickedDayAndShowsOnReturn) {
  setNow(gmt(2020, 6, 14, 12));
  auto* board = openFrom("#birthButton");
  ASSERT_TRUE(board);
  // Before a turn: the record's texts exactly as stored.
  EXPECT_EQ(screen.text("#birthName"), "18岁");
  EXPECT_EQ(screen.text("#con"), "双子座");

  ASSERT_TRUE(activate());
  EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"2000年", "6月", "16日"}));
  ASSERT_TRUE(screen.spinWheel(2, 14));
  EXPECT_EQ(keys(), (std::vector<std::string>{"2000-06-15", "19岁", "双子座"}));
  EXPECT_EQ(screen.text("#birthName"), "19岁");

  // Two days later the same day gives one year more.
  setNow(gmt(2020, 6, 16, 12));
  ASSERT_TRUE(screen.spinWheel(2, 13));
  ASSERT_TRUE(screen.spinWheel(2, 14));
  EXPECT_EQ(keys(), (std::vector<std::string>{"2000-06-15", "20岁", "双子座"}));

  // The wheel ends at the day it was brought up (the 14th): no later day
  // gives a negative age.
  WheelPicker* wheel = screen.wheel();
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->titleOf(wheel->numberOfRows(0) - 1, 0), "2020年");
  ASSERT_TRUE(screen.spinWheel(0, wheel->numberOfRows(0) - 1));
  EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"2020年", "6月", "14日"}));
  EXPECT_EQ(keys(), (std::vector<std::string>{"2020-06-14", "0岁", "双子座"}));
  ASSERT_TRUE(screen.spinWheel(1, 3));
  EXPECT_EQ(keys(), (std::vector<std::string>{"2020-04-14", "0岁", "白羊座"}));

  // Back in the editor, the rows show the picked age and sign.
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  ASSERT_TRUE(top<UserEditInfoBoard_iPhone>());
  EXPECT_EQ(screen.text("#birth"), "0岁");
  EXPECT_EQ(screen.text("#con"), "白羊座");

  // The save sends the picked day; the age and sign are display texts only.
  server.answerJson("qzv.user.info.edit", success({{"user", Json::object()}}));
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_EQ(lastField("qzv.user.info.edit", "birthday"), "2020-04-14");
  const auto saves = requests("qzv.user.info.edit");
  ASSERT_EQ(saves.size(), 1u);
  for (const auto& [name, value] : saves[0].fields) {
    EXPECT_TRUE(value != "0岁" && value != "白羊座") << name;
  }
}

TEST_F(BirthdayEditorTest, AZoneWestOfGmtWritesTheDayTheWheelShows) {
  DeviceZone zone("America/New_York");
  // Still 13 June in New York, already 14 June in GMT.
  setNow(gmt(2020, 6, 14, 2));
  settings().set(D::birthdayKey, Json("1999-01-01"));
  ASSERT_TRUE(openFrom("#conButton")) << "the sign row opens the birthday editor too";
  ASSERT_TRUE(activate());
  EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"2000年", "6月", "16日"}));
  ASSERT_TRUE(screen.spinWheel(2, 20));
  EXPECT_EQ(screen.wheelValues()[2], "21日");
  EXPECT_EQ(keys(), (std::vector<std::string>{"2000-06-21", "19岁", "双子座"}));
  ASSERT_TRUE(screen.spinWheel(2, 21));
  EXPECT_EQ(keys(), (std::vector<std::string>{"2000-06-22", "19岁", "巨蟹座"}));
}

TEST_F(BirthdayEditorTest, EachOpeningDropsTheEditsOfAnEarlierVisit) {
  setNow(gmt(2020, 6, 14, 12));
  ASSERT_TRUE(openFrom("#birthButton"));
  ASSERT_TRUE(activate());
  ASSERT_TRUE(screen.spinWheel(1, 2));
  EXPECT_EQ(settings().text(D::birthdayKey), "2000-03-16");
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();

  ASSERT_TRUE(openFrom("#birthButton"));
  // A fresh wheel starts at the stored birthday, not at the day picked before.
  ASSERT_TRUE(activate());
  EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"2000年", "6月", "16日"}));
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  for (auto key : {D::birthdayKey, D::ageKey, D::zodiacKey}) {
    EXPECT_FALSE(settings().has(key)) << key;
  }
  EXPECT_EQ(screen.text("#birth"), "18岁");
}

TEST_F(BirthdayEditorTest, AMissingOrUnreadableBirthdayStartsTheWheelToday) {
  setNow(gmt(2021, 3, 9, 12));
  for (const char* stored : {"", "2000/06/16"}) {
    signedIn({{"user_id", "10001"}, {"user_birthday", stored}, {"user_age", "18岁"}});
    if (!screen.top()) open<PageBelow>();
    ASSERT_TRUE(push<UserEditBirthBoard_iPhone>());
    ASSERT_TRUE(activate()) << stored;
    EXPECT_EQ(screen.wheelValues(), (std::vector<std::string>{"2021年", "3月", "9日"})) << stored;
    EXPECT_EQ(screen.text("#birthName"), "18岁");
    ASSERT_TRUE(tapBar(BarSide::left));
    settle();
  }
}

}  // namespace
}  // namespace qzv::test
