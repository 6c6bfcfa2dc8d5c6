/*
 * Exercises the four-column wheel that picks a home area: country, province, city and district.
 * Each level is requested with the id chosen in the level above, so turning one column reloads
 * those below it. Confirming writes the names and ids as pending edits, which the editor's row
 * shows and the save sends. The fake server answers from a tree held by the fixture, and a test
 * can empty, delay or fail one level of it.
 */
#include "accounts/ProfileEditDraft.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "profiles/UserEditInfoBoard_iPhone.h"
#include "profiles/UserEditTextBoard.h"
#include "tests/profiles/MemberScreens.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qzv::test {
namespace {

using D = ProfileEditDraft;
using Names = std::vector<std::string>;

// The small area tree the fake server answers from: each level by its parent.
class HomeAreaPickerTest : public MemberScreens {
 protected:
  void SetUp() override {
    // Keys are the request's type and parent id, so "3:33" holds the cities of province 33 and
    // "4:3301" the districts of 杭州. Countries have no parent, hence "1:".
    areas = {
        {"1:", {{"1", "中国"}}},
        {"2:1", {{"11", "北京"}, {"31", "上海"}, {"33", "浙江"}, {"44", "广东"}}},
        {"3:11", {{"1101", "北京"}}},
        {"3:31", {{"3101", "上海"}}},
        {"3:33", {{"3301", "杭州"}, {"3302", "宁波"}}},
        {"3:44", {}},
        {"4:1101", {{"110105", "朝阳区"}}},
        {"4:3101", {}},
        {"4:3301", {{"330106", "西湖区"}, {"330102", "上城区"}}},
        {"4:3302", {{"330203", "海曙区"}, {"330205", "江北区"}}},
    };
    server.answerJson("qzv.user.img.get", success({{"userImgArray", Json::array()}}));
    // The handler looks at `areas`, `slow` and `failing` when a request arrives, so tests can
    // change them after set-up.
    server.answerOthers([this](const RecordedRequest& request) -> std::optional<FakeReply> {
      if (request.serverMethod() != "qzv.area.get") return std::nullopt;
      const std::string* type = request.field("type");
      const std::string* parent = request.field("parent_id");
      const std::string key = (type ? *type : "") + ":" + (parent ? *parent : "");
      if (failing == key) return FakeReply::withStatus(500, "oops");
      Json list = Json::array();
      // Indexing the map adds an empty entry for an unknown key, so such a parent gets a
      // successful reply with no areas and not an error.
      for (const auto& [id, name] : areas[key]) list.push_back({{"area_id", id}, {"area_name", name}});
      FakeReply reply = FakeReply::json(success({{"areaArray", list}}));
      if (slow == key) reply.delay = seconds(5);
      return reply;
    });
  }
  // `storedAreas` lists province, city and district ids, without the country. The stored home "旧家"
  // matches no name in the tree, so it can be told from a picked area.
  UserEditInfoBoard_iPhone* openEditor(const std::string& storedAreas) {
    signedIn({{"user_id", "10001"}, {"user_nick", "小青"}, {"user_areas", storedAreas}, {"user_home", "旧家"},
              {"user_gender", {{"gender_id", 1}}}});
    if (screen.top()) screen.stack().popToFirst(false);
    if (!screen.top()) open<PageBelow>();
    return push<UserEditInfoBoard_iPhone>();
  }
  bool showWheel() {
    screen.scrollList("#editInfo", 200);
    if (!screen.tap("#homeButton")) return false;
    // Long enough for the prompt replies, but a level delayed by five seconds is still missing
    // when the wheel is read.
    screen.advance(0.3);
    return screen.wheel() != nullptr;
  }
  bool confirm() { return screen.tap("#wheelDone"); }

