// The contacts tab and the friend search, driven as a person would.
#include "social/UserPeopleBoard_iPhone.h"
#include "social/UserPeopleSearchBoard_iPhone.h"

#include "accounts/PeopleModel.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "social/FindModel.h"
#include "social/UserGroupDetailBoard_iPhone.h"
#include "social/UserPeopleAddBoard_iPhone.h"
#include "tests/social/PeopleScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class PeopleBoardTest : public PeopleScreens {
 protected:
  PeopleBoardTest() {
    // friendPage takes the first id, the number of friends, the page number and the number of
    // pages, so this is ids 10100 to 10102 on page 1 of 1.
    server.answerJson("qzv.user.friend.get", friendPage(10100, 3, 1, 1));
    server.answerJson("qzv.user.group.get", success({{"userGroupArray", {groupSummary(501, "读书会"), groupSummary(502, "徒步")}}}));
    answerGroup(groupRecord(501, 0));
  }
  static Json groupSummary(long long id, const std::string& name) {
    // The counts are sent as text here and appear joined in the row, as 12/50.
    return {{"group_id", std::to_string(id)}, {"group_name", name}, {"group_detail", "简介"},
            {"user_num", "12"}, {"max_num", "50"}, {"group_imgs", {{{"group_img_thum", "/g.jpg"}}}}};
  }
  UserPeopleBoard_iPhone* openPeople() {
    board_ = open<UserPeopleBoard_iPhone>();
    return board_.get();
  }
  // A tab chosen while the loading tip of the last one still shows.
  void quickTab(const char* tab) {
    // The signal goes straight to the board with the tab's name, without a tap on the screen.
    ViewSignal signal(std::string(UserPeopleBoard_iPhone::declaredClass), tab);
    board_->receive(signal);
  }
  // What is presented over the tab: by the board or by the window's stack.
  ViewController* presentedOver() {
    // A page may be presented by either, so the board is asked first and the window's stack
    // second.
    return board_->presented() ? board_->presented() : screen.stack().presented();
  }
  void clearSearch() {
    while (!screen.text("#searchInput").empty()) screen.pressBackspace();
  }
  // Friends and groups share one list but use different labels for the name, so each helper picks
  // out its own kind of row.
  std::vector<std::string> friendsShown() { return shownTexts("#list", "#nick"); }
  std::vector<std::string> groupsShown() { return shownTexts("#list", "#userNick"); }
  bool footerShown() { return screen.list("#list") && screen.list("#list")->isFooterShown(); }

  std::shared_ptr<UserPeopleBoard_iPhone> board_;
};

TEST_F(PeopleBoardTest, TheFooterFollowsThePageNumbersOfEachReply) {
  struct Case {
    int pageNo, totalPage;
    bool footer;
  };
  // The footer shows while the page number is below the total: 1 of 3 has it, 3 of 3 does not, and
  // neither does a total of 0.
  for (const Case& c : {Case{1, 0, false}, Case{1, 1, false}, Case{1, 3, true}, Case{3, 3, false}}) {
    SCOPED_TRACE(std::to_string(c.pageNo) + "/" + std::to_string(c.totalPage));
    server.answerJson("qzv.user.friend.get", friendPage(10100, c.totalPage == 0 ? 0 : 2, c.pageNo, c.totalPage));
    app().shared<PeopleModel>().setLoaded(false);
    // The first pass opens the board, which fetches by itself; later passes reuse it, and the tap
    // on the tab makes it ask again.
    if (!board_) openPeople();
    ASSERT_TRUE(screen.tap("#peopleTab"));
    settle();
    EXPECT_EQ(footerShown(), c.footer);
    EXPECT_EQ(board_->pageNo(), c.pageNo);
  }
  // No friends: the search-bar row alone.
  server.answerJson("qzv.user.friend.get", friendPage(0, 0, 1, 0));
  ASSERT_TRUE(screen.tap("#peopleTab"));
  settle();
  EXPECT_TRUE(friendsShown().empty());
  EXPECT_EQ(screen.list("#list")->total(), 1u);
}

TEST_F(PeopleBoardTest, BackOnTheFriendsTabTheFooterWaitsForTheFirstPagesTotal) {
  server.answerJson("qzv.user.friend.get", friendPage(10100, 2, 1, 3));
  openPeople();
  ASSERT_TRUE(footerShown());
  ASSERT_TRUE(screen.tap("#groupTab"));
  settle();
  EXPECT_FALSE(footerShown());
  // The friends request goes unanswered, so the board has just the old total of 3 to go by and
  // must not use it.
  server.answer("qzv.user.friend.get", FakeReply::none());
  ASSERT_TRUE(screen.tap("#peopleTab"));
  settle();
  EXPECT_FALSE(footerShown()) << "the total of the earlier pages decides nothing";
  server.answerJson("qzv.user.friend.get", friendPage(10100, 2, 1, 2));
  // The last request never got its reply, so the tab is chosen by signal and not by a tap.
  quickTab("people");
  settle();
  EXPECT_TRUE(footerShown()) << "page 1 of 2";
}

