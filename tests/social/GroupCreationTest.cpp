// Group creation: the checks in their order, the hand-off settings, the
// photo file, the approval switch, the allowance and the keyboard lift.
#include "social/UserGroupCreateBoard_iPhone.h"

#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "social/FindModel.h"
#include "social/GroupForm.h"
#include "social/UserGroupInfoBoard_iPhone.h"
#include "tests/social/PeopleScreens.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv::test {
namespace {

// Twenty Chinese characters.
constexpr const char* twenty = "每周六下午在西湖边读书交流欢迎爱书的朋友";

class GroupCreationTest : public PeopleScreens {
 protected:
  GroupCreationTest() {
    // The allowance comes as text here and as the number 0 in a later test; answering a method
    // again replaces its reply, which is how tests override these defaults.
    server.answerJson("qzv.usergroup.max.get", success({{"num", "3"}}));
    server.answerJson("qzv.usergroup.item.add", success());
  }
  UserGroupCreateBoard_iPhone* openCreation() {
    if (!screen.top()) open<PageBelow>();
    return push<UserGroupCreateBoard_iPhone>();
  }
  // Takes a photo through the sheet's album choice.
  void pickPhoto() {
    // Set before the sheet is used, as the choice of 相册 takes the picture lined up here. A failed
    // ASSERT leaves just this helper, and the calling test goes on.
    devices.photos.nextPick = FakePhotoLibrary::picture(MediaFixtures::pattern(64, 48));
    ASSERT_TRUE(screen.tap("#takePhoto"));
    ASSERT_TRUE(screen.chooseSheet("相册"));
    settle();
  }
  void fill(const std::string& theme, const std::string& detail, const std::string& price) {
    query("#theme").text(theme);
    query("#show").text(detail);
    query("#price").text(price);
  }
  ViewQuery query(std::string_view selector) { return static_cast<Board*>(screen.top())->query(selector); }
  bool create() {
    const bool tapped = screen.tap("#next");
    // A step of 0.01 seconds is enough for a tip to show and too short for the reply to take it
    // away, so callers can read the tip first and settle afterwards.
    screen.advance(0.01);
    return tapped;
  }
  std::size_t additions() { return sent("qzv.usergroup.item.add"); }
};

TEST_F(GroupCreationTest, TheChecksComeInOrderAndStopAtTheFirstFailure) {
  // Each of these characters is one UTF-16 unit, so this is the text one short of the limit.
  const std::string nineteen = utf16Prefix(twenty, 19);
  struct Case {
    bool photo;
    std::string theme;
    std::string detail;
    const char* tip;  // nullptr: sent
  };
  // Rows with two faults fix the order: photo before theme, theme before detail. The length is
  // taken in UTF-16 units after trimming: nineteen with trailing blanks is still 19 and fails,
  // while nineteen with the emoji is 19 + 2 = 21 and passes.
  const Case cases[] = {
      {false, "读书会", twenty, "头像不能为空！"},
      {false, "", "", "头像不能为空！"},
      {true, "  \n ", twenty, "主题不能为空！"},
      {true, "", "短", "主题不能为空！"},
      {true, "读书会", nineteen, "简介最少20个字符！"},
      {true, "读书会", nineteen + "    \n", "简介最少20个字符！"},
      {true, "读书会", "  " + nineteen + "😀", nullptr},  // the emoji counts two
      {true, "读书会", twenty, nullptr},
  };
  open<PageBelow>();
  for (const Case& c : cases) {
    // Returns to the first page, because a rejected case leaves its creation page open with its
    // photo and text, while an accepted one has closed it.
    screen.stack().popToFirst(false);
    settle();
    openCreation();
    if (c.photo) pickPhoto();
    fill(c.theme, c.detail, "");
    const std::size_t before = additions();
    ASSERT_TRUE(create());
    if (c.tip) {
      EXPECT_EQ(tip(), c.tip) << c.detail;
      EXPECT_EQ(additions(), before) << c.detail;
    } else {
      EXPECT_EQ(tip(), "正在加载") << c.detail;
      settle();
      EXPECT_EQ(additions(), before + 1) << c.detail;
    }
    settle();
  }
}

TEST_F(GroupCreationTest, TheFiveSettingsAreWrittenBeforeTheCallAndAnEmptyFeeSendsZero) {
  openCreation();
  pickPhoto();
  // Blanks pad the values: theme and detail must arrive trimmed, and a fee of blanks counts as
  // empty.
  fill("  读书会 ", std::string(twenty) + " \n", "  ");
  ASSERT_TRUE(screen.tap("#womenButton"));
  ASSERT_TRUE(create());
  settle();
  ASSERT_EQ(additions(), 1u);
  const RecordedRequest request = requests("qzv.usergroup.item.add")[0];
  EXPECT_EQ(request.timeout, std::chrono::seconds(300));
  EXPECT_EQ(*request.field("name"), "读书会");
  EXPECT_EQ(*request.field("detail"), twenty);
  EXPECT_EQ(*request.field("price"), "0");
  EXPECT_EQ(*request.field("approval"), "0");
  EXPECT_EQ(*request.field("uid"), "10001");
  auto* board = dynamic_cast<UserGroupCreateBoard_iPhone*>(screen.top());
  // Accepted: the board left; the settings stay as written.
  EXPECT_EQ(board, nullptr);
  EXPECT_EQ(settings().text("groupTheme"), "读书会");
  // The stored fee stays empty; the 0 the server gets is put in for the request alone.
  EXPECT_EQ(settings().text("groupPrice"), "");
  EXPECT_EQ(settings().integer("groupApproval"), 0);
  EXPECT_FALSE(settings().text("groupImg").empty());
  EXPECT_EQ(*request.field("img"), settings().text("groupImg"));
}

TEST_F(GroupCreationTest, AFeeIsSentAsTyped) {
  openCreation();
  pickPhoto();
  fill("读书会", twenty, " 12.5 ");
  ASSERT_TRUE(create());
  settle();
  // Trimmed but not reformatted, so 12.5 does not turn into 12.50. With neither switch button
  // tapped, approval is 1.
  EXPECT_EQ(lastField("qzv.usergroup.item.add", "price"), "12.5");
  EXPECT_EQ(lastField("qzv.usergroup.item.add", "approval"), "1");
}

TEST_F(GroupCreationTest, APhotoOfAnEarlierOpeningIsRemovedAndNotReused) {
  const auto file = GroupForm::photoFile(app());
  // The folder may not exist yet, and the stream would then write nothing, leaving the test
  // without an old file.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "old photo";
  openCreation();
  EXPECT_FALSE(std::filesystem::exists(file));
  fill("读书会", twenty, "");
  ASSERT_TRUE(create());
  EXPECT_EQ(tip(), "头像不能为空！");
  settle();
  pickPhoto();
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_NE(screen.find("#takePhoto")->image().source, ImageRef::Source::bundle);
}

TEST_F(GroupCreationTest, EachAppearanceReturnsTheSwitchToApprovalNeededAndKeepsTheRest) {
  auto* board = openCreation();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->gender(), 1);
  EXPECT_EQ(screen.find("#manButton")->image(), ImageRef::bundle("list_icon_2.png"));
  ASSERT_TRUE(screen.tap("#womenButton"));
  EXPECT_EQ(board->gender(), 0);
  EXPECT_EQ(screen.find("#womenButton")->image(), ImageRef::bundle("list_icon_2.png"));
  EXPECT_EQ(screen.find("#manButton")->image(), ImageRef::bundle("list_icon_3.png"));
  fill("读书会", twenty, "5");
  pickPhoto();
  // Covering the page and uncovering it makes it appear a second time: the switch goes back to 1,
  // typed text and photo stay, and the allowance is asked for again, which makes two requests.
  push<PageBelow>();
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(board->gender(), 1);
  EXPECT_EQ(screen.find("#manButton")->image(), ImageRef::bundle("list_icon_2.png"));
  EXPECT_EQ(screen.find("#womenButton")->image(), ImageRef::bundle("list_icon_3.png"));
  EXPECT_EQ(query("#theme").text(), "读书会");
  EXPECT_EQ(query("#show").text(), twenty);
  EXPECT_NE(screen.find("#takePhoto")->image().source, ImageRef::Source::bundle);
  EXPECT_EQ(sent("qzv.usergroup.max.get"), 2u);
}

