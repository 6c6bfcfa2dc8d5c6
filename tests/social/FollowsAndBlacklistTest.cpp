// The follow lists and the blacklist, driven as a person would.
#include "social/BlackBoard_iPhone.h"
#include "social/UserLookBoard_iPhone.h"

#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "tests/social/PeopleScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class FollowsTest : public PeopleScreens {
 protected:
  // A follow-list reply of members `ids`, page 1, with `hasNext`.
  static Json concerns(const std::vector<int>& ids, int pageNo = 1, int hasNext = 0) {
    Json rows = Json::array();
    // The nick carries the id, so 10002 shows as 关10002 and the expected rows can be read off the
    // ids in the reply.
    for (int id : ids) rows.push_back({{"concern_user", memberSummary(id, "关" + std::to_string(id), 2, "")}});
    return success({{"userConcernArray", rows}, {"page", {{"page_no", pageNo}, {"has_next", hasNext}}}});
  }
  UserLookBoard_iPhone* openFollows() {
    open<PageBelow>();
    screen.stack().push(Board::make<UserLookBoard_iPhone>(app()), false);
    settle();
    return top<UserLookBoard_iPhone>();
  }
  bool footerShown() { return screen.list("#list") && screen.list("#list")->isFooterShown(); }
};

TEST_F(FollowsTest, EachAppearanceAndTabRestartsAtPageOneWithItsState) {
  server.answerJson("qzv.user.concern.get", concerns({10002, 10003}, 1, 1));
  auto* page = openFollows();
  ASSERT_TRUE(page);
  EXPECT_EQ(lastField("qzv.user.concern.get", "state"), "1");
  EXPECT_EQ(lastField("qzv.user.concern.get", "page_no"), "1");
  EXPECT_EQ(lastField("qzv.user.concern.get", "page_size"), "20");
  EXPECT_EQ(shownTexts("#list", "#userNick"), (std::vector<std::string>{"关10002", "关10003"}));
  // A member without photos shows no avatar.
  ASSERT_TRUE(row(0));
  EXPECT_TRUE(row(0)->query("#userImage").view()->image().empty());
  EXPECT_TRUE(footerShown());

  server.answerJson("qzv.user.concern.get", concerns({10004}, 2, 0));
  ASSERT_TRUE(dragToLoadMore());
  settle();
  EXPECT_EQ(lastField("qzv.user.concern.get", "page_no"), "2");
  EXPECT_EQ(page->corcernArray().size(), 3u);
  EXPECT_FALSE(footerShown());

  server.answerJson("qzv.user.concern.get", concerns({10005}));
  // The page number has reached 2 by now, so asking for page 1 here shows that a change of tab
  // starts the paging afresh, and the single row shows that the old rows are replaced and not
  // added to.
  ASSERT_TRUE(screen.tap("#fansTab"));
  settle();
  EXPECT_EQ(lastField("qzv.user.concern.get", "state"), "2");
  EXPECT_EQ(lastField("qzv.user.concern.get", "page_no"), "1");
  EXPECT_EQ(shownTexts("#list", "#userNick"), std::vector<std::string>{"关10005"});

  // Back from a member page: the fans again from page 1.
  ASSERT_TRUE(tapRow(0));
  settle();
  EXPECT_EQ(openedMembers, std::vector<std::string>{"10005"});
  // Counted before the return, so that the page's reappearance is seen to cause exactly one more
  // request, with the fans' state 2 still chosen.
  const std::size_t asked = sent("qzv.user.concern.get");
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(sent("qzv.user.concern.get"), asked + 1);
  EXPECT_EQ(lastField("qzv.user.concern.get", "state"), "2");
}