TEST_F(PeopleBoardTest, LoadMoreAsksTheNextPageAndAppendsItUntilTheLast) {
  server.answerJson("qzv.user.friend.get", friendPage(10100, 2, 1, 2));
  openPeople();
  EXPECT_EQ(friendsShown(), (std::vector<std::string>{"友10100", "友10101"}));
  // The second page brings one friend, which takes the list from 2 rows to 3. As page 2 of 2 it
  // also ends the loading.
  server.answerJson("qzv.user.friend.get", friendPage(10200, 1, 2, 2));
  ASSERT_TRUE(dragToLoadMore());
  settle();
  EXPECT_EQ(lastField("qzv.user.friend.get", "page_no"), "2");
  EXPECT_EQ(lastField("qzv.user.friend.get", "page_size"), "20");
  EXPECT_EQ(board_->peopleArray().size(), 3u);
  EXPECT_FALSE(footerShown());

  // A footer left in view past the last page only hides itself.
  const std::size_t asked = sent("qzv.user.friend.get");
  // The footer is forced back into view to reach the case where a drag finds no next page; the
  // request count must then stay the same.
  screen.list("#list")->showFooter(true);
  ASSERT_TRUE(dragToLoadMore());
  settle();
  EXPECT_EQ(sent("qzv.user.friend.get"), asked);
  EXPECT_FALSE(footerShown());
}

TEST_F(PeopleBoardTest, AppearingFetchesOnlyWhenTheShownTabIsNotLoaded) {
  openPeople();
  ASSERT_EQ(sent("qzv.user.friend.get"), 1u);
  EXPECT_EQ(lastField("qzv.user.friend.get", "page_no"), "1");
  EXPECT_EQ(friendsShown().size(), 3u);

  // Back from a page pushed over the tab: the list stays.
  screen.stack().push(Board::make<PageBelow>(app()), false);
  settle();
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(sent("qzv.user.friend.get"), 1u);

  // The tab bar's button clears the flags: the shown tab is fetched again.
  ASSERT_TRUE(screen.tap("#groupTab"));
  settle();
  EXPECT_EQ(sent("qzv.user.group.get"), 1u);
  screen.stack().push(Board::make<PageBelow>(app()), false);
  settle();
  app().shared<FindModel>().setLoaded(false);
  // Both flags are cleared, but just the shown tab asks again: group reads go from 1 to 2 while
  // friend reads stay at 1.
  app().shared<PeopleModel>().setLoaded(false);
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(sent("qzv.user.group.get"), 2u);
  EXPECT_EQ(sent("qzv.user.friend.get"), 1u);
  EXPECT_EQ(board_->type(), "group");
}

TEST_F(PeopleBoardTest, EachTabKeepsItsRowsAndTakesOnlyItsOwnReplies) {
  openPeople();
  ASSERT_TRUE(screen.tap("#groupTab"));
  settle();
  EXPECT_EQ(groupsShown(), (std::vector<std::string>{"读书会", "徒步"}));
  ASSERT_TRUE(row(0));
  EXPECT_EQ(row(0)->query("#userAge").text(), "12/50");
  EXPECT_FALSE(footerShown());
  EXPECT_FALSE(screen.isVisible("#imgOne"));
  EXPECT_TRUE(screen.isVisible("#imgTwo"));

  // A friends reply arriving while the groups show stays with the friends.
  server.answerJson("qzv.user.friend.get", friendPage(10300, 1, 1, 1));
  // Nothing settles between the two signals, so the friends reply comes in when the groups tab is
  // already chosen. It must go to the friends' rows and leave the groups on view.
  quickTab("people");
  quickTab("group");
  settle();
  EXPECT_EQ(groupsShown(), (std::vector<std::string>{"读书会", "徒步"}));
  ASSERT_TRUE(screen.tap("#peopleTab"));
  settle();
  EXPECT_EQ(friendsShown(), (std::vector<std::string>{"友10300"}));

  // Another board's friend search does not refill the tab.
  auto search = Board::make<UserPeopleSearchBoard_iPhone>(app());
  server.answerJson("qzv.user.friend.get", friendPage(10400, 2, 1, 1));
  // The search board is passed along with the request. The tab uses the same shared model, yet it
  // must not take a reply meant for another board.
  app().shared<PeopleModel>().getFriend(Json{{"pageNo", "1"}, {"pageSize", "100"}, {"nick", "友"}}, search.get());
  settle();
  EXPECT_EQ(friendsShown(), (std::vector<std::string>{"友10300"}));
}

TEST_F(PeopleBoardTest, FailuresTakeTheTipDownAndRefusalsShowNothing) {
  server.answer("qzv.user.friend.get", FakeReply::withStatus(500, "oops"));
  openPeople();
  EXPECT_FALSE(loading());
  EXPECT_EQ(tip(), "网络错误！");
  // Lets the network tip run out, so the empty tip checked below belongs to the refusal.
  screen.advance(3);

  // A good reply in between gives the list two rows for the refusal to leave alone.
  server.answerJson("qzv.user.friend.get", friendPage(10100, 2, 1, 1));
  ASSERT_TRUE(screen.tap("#peopleTab"));
  settle();
  server.answerJson("qzv.user.friend.get", envelope("Failure", "没有权限"));
  ASSERT_TRUE(screen.tap("#peopleTab"));
  settle();
  EXPECT_FALSE(loading());
  EXPECT_EQ(tip(), "");
  // The refused fetch keeps the two rows of the last good reply.
  EXPECT_EQ(friendsShown().size(), 2u);
}