TEST_F(GroupCreationTest, TheSheetOffersTheSourcesTheDeviceHas) {
  openCreation();
  ASSERT_TRUE(screen.tap("#takePhoto"));
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"相机", "相册", "取消"}));
  ASSERT_TRUE(screen.chooseSheet("取消"));
  // Taken away with the page still open, so the sheet has to look at the sources each time it is
  // shown.
  devices.photos.available.erase(MediaSource::camera);
  ASSERT_TRUE(screen.tap("#takePhoto"));
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"相册", "取消"}));
}

TEST_F(GroupCreationTest, TheAllowanceIsShownOnlyAndRefusalsAndFailuresKeepTheInput) {
  server.answerJson("qzv.usergroup.max.get", success({{"num", 0}}));
  auto* board = openCreation();
  EXPECT_EQ(screen.text("#groupCount"), "你还可以创建0个群");
  pickPhoto();
  fill("读书会", twenty, "5");
  struct Case {
    FakeReply reply;
    const char* tip;
  };
  const Case cases[] = {{FakeReply::json(envelope("Failure", "创建数量已达上限")), "创建数量已达上限"},
                        {FakeReply::withStatus(500, "oops"), "网络错误！"}};
  for (const Case& c : cases) {
    server.answer("qzv.usergroup.item.add", c.reply);
    ASSERT_TRUE(create());
    // Long enough for the reply, short enough for its tip still to be up; the two settles at the
    // end give it time to go before the next case.
    screen.advance(0.1);
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(loading());
    EXPECT_EQ(screen.top(), board);
    EXPECT_EQ(screen.text("#theme"), "读书会");
    settle();
    settle();
  }
  EXPECT_EQ(additions(), 2u);
}