// Twenty rows fill the page size of 20, yet has_next is 0: the footer and the next request go by
// the reply's flag and not by a full page.
TEST_F(FollowsTest, LoadMoreAsksOnlyWhileThereIsANextPage) {
  std::vector<int> twenty;
  for (int i = 0; i < 20; ++i) twenty.push_back(10100 + i);
  server.answerJson("qzv.user.concern.get", concerns(twenty, 1, 0));
  ASSERT_TRUE(openFollows());
  EXPECT_FALSE(footerShown());
  // Put up by hand, since the page has hidden it, so that the drag below can reach the load-more
  // step; the count of requests then stays at the first one.
  screen.list("#list")->showFooter(true);
  ASSERT_TRUE(dragToLoadMore());
  settle();
  EXPECT_EQ(sent("qzv.user.concern.get"), 1u);
  EXPECT_FALSE(footerShown());
}

TEST_F(FollowsTest, OnlyTheReplyToTheLatestTabShows) {
  server.answerJson("qzv.user.concern.get", concerns({10002}));
  ASSERT_TRUE(openFollows());
  // The fans' request is held back; the following tab is chosen again and
  // answered first, then the fans' reply comes late.
  server.answer("qzv.user.concern.get", FakeReply::none());
  auto* page = top<UserLookBoard_iPhone>();
  // The signals are handed to the page with no settling between them, so the second tab is chosen
  // while the first one's request is still unanswered; a tap followed by settle would not overlap
  // the two.
  ViewSignal fans(std::string(UserLookBoard_iPhone::declaredClass), "fans");
  page->receive(fans);
  server.answerJson("qzv.user.concern.get", concerns({10003}));
  ViewSignal following(std::string(UserLookBoard_iPhone::declaredClass), "corcern");
  page->receive(following);
  settle();
  EXPECT_EQ(shownTexts("#list", "#userNick"), std::vector<std::string>{"关10003"});
  // The held fans' request ends in a time-out: none of its rows show.
  screen.advance(31);
  EXPECT_EQ(shownTexts("#list", "#userNick"), std::vector<std::string>{"关10003"});
}

TEST_F(FollowsTest, ARefusalShowsItsTextAndKeepsTheRows) {
  server.answerJson("qzv.user.concern.get", concerns({10002}));
  ASSERT_TRUE(openFollows());
  // The reply arrives but its envelope says Failure, so the text shown is the server's own; the
  // rows of the following tab stay although the fans' tab was tapped.
  server.answerJson("qzv.user.concern.get", envelope("Failure", "请稍后再试"));
  ASSERT_TRUE(screen.tap("#fansTab"));
  settle();
  EXPECT_EQ(tip(), "请稍后再试");
  EXPECT_EQ(shownTexts("#list", "#userNick"), std::vector<std::string>{"关10002"});
}

class BlacklistTest : public PeopleScreens {
 protected:
  static Json blocked(const std::vector<int>& ids, int pageNo = 1, int hasNext = 0) {
    Json rows = Json::array();
    // Even ids get a photo and odd ids none, so 10002 has /b.jpg and 10003 an empty path.
    for (int id : ids) rows.push_back({{"backlist_user", memberSummary(id, "黑" + std::to_string(id), 1, id % 2 ? "" : "/b.jpg")}});
    // total_page stays 1 in each reply, also beside a has_next of 1, so a page that went by
    // total_page would fail the footer checks below.
    return success({{"blacklistArray", rows}, {"page", {{"page_no", pageNo}, {"total_page", 1}, {"has_next", hasNext}}}});
  }
  BlackBoard_iPhone* openBlacklist() {
    open<PageBelow>();
    screen.stack().push(Board::make<BlackBoard_iPhone>(app()), false);
    settle();
    return top<BlackBoard_iPhone>();
  }
  std::vector<std::string> shown() { return shownTexts("#list", "#nick"); }
  bool footerShown() { return screen.list("#list") && screen.list("#list")->isFooterShown(); }
};

