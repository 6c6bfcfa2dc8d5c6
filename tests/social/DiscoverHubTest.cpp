// The discover hub: its four entries, the scanned member cards and the tab bar.
#include "social/UserGroupBoard_iPhone.h"

#include "common/ShellNotifications.h"
#include "feed/ActiveModel.h"
#include "feed/FindActiveBoard_iPhone.h"
#include "platform/ui/board/RootBoard.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "social/FindModel.h"
#include "social/UserGroupInfoBoard_iPhone.h"
#include "social/UserLookBoard_iPhone.h"
#include "tests/social/PeopleScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Records what boards ask of the root board's tab bar.
class RecordingRoot : public RootBoard {
 public:
  void showTabbar() override { calls.push_back("show"); }
  void hideTabbar() override { calls.push_back("hide"); }
  // The remaining overrides do nothing, so the list holds the show and hide requests alone, in the
  // order they came.
  void showLoginView() override {}
  void showLogin() override {}
  void hideRegister() override {}
  void ringForNewMessage(bool, bool) override {}
  std::vector<std::string> calls;
};

class DiscoverHubTest : public PeopleScreens {
 protected:
  DiscoverHubTest() {
    // The recorder is installed before the hub opens, so that it also gets what the hub asks for
    // while appearing. It can be used here because member initialisers run before the constructor
    // body.
    RootBoard::install(app(), root);
    server.answerJson("qzv.usergroup.item.search", success({{"userGroupArray", Json::array()},
                                                            {"page", {{"page_no", 1}, {"has_next", 0}}}}));
    server.answerJson("qzv.user.concern.get", success({{"userConcernArray", Json::array()},
                                                       {"page", {{"page_no", 1}, {"has_next", 0}}}}));
    hub = open<UserGroupBoard_iPhone>();
  }
  // Stands in for the scanner: the hub gets a scanned text as a notification with the text under
  // "uid", so no camera is involved.
  void scan(const std::string& text) {
    app().notifications().post(ShellNotifications::erweima, {}, Json{{"uid", text}});
    settle();
  }

  std::shared_ptr<RecordingRoot> root = std::make_shared<RecordingRoot>();
  std::shared_ptr<UserGroupBoard_iPhone> hub;
};

TEST_F(DiscoverHubTest, AMemberCardOpensItsMemberAndAnyOtherTextShowsTheAlert) {
  struct Case {
    const char* text;
    const char* member;  // nullptr: the alert
  };
  // A member card is a text that begins with lower-case "qzv" and has something after it. The rest
  // is passed on as it stands and need not be a number: "qzvabc" opens "abc". "xyqzv123" has the
  // prefix in the wrong place, "QZV1" is in capitals, and "qzv" leaves nothing to open.
  const Case cases[] = {{"qzv10086", "10086"}, {"qzvabc", "abc"}, {"xyqzv123", nullptr}, {"QZV1", nullptr},
                        {"", nullptr},         {"hello", nullptr}, {"qzv", nullptr}};
  for (const Case& c : cases) {
    // Both buttons must merely close the alert. For a member card the loop scans the same text
    // twice, which also shows that it can be opened again after going back.
    for (const char* button : {"确定", "取消"}) {
      openedMembers.clear();
      scan(c.text);
      if (c.member) {
        EXPECT_EQ(openedMembers, std::vector<std::string>{c.member}) << c.text;
        EXPECT_EQ(depth(), 2u) << c.text;
        EXPECT_EQ(screen.alert(), nullptr) << c.text;
        screen.stack().pop(false);
        settle();
        continue;
      }
      EXPECT_TRUE(openedMembers.empty()) << c.text;
      ASSERT_NE(screen.alert(), nullptr) << c.text;
      EXPECT_EQ(screen.alert()->title(), "提示");
      EXPECT_EQ(screen.alert()->message(), "该用户不存在！");
      EXPECT_EQ(screen.alertButtons(), (std::vector<std::string>{"确定", "取消"}));
      ASSERT_TRUE(screen.chooseAlertButton(button));
      settle();
      EXPECT_EQ(screen.alert(), nullptr) << c.text << " " << button;
      EXPECT_EQ(depth(), 1u) << c.text << " " << button;
    }
  }
}

TEST_F(DiscoverHubTest, ScannedTextsReachTheHubOnlyWhileItsViewsExist) {
  EXPECT_EQ(app().notifications().observerCount(ShellNotifications::erweima), 1u);
  // The hub object stays alive through the fixture's pointer. Losing its views is enough to end
  // the observation, so the scan below finds no receiver.
  hub->unloadView();
  EXPECT_EQ(app().notifications().observerCount(ShellNotifications::erweima), 0u);
  scan("qzv10086");
  EXPECT_TRUE(openedMembers.empty());
}

TEST_F(DiscoverHubTest, GroupsAndFollowsClearTheSharedFlagBeforeThePush) {
  auto& findModel = app().shared<FindModel>();
  struct Case {
    const char* entry;
    // Lambdas without captures convert to this plain function pointer, which lets a row name the
    // board type it expects.
    bool (*opened)(ViewController*);
  };
  const Case cases[] = {
      {"#groupEntry", [](ViewController* top) { return dynamic_cast<UserGroupInfoBoard_iPhone*>(top) != nullptr; }},
      {"#lookEntry", [](ViewController* top) { return dynamic_cast<UserLookBoard_iPhone*>(top) != nullptr; }},
  };
  for (const Case& c : cases) {
    findModel.setLoaded(true);
    // Emptied for each entry, because the hub's own appearance and the way back from the entry
    // before leave calls behind. After that exactly one "hide" is expected.
    root->calls.clear();
    ASSERT_TRUE(screen.tap(c.entry)) << c.entry;
    // Read before settle(), so the flag is seen as the tap left it, before the opened board has
    // had time to load.
    EXPECT_FALSE(findModel.loaded()) << c.entry;
    EXPECT_TRUE(c.opened(screen.top())) << c.entry;
    settle();
    EXPECT_EQ(root->calls, std::vector<std::string>{"hide"}) << c.entry;
    ASSERT_TRUE(tapBar(BarSide::left));
    settle();
    EXPECT_EQ(screen.top(), hub.get());
    EXPECT_EQ(root->calls.back(), "show") << "back from " << c.entry;
  }
  // One request per list over the whole test: coming back to the hub does not ask for either list
  // again.
  EXPECT_EQ(sent("qzv.usergroup.item.search"), 1u);
  EXPECT_EQ(sent("qzv.user.concern.get"), 1u);
}

TEST_F(DiscoverHubTest, TheFeedEntryOpensEverybodysPostsAfresh) {
  app().shared<ActiveModel>().setLoaded(true);
  ASSERT_TRUE(screen.tap("#activeEntry"));
  EXPECT_FALSE(app().shared<ActiveModel>().loaded());
  auto* feed = top<FindActiveBoard_iPhone>();
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(asInt(feed->pid()), 0);
  settle();
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(root->calls.back(), "show");
}

TEST_F(DiscoverHubTest, TheScanEntryPresentsTheScanner) {
  ASSERT_TRUE(screen.tap("#scanRow"));
  settle();
  EXPECT_NE(screen.stack().presented(), nullptr);
  // The scanner is presented over the stack and not pushed onto it, so the depth stays at 1.
  EXPECT_EQ(depth(), 1u);
}

}  // namespace
}  // namespace qzv::test