TEST_F(PeopleBoardTest, ARefusedOrFailedPageOnReturnLeavesTheRowsBehindIt) {
  openPeople();
  ASSERT_TRUE(screen.tap("#groupTab"));
  settle();
  ASSERT_EQ(groupsShown(), (std::vector<std::string>{"读书会", "徒步"}));
  const std::pair<const char*, FakeReply> outcomes[] = {
      {"refused", FakeReply::json(envelope("Failure", "没有权限"))},
      {"status 500", FakeReply::withStatus(500, "oops")},
  };
  for (const auto& [name, reply] : outcomes) {
    SCOPED_TRACE(name);
    server.answer("qzv.user.group.get", reply);
    screen.stack().push(Board::make<PageBelow>(app()), false);
    settle();
    // Without this the return would fetch nothing and the scripted reply would never be used.
    app().shared<FindModel>().setLoaded(false);
    screen.stack().pop(false);
    settle();
    EXPECT_EQ(groupsShown(), (std::vector<std::string>{"读书会", "徒步"}));
    EXPECT_FALSE(loading());
    // Time passes so that a tip from this case is gone before the next one.
    screen.advance(3);
  }
}

TEST_F(PeopleBoardTest, RowsOpenTheMemberTheGroupAndTheAddPage) {
  openPeople();
  // On the friends tab row 0 is the search bar, so the first friend is row 1. The groups have no
  // such row and start at 0.
  ASSERT_TRUE(tapRow(1));
  settle();
  EXPECT_EQ(openedMembers, std::vector<std::string>{"10100"});
  screen.stack().pop(false);
  settle();

  ASSERT_TRUE(screen.tap("#groupTab"));
  settle();
  // Earlier requests are dropped, so the group id checked below belongs to this opening.
  server.clearRequests();
  ASSERT_TRUE(tapRow(0));
  settle();
  settle();
  ASSERT_TRUE(top<UserGroupDetailBoard_iPhone>());
  // The flag was cleared: the page fetched its group.
  EXPECT_EQ(lastField("qzv.usergroup.item.get", "gid"), "501");
  screen.stack().pop(false);
  settle();

  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_TRUE(top<UserPeopleAddBoard_iPhone>());
}

TEST_F(PeopleBoardTest, TheSearchAsksForTheTrimmedNickAndAPickOpensTheMemberFromTheTab) {
  openPeople();
  ASSERT_TRUE(row(0));
  ASSERT_TRUE(screen.tap("#list #searchField"));
  settle();
  auto* search = dynamic_cast<UserPeopleSearchBoard_iPhone*>(presentedOver());
  ASSERT_TRUE(search);
  // The search page asks for friends as soon as it opens: one page of 100 without a nick, which
  // lastField reports as "(none)".
  EXPECT_EQ(lastField("qzv.user.friend.get", "page_no"), "1");
  EXPECT_EQ(lastField("qzv.user.friend.get", "page_size"), "100");
  EXPECT_EQ(lastField("qzv.user.friend.get", "nick"), "(none)");

  struct Case {
    std::string typed, sent;
  };
  // Spaces around the nick are cut off. Text of spaces alone leaves nothing, and then no nick is
  // sent, as on opening.
  for (const Case& c : {Case{"  小明 ", "小明"}, Case{"   ", "(none)"}}) {
    SCOPED_TRACE(c.typed);
    // The field keeps its text between cases and has to be emptied before the next one is typed.
    clearSearch();
    ASSERT_TRUE(screen.type("#searchInput", c.typed));
    screen.pressReturn();
    settle();
    EXPECT_EQ(lastField("qzv.user.friend.get", "nick"), c.sent);
  }

  server.answerJson("qzv.user.friend.get", friendPage(10500, 1, 1, 1));
  clearSearch();
  ASSERT_TRUE(screen.type("#searchInput", "友10500"));
  screen.pressReturn();
  settle();
  // The search keeps its results in its own array, apart from the tab's three friends.
  EXPECT_EQ(search->peopleArray().size(), 1u);
  // The tab keeps its own rows.
  EXPECT_EQ(board_->peopleArray().size(), 3u);

  watch("searchUser");
  ASSERT_TRUE(tapRow(0));
  // Nothing opens while the page is still closing.
  EXPECT_TRUE(openedMembers.empty());
  settle();
  // The pick is announced by a single post, and the member is opened once the search page has
  // gone.
  EXPECT_EQ(posts("searchUser"), 1);
  EXPECT_EQ(presentedOver(), nullptr);
  EXPECT_EQ(openedMembers, std::vector<std::string>{"10500"});
  // The tab and the member's page make up the stack; the search page leaves nothing between them.
  EXPECT_EQ(depth(), 2u);
}

}  // namespace
}  // namespace qzv::test