  std::map<std::string, std::vector<std::pair<std::string, std::string>>> areas;
  // Each names one level by its key in `areas`, such as "3:11".
  std::string slow, failing;
};

TEST_F(HomeAreaPickerTest, TheWheelOpensOnTheStoredAreaAndConfirmingKeepsItsNamesAndIds) {
  struct Case {
    const char* stored;
    Names shown;
  };
  const Case cases[] = {
      {"33,3302,330205", {"中国", "浙江", "宁波", "江北区"}},
      {"33", {"中国", "浙江", "杭州", "西湖区"}},      // fewer than three ids: row 0 below
      {"", {"中国", "北京", "北京", "朝阳区"}},        // none stored: row 0 everywhere
      {"33,9999,330205", {"中国", "浙江", "杭州", "西湖区"}},  // gone from the lists: row 0 from there down
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(openEditor(c.stored)) << c.stored;
    ASSERT_TRUE(showWheel()) << c.stored;
    EXPECT_EQ(screen.wheelValues(), c.shown) << c.stored;
  }

  // Confirming the first member's place writes both pending edits and closes the wheel.
  openEditor("33,3302,330205");
  ASSERT_TRUE(showWheel());
  // The toolbar's top is 568 - 182 - 40 = 346, so its 40 points end at 386 and leave the lowest
  // 182 for the wheel.
  EXPECT_EQ(screen.frame("#wheelToolbar"), (Rect{0, 568 - 182 - 40, 320, 40}));
  EXPECT_EQ(screen.wheel()->rowHeight(), 60);
  ASSERT_TRUE(confirm());
  EXPECT_EQ(settings().text(D::homeNameKey), "中国 浙江 宁波 江北区");
  // Four names but three ids: the country's id 1 is left out, in the same form as the stored
  // areas.
  EXPECT_EQ(settings().text(D::homeIdsKey), "33,3302,330205");
  screen.advance(0.7);
  EXPECT_EQ(screen.wheel(), nullptr);
  EXPECT_EQ(screen.text("#home"), "中国 浙江 宁波 江北区");

  // The save sends them in place of the record's.
  server.answerJson("qzv.user.info.edit", success({{"user", Json::object()}}));
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_EQ(lastField("qzv.user.info.edit", "areas"), "33,3302,330205");
  EXPECT_EQ(lastField("qzv.user.info.edit", "home"), "中国 浙江 宁波 江北区");
}

TEST_F(HomeAreaPickerTest, TurningAColumnPutsTheLevelsBelowOnTheirFirstRows) {
  openEditor("33,3302,330205");
  ASSERT_TRUE(showWheel());
  // Columns and rows count from 0, so this turns the districts of 宁波 to 海曙区 before the next spin
  // moves the province to 北京.
  ASSERT_TRUE(screen.spinWheel(3, 0));
  ASSERT_TRUE(screen.spinWheel(1, 0));
  settle();
  EXPECT_EQ(screen.wheelValues(), (Names{"中国", "北京", "北京", "朝阳区"}));
  ASSERT_TRUE(screen.spinWheel(1, 2));
  settle();
  // Back at 浙江 the wheel shows its first city, 杭州, and not the stored 宁波: the stored ids place the
  // columns at opening, not after a turn.
  EXPECT_EQ(screen.wheelValues(), (Names{"中国", "浙江", "杭州", "西湖区"}));
}

TEST_F(HomeAreaPickerTest, AReplyForAProvinceNoLongerChosenIsDroppedAndConfirmWaitsForTheLevels) {
  // Has to be set before the editor opens, since showing the wheel already asks for these cities.
  slow = "3:11";  // the cities of 北京, the first province, answer late
  openEditor("");
  ASSERT_TRUE(showWheel());
  EXPECT_EQ(screen.wheelValues(), (Names{"中国", "北京", "", ""}));

  // There is no `settle` before the confirm below, so the requests for 浙江 are still open when "确定"
  // is tapped.
  ASSERT_TRUE(screen.spinWheel(1, 2));
  // While 浙江's cities are on their way "确定" does nothing.
  ASSERT_TRUE(confirm());
  EXPECT_FALSE(screen.alert());
  EXPECT_FALSE(settings().has(D::homeNameKey));
  settle();
  EXPECT_EQ(screen.wheelValues(), (Names{"中国", "浙江", "杭州", "西湖区"}));

  // 北京's late cities arrive after 浙江's: dropped.
  screen.advance(5);
  EXPECT_EQ(screen.wheelValues(), (Names{"中国", "浙江", "杭州", "西湖区"}));
  // With all four levels filled the same button now writes the edits.
  ASSERT_TRUE(confirm());
  EXPECT_EQ(settings().text(D::homeNameKey), "中国 浙江 杭州 西湖区");
  EXPECT_EQ(settings().text(D::homeIdsKey), "33,3301,330106");
}

// Levels are checked from the top down and one alert names the first empty one: without countries
// the lower columns are empty too, yet only the country is reported. A failed request counts as an
// empty level.
TEST_F(HomeAreaPickerTest, TheFirstEmptyLevelAlertsAndTheWheelStaysForAnotherChoice) {
  struct Case {
    const char* what;
    const char* stored;
    const char* emptied;  // a level answered with no entries
    const char* failed;   // a level whose request fails
    const char* alert;
  };
  const Case cases[] = {
      {"no countries", "", "1:", "", "国家不能为空！"},
      {"no provinces", "", "2:1", "", "省不能为空！"},
      {"a province without cities", "44", "", "", "市不能为空！"},
      {"a city without districts", "31,3101", "", "", "区/县不能为空！"},
      {"a failed province list", "", "", "2:1", "省不能为空！"},
  };
  const auto tree = areas;
  for (const Case& c : cases) {
    // Restores the full tree, so a level emptied for one case is back for the next.
    areas = tree;
    if (*c.emptied) areas[c.emptied].clear();
    failing = c.failed;
    auto* editor = openEditor(c.stored);
    ASSERT_TRUE(editor) << c.what;
    ASSERT_TRUE(showWheel()) << c.what;
    ASSERT_TRUE(confirm()) << c.what;
    EXPECT_EQ(alertMessage(), c.alert) << c.what;
    ASSERT_TRUE(screen.chooseAlertButton("确定")) << c.what;
    settle();
    // Closing the alert leaves the same editor and wheel in place, with neither pending key
    // written.
    EXPECT_NE(screen.wheel(), nullptr) << c.what;
    EXPECT_EQ(top<UserEditInfoBoard_iPhone>(), editor) << c.what;
    EXPECT_FALSE(settings().has(D::homeNameKey)) << c.what;
    EXPECT_FALSE(settings().has(D::homeIdsKey)) << c.what;
  }
}

TEST_F(HomeAreaPickerTest, LeavingForAnotherEditorRemovesTheWheelWithoutKeepingAnything) {
  openEditor("33,3302,330205");
  ASSERT_TRUE(showWheel());
  // The editor stays usable under the wheel.
  ASSERT_TRUE(screen.tap("#nickButton"));
  settle();
  ASSERT_TRUE(top<UserEditTextBoard>());
  EXPECT_EQ(screen.wheel(), nullptr);
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  ASSERT_TRUE(top<UserEditInfoBoard_iPhone>());
  EXPECT_EQ(screen.wheel(), nullptr);
  EXPECT_FALSE(settings().has(D::homeNameKey));
  // With nothing pending, the row still shows the record's own home.
  EXPECT_EQ(screen.text("#home"), "旧家");
}

}  // namespace
}  // namespace qzv::test