TEST_F(GroupCreationTest, AnAcceptedCreationReturnsToTheListWhichLoadsPageOneAgain) {
  const Json before = success({{"userGroupArray", Json::array({Json{{"group_id", "1"}, {"group_name", "旧群"}}})},
                               {"page", {{"page_no", 1}, {"has_next", 0}}}});
  server.answerJson("qzv.usergroup.item.search", before);
  open<PageBelow>();
  push<UserGroupInfoBoard_iPhone>();
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  ASSERT_TRUE(top<UserGroupCreateBoard_iPhone>());
  pickPhoto();
  fill("新的群", twenty, "");
  // Scripted before the creation is sent, since the list fetches again once the creation page has
  // closed.
  server.answerJson("qzv.usergroup.item.search",
                    success({{"userGroupArray", Json::array({Json{{"group_id", "2"}, {"group_name", "新的群"}},
                                                             Json{{"group_id", "1"}, {"group_name", "旧群"}}})},
                             {"page", {{"page_no", 1}, {"has_next", 0}}}}));
  // The flag is raised by hand, so the second search is seen to go out while the model counts as
  // loaded.
  app().shared<FindModel>().setLoaded(true);
  ASSERT_TRUE(create());
  settle();
  auto* groups = top<UserGroupInfoBoard_iPhone>();
  ASSERT_TRUE(groups);
  EXPECT_EQ(sent("qzv.usergroup.item.search"), 2u);
  EXPECT_EQ(shownTexts("#list", "#userNick"), (std::vector<std::string>{"新的群", "旧群"}));
}

TEST_F(GroupCreationTest, TheLiftFollowsTheFieldsTop) {
  struct Case {
    Points top;
    Points height;
    Points shift;
  };
  // The cases fit a shift of top - (height - 288), not below 0 and with the fraction dropped: 336
  // on 568 gives 336 - 280 = 56, 336 on 480 gives 336 - 192 = 144, 281.2 on 568 gives 1.2 and so
  // 1, and 10 on 480 is negative and gives 0.
  const Case cases[] = {{194, 568, 0}, {336, 568, 56}, {280.9, 568, 0}, {281.2, 568, 1},
                        {336, 480, 144}, {10, 480, 0}, {436.7, 568, 156}};
  for (const Case& c : cases) {
    EXPECT_EQ(GroupForm::liftShift(c.top, c.height), c.shift) << c.top << " " << c.height;
  }

  auto* board = openCreation();
  ASSERT_TRUE(screen.tap("#price"));
  settle();
  EXPECT_EQ(board->view()->frame().y, -56);
  screen.pressReturn();
  settle();
  EXPECT_EQ(board->view()->frame().y, 0);
  // A field high enough on the screen leaves the board where it is.
  ASSERT_TRUE(screen.tap("#theme"));
  settle();
  EXPECT_EQ(board->view()->frame().y, 0);
  ASSERT_TRUE(screen.tap("#price"));
  settle();
  EXPECT_EQ(board->view()->frame().y, -56);
  // Ends editing without the return key, which has to bring the page down as well.
  app().shared<KeyboardMonitor>().endEditing();
  settle();
  settle();
  EXPECT_EQ(board->view()->frame().y, 0);
}

}  // namespace
}  // namespace qzv::test