TEST_F(BlacklistTest, RemovalTakesTheRowAwayOnlyForAResultOfOneOrMore) {
  server.answerJson("qzv.user.blacklist.get", blocked({10002, 10003, 10004}));
  auto* page = openBlacklist();
  ASSERT_TRUE(page);
  EXPECT_EQ(lastField("qzv.user.blacklist.get", "page_no"), "1");
  EXPECT_EQ(lastField("qzv.user.blacklist.get", "page_size"), "20");
  EXPECT_EQ(shown(), (std::vector<std::string>{"黑10002", "黑10003", "黑10004"}));
  EXPECT_FALSE(footerShown());

  struct Case {
    const char* what;
    // A null reply stands for choosing cancel, where no request may go out.
    Json reply;
    std::vector<std::string> left;
    std::string tip;
  };
  // The order matters, as the cases share one open page: the first three must leave all rows, and
  // the last takes 10002 away, after which row 0 would no longer be the bid 10002 checked below.
  // The refused reply carries result 1 to show that the envelope counts before the result.
  const std::vector<Case> cases = {
      {"cancelled", Json(), {"黑10002", "黑10003", "黑10004"}, ""},
      {"result 0", success({{"result", 0}}), {"黑10002", "黑10003", "黑10004"}, ""},
      {"refused", envelope("Failure", "操作失败", {{"result", 1}}), {"黑10002", "黑10003", "黑10004"}, "操作失败"},
      {"result 1", success({{"result", "1"}}), {"黑10003", "黑10004"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts the count at zero for each case; with it the empty list of fetches shows that the row
    // is removed on the page without loading the list again.
    server.clearRequests();
    ASSERT_TRUE(tapRow(0));
    settle();
    EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"确定", "取消"}));
    if (c.reply.is_null()) {
      ASSERT_TRUE(screen.chooseSheet("取消"));
    } else {
      server.answerJson("qzv.user.blacklist.del", c.reply);
      ASSERT_TRUE(screen.chooseSheet("确定"));
    }
    settle();
    EXPECT_EQ(sent("qzv.user.blacklist.del"), c.reply.is_null() ? 0u : 1u);
    if (!c.reply.is_null()) {
      EXPECT_EQ(lastField("qzv.user.blacklist.del", "bid"), "10002");
    }
    EXPECT_TRUE(requests("qzv.user.blacklist.get").empty());
    EXPECT_EQ(shown(), c.left);
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(loading());
    // Gives a tip time to leave, so the refusal's text is not read as the next case's tip, which
    // must be empty.
    screen.advance(3);
  }
}

TEST_F(BlacklistTest, PagesRefreshAndLoadersEndOnEveryOutcome) {
  server.answerJson("qzv.user.blacklist.get", blocked({10002, 10003}, 1, 1));
  auto* page = openBlacklist();
  ASSERT_TRUE(page);
  EXPECT_TRUE(footerShown());
  // A member without photos shows no avatar; one with a photo shows it.
  ASSERT_TRUE(row(0) && row(1));
  EXPECT_EQ(row(0)->query("#userImg").view()->image().value, "/b.jpg");
  EXPECT_TRUE(row(1)->query("#userImg").view()->image().empty());

  server.answerJson("qzv.user.blacklist.get", blocked({10004}, 2, 0));
  ASSERT_TRUE(dragToLoadMore());
  settle();
  EXPECT_EQ(lastField("qzv.user.blacklist.get", "page_no"), "2");
  EXPECT_EQ(page->blackArray().size(), 3u);
  EXPECT_FALSE(footerShown());

  server.answer("qzv.user.blacklist.get", FakeReply::withStatus(500, ""));
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_EQ(lastField("qzv.user.blacklist.get", "page_no"), "1");
  EXPECT_FALSE(screen.list("#list")->header().isLoading());
  EXPECT_FALSE(loading());
  EXPECT_EQ(tip(), "网络错误！");
  screen.advance(3);

  server.answerJson("qzv.user.blacklist.get", blocked({10006}));
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_EQ(shown(), std::vector<std::string>{"黑10006"});

  ASSERT_TRUE(row(0));
  // Tapping the row itself opens the removal sheet on this page, so the tap goes to the centre of
  // the detail view inside it to open the member.
  screen.tapAt(row(0)->query("#userDetail").view()->frameInWindow().center());
  settle();
  EXPECT_EQ(openedMembers, std::vector<std::string>{"10006"});
}

}  // namespace
}  // namespace qzv::test
