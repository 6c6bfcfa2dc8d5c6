// The tab bar: the tab signals and the routes they open, the selection shown,
// what each tab resets, and the unread badge.
#include "accounts/PeopleModel.h"
#include "market/WearsModel.h"
#include "social/FindModel.h"
#include "tests/shell/ShellFixture.h"

#include <array>

namespace qzv::test {
namespace {

class TabbarTest : public ShellFixture {
 protected:
  void SetUp() override {
    launchSignedIn();
  }
  // The tabs whose selection background shows.
  std::vector<std::string> selectedTabs() {
    std::vector<std::string> shown;
    for (const char* tab : {"main", "find", "people", "message", "user"})
      if (screen.isVisible(std::string("#") + tab + "-bg")) shown.push_back(tab);
    return shown;
  }
  void fillMarketFilter() {
    for (const char* name : {"selectMarketName", "selectMinPrice", "selectMaxPrice", "selectType"})
      settings().set(name, Json("x"));
  }
  // Adds one for a key that is present and nothing for a missing one, so 4 means the filter is
  // untouched and 0 that it is fully cleared.
  int marketFilterLeft() {
    int left = 0;
    for (const char* name : {"selectMarketName", "selectMinPrice", "selectMaxPrice", "selectType"})
      left += settings().has(name);
    return left;
  }
};

TEST_F(TabbarTest, EachTabOpensItsRouteAndShowsItselfSelected) {
  struct Case {
    const char* tab;
    const char* route;
  };
  // The main tab comes last, so its tap has to bring the shell back from "user" instead of finding
  // the route already open.
  for (Case c : {Case{"find", "find"}, Case{"people", "people"}, Case{"message", "message"}, Case{"user", "user"},
                 Case{"main", "main"}}) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(screen.tap(std::string("#") + c.tab + "_button"));
    settle();
    EXPECT_EQ(frontRoute(), c.route);
    // The helper returns all visible backgrounds, so equality with a list of one also proves that
    // the other four are hidden.
    EXPECT_EQ(selectedTabs(), std::vector<std::string>{c.tab});
    EXPECT_FALSE(tabbar().isHidden());
    EXPECT_EQ(tabbar().frame().y, 568 - 49);
  }
}

TEST_F(TabbarTest, OnlyTheMarketTabClearsTheFilterAndReloadsTheMarket) {
  for (const char* tab : {"find", "people", "message", "user"}) {
    SCOPED_TRACE(tab);
    fillMarketFilter();
    app().shared<WearsModel>().setLoaded(true);
    screen.tap(std::string("#") + tab + "_button");
    // There is no settle() between the tap and these checks, so they see what the tap itself did.
    // Anything a board does later stays out of the result.
    EXPECT_EQ(marketFilterLeft(), 4);
    EXPECT_TRUE(app().shared<WearsModel>().loaded());
  }
  for (int time = 0; time < 2; ++time) {  // also when the market tab is already selected
    fillMarketFilter();
    app().shared<WearsModel>().setLoaded(true);
    screen.tap("#main_button");
    EXPECT_EQ(marketFilterLeft(), 0);
    EXPECT_FALSE(app().shared<WearsModel>().loaded());
  }
}

TEST_F(TabbarTest, ThePeopleTabReloadsItsListsAndTheMessagesTabClearsTheIconBadge) {
  app().shared<FindModel>().setLoaded(true);
  app().shared<PeopleModel>().setLoaded(true);
  screen.tap("#people_button");
  // The tap alone clears the flag and shows the loading tip. The request is counted after another
  // 0.1 seconds, and by then the network error has taken the tip's place.
  EXPECT_FALSE(app().shared<FindModel>().loaded());
  EXPECT_EQ(tip(), "正在加载");
  screen.advance(0.1);
  EXPECT_EQ(server.requestsFor("qzv.user.friend.get").size(), 1u);
  EXPECT_EQ(tip(), "网络错误！");

  // A badge of 7 is set first, so that the 0 below must come from the tap.
  devices.push.setApplicationIconBadgeNumber(7);
  screen.tap("#message_button");
  EXPECT_EQ(devices.push.applicationIconBadgeNumber(), 0);
}

TEST_F(TabbarTest, TheBadgeShowsTheUnreadTotal) {
  struct Case {
    Json userInfo;
    bool shown;
    const char* text;
  };
  // The limit lies between 99, shown as it is, and 100, shown as "99+". A number sent as text
  // counts like a number: "250" also gives "99+". Zero, a negative total and a missing "num" hide
  // the badge and leave its text empty.
  const std::array<Case, 7> cases = {{
      {Json{{"num", 1}}, true, "1"},
      {Json{{"num", 99}}, true, "99"},
      {Json{{"num", 100}}, true, "99+"},
      {Json{{"num", "250"}}, true, "99+"},
      {Json{{"num", 0}}, false, ""},
      {Json{{"num", -3}}, false, ""},
      {Json::object(), false, ""},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userInfo.dump());
    app().notifications().post("changeMesageNumber", {}, c.userInfo);
    EXPECT_EQ(screen.isVisible("#msgImg"), c.shown);
    EXPECT_EQ(screen.text("#badgeNumber"), c.text);
  }
  app().notifications().post("changeMesageNumber", {}, Json{{"num", "abc"}});
  EXPECT_FALSE(screen.isVisible("#msgImg"));
}

TEST_F(TabbarTest, TheTabBoardsPostTheUnreadInstantMessagesForTheBadge) {
  // A summary without notices: the badge is the unread instant messages alone.
  server.answerJson("qzv.msg.info.get", {{"msgInfo", {{"msg", "Success"}}}});
  im.setSignedIn(ImUserName("qzv10001"));
  // All three messages come from one sender, so the expected "3" counts messages; counting
  // conversations would give 1.
  for (int i = 0; i < 3; ++i)
    im.receive(message("qzv10002", ImConversationId::withUser(ImUserName("qzv10002")), ImMessageBody::makeText("在吗")));
  screen.runUntilIdle();
  screen.tap("#message_button");
  settle();
  EXPECT_EQ(screen.text("#badgeNumber"), "3");
  // A further notification makes the total be worked out anew. It must stay 3 and not be added to
  // the number already shown, which would give 6.
  app().notifications().post("receiveRemoteNotificationchangeNumber");
  settle();
  EXPECT_EQ(screen.text("#badgeNumber"), "3");
}

}  // namespace
}  // namespace qzv::test
