// The list of all groups and a member's groups, driven as a person would.
#include "social/OtherUserGroupBoard_iPhone.h"
#include "social/UserGroupInfoBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenGroupList.h"
#include "common/OpenMemberGroups.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/list/LoadMoreFooter.h"
#include "platform/ui/list/RefreshHeader.h"
#include "social/FindModel.h"
#include "social/UserGroupCreateBoard_iPhone.h"
#include "social/UserGroupDetailBoard_iPhone.h"
#include "tests/social/PeopleScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// The fixture serves pages of made-up groups and opens the list over another page. An answer stays
// in force until it is replaced, so a test sets the next page before the gesture that asks for it.
class GroupListsTest : public PeopleScreens {
 protected:
  // A group summary; without photos when `photo` is empty.
  static Json summary(int id, const std::string& photo = "/g/s.jpg") {
    // The member count is text and the limit a number, so the row's "12/50" also shows that both
    // forms are read.
    Json photos = Json::array();
    if (!photo.empty()) photos.push_back({{"group_img_id", id * 10}, {"group_img_img", "/g/l.jpg"}, {"group_img_thum", photo}});
    return {{"group_id", std::to_string(id)}, {"group_name", "群" + std::to_string(id)},
            {"group_detail", "简介" + std::to_string(id)}, {"group_imgs", photos},
            {"user_num", "12"}, {"max_num", 50}};
  }
  // A reply of `count` groups from `firstId`, page `pageNo` with `hasNext`.
  static Json page(int firstId, int count, int pageNo, int hasNext) {
    // Ids run on from firstId, so a row's name tells which page it came from: page(200, 3, 2, 1)
    // holds 群200 to 群202.
    Json groups = Json::array();
    for (int i = 0; i < count; ++i) groups.push_back(summary(firstId + i));
    return success({{"userGroupArray", groups}, {"page", {{"page_no", pageNo}, {"has_next", hasNext}}}});
  }
  void answerPage(int firstId, int count, int pageNo, int hasNext) {
    server.answerJson("qzv.usergroup.item.search", page(firstId, count, pageNo, hasNext));
  }
  UserGroupInfoBoard_iPhone* openList(bool loaded = false) {
    // The flag is set before the list appears, because the list looks at it when it comes on
    // screen.
    app().shared<FindModel>().setLoaded(loaded);
    open<PageBelow>();
    screen.stack().push(openBoard(app(), OpenGroupList{}), false);
    settle();
    return top<UserGroupInfoBoard_iPhone>();
  }
  std::size_t searches() { return sent("qzv.usergroup.item.search"); }
  bool footerShown() { return screen.list("#list") && screen.list("#list")->isFooterShown(); }
  // True while either the pull-down header or the load-more footer is at work.
  bool loaderBusy() {
    ListView* list = screen.list("#list");
    return list && (list->header().isLoading() || list->footer().isLoading());
  }
};

// The pages have 3, 3 and 2 groups and must add up to 8 rows; the pull then leaves only the 2 of
// its own page.
TEST_F(GroupListsTest, PagesAppendUntilHasNextIsZeroAndAPullShowsPageOneAlone) {
  // Three rows are far fewer than the 20 asked for, and the footer must still show: has_next
  // decides, not the number of rows.
  answerPage(100, 3, 1, 1);
  auto* groups = openList();
  ASSERT_TRUE(groups);
  EXPECT_EQ(lastField("qzv.usergroup.item.search", "page_no"), "1");
  EXPECT_EQ(lastField("qzv.usergroup.item.search", "page_size"), "20");
  EXPECT_EQ(shownTexts("#list", "#userNick"), (std::vector<std::string>{"群100", "群101", "群102"}));
  EXPECT_TRUE(footerShown());

  answerPage(200, 3, 2, 1);
  ASSERT_TRUE(dragToLoadMore());
  settle();
  EXPECT_EQ(lastField("qzv.usergroup.item.search", "page_no"), "2");
  answerPage(300, 2, 3, 0);
  ASSERT_TRUE(dragToLoadMore());
  settle();
  EXPECT_EQ(lastField("qzv.usergroup.item.search", "page_no"), "3");
  EXPECT_EQ(groups->rows().size(), 8u);
  EXPECT_EQ(groups->pageNo(), 3);
  EXPECT_FALSE(footerShown());

  // Ids from 400 make sure that the rows left are the new ones.
  answerPage(400, 2, 1, 0);
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_EQ(lastField("qzv.usergroup.item.search", "page_no"), "1");
  EXPECT_EQ(groups->rows().size(), 2u);
  EXPECT_EQ(shownTexts("#list", "#userNick"), (std::vector<std::string>{"群400", "群401"}));
  EXPECT_FALSE(loaderBusy());
}

TEST_F(GroupListsTest, AFirstPageWithoutNextHidesTheFooterAndLoadMoreSendsNothing) {
  // A full page of 20 rows with has_next at 0, so the row count alone would wrongly suggest
  // another page.
  answerPage(100, 20, 1, 0);
  auto* groups = openList();
  ASSERT_TRUE(groups);
  EXPECT_FALSE(footerShown());
  // Even with the footer forced into view, asking for more sends nothing.
  screen.list("#list")->showFooter(true);
  ASSERT_TRUE(dragToLoadMore());
  settle();
  // Only the first fetch. The footer must also end its loading, though no reply will come to end
  // it.
  EXPECT_EQ(searches(), 1u);
  EXPECT_FALSE(screen.list("#list")->footer().isLoading());
  EXPECT_FALSE(screen.list("#list")->footer().hasMore());
}

// The list starts with two rows, so the empty page has something to clear. It is a normal result
// and brings no message.
TEST_F(GroupListsTest, AnEmptyFirstPageLeavesAnEmptyList) {
  answerPage(100, 2, 1, 0);
  auto* groups = openList();
  ASSERT_TRUE(groups);
  answerPage(0, 0, 1, 0);
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_TRUE(groups->rows().empty());
  EXPECT_TRUE(shownTexts("#list", "#userNick").empty());
  EXPECT_EQ(tip(), "");
}

TEST_F(GroupListsTest, ARowShowsMembersOfLimitAndThePlaceholderWithoutPhotos) {
  // Here page_no and has_next are text, where page() sends numbers; both forms have to work.
  server.answerJson("qzv.usergroup.item.search",
                    success({{"userGroupArray", Json::array({summary(7, "/g/7s.jpg"), summary(8, "")})},
                             {"page", {{"page_no", "1"}, {"has_next", "0"}}}}));
  ASSERT_TRUE(openList());
  ASSERT_TRUE(row(0) && row(1));
  EXPECT_EQ(row(0)->query("#userAge").text(), "12/50");
  EXPECT_EQ(row(0)->query("#activeTitle").text(), "简介7");
  EXPECT_EQ(row(0)->query("#userImage").view()->image(), ImageRef::remote("/g/7s.jpg"));
  // Group 8 has an empty photo list, so its picture comes from the bundle.
  EXPECT_EQ(row(1)->query("#userImage").view()->image(), ImageRef::bundle("defaultImg.png"));
}

TEST_F(GroupListsTest, ComingOnScreenFetchesWithoutRowsOrWithTheFlagClearedAndKeepsRowsOtherwise) {
  // The market's entry leaves the flag set: a new list still fetches.
  answerPage(100, 2, 1, 0);
  // The flag says loaded, but this list has no rows yet, and that alone is reason to fetch.
  auto* groups = openList(true);
  ASSERT_TRUE(groups);
  EXPECT_EQ(searches(), 1u);
  EXPECT_EQ(groups->rows().size(), 2u);

  // Back from a group's page, whose record marked the model loaded: the rows stay.
  answerGroup(groupRecord(100, 3));
  // Rows count from 0, so this is group 101, and the page must ask for that id.
  ASSERT_TRUE(tapRow(1));
  settle();
  ASSERT_TRUE(top<UserGroupDetailBoard_iPhone>());
  EXPECT_EQ(lastField("qzv.usergroup.item.get", "gid"), "101");
  screen.stack().pop(false);
  settle();
  // Rows present and the flag up: coming back must not fetch again.
  EXPECT_EQ(searches(), 1u);
  EXPECT_EQ(groups->rows().size(), 2u);

  // The flag cleared while away (a group created): page 1 again.
  app().shared<FindModel>().setLoaded(false);
  push<PageBelow>();
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(searches(), 2u);
  EXPECT_EQ(lastField("qzv.usergroup.item.search", "page_no"), "1");
}

// Every row of the table starts from the same three groups, and none of the bad replies may change
// them.
TEST_F(GroupListsTest, RefusalsAndFailuresKeepTheRowsAndEndTheLoaders) {
  answerPage(100, 3, 1, 1);
  auto* groups = openList();
  ASSERT_TRUE(groups);
  struct Case {
    FakeReply reply;
    bool pull;  // else load more
    const char* tip;
  };
  // A refusal shows the list's own text, not the server's "服务繁忙". A reply that can't be read
  // counts as a network error, just like a 500. Both kinds are tried with a pull and with loading
  // more.
  const Case cases[] = {
      {FakeReply::json(envelope("Failure", "服务繁忙")), true, "加载失败。。"},
      {FakeReply::withStatus(500, "oops"), true, "网络错误！"},
      {FakeReply::json(envelope("Failure", "服务繁忙")), false, "加载失败。。"},
      {FakeReply::text("not json"), false, "网络错误！"},
  };
  for (const Case& c : cases) {
    server.answer("qzv.usergroup.item.search", c.reply);
    ASSERT_TRUE(c.pull ? screen.pullToRefresh("#list") : dragToLoadMore()) << c.tip;
    // Enough for the reply to arrive, but short enough for the message to be still up.
    screen.advance(0.1);
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(loading()) << c.tip;
    EXPECT_FALSE(loaderBusy()) << c.tip;
    EXPECT_EQ(groups->rows().size(), 3u) << c.tip;
    settle();
    settle();
  }
  // A failed load-more asks for the same page the next time.
  answerPage(200, 1, 2, 0);
  ASSERT_TRUE(dragToLoadMore());
  settle();
  EXPECT_EQ(lastField("qzv.usergroup.item.search", "page_no"), "2");
  EXPECT_EQ(groups->rows().size(), 4u);
}

// The member's list belongs to 10002, but a group created from there is the user's own, so the
// limit must be asked for 10001.
TEST_F(GroupListsTest, TheCreateButtonOpensTheOwnGroupCreationFromEitherList) {
  answerPage(100, 1, 1, 0);
  server.answerJson("qzv.user.group.get", success({{"userGroupArray", Json::array()}}));
  // The creation page asks how many groups the user may have.
  server.answerJson("qzv.usergroup.max.get", success({{"num", 3}}));
  ASSERT_TRUE(openList());
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_TRUE(top<UserGroupCreateBoard_iPhone>());
  screen.stack().push(openBoard(app(), OpenMemberGroups{"10002"}), false);
  settle();
  ASSERT_TRUE(top<OtherUserGroupBoard_iPhone>());
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_TRUE(top<UserGroupCreateBoard_iPhone>());
  EXPECT_EQ(lastField("qzv.usergroup.max.get", "uid"), "10001");
}

// Unlike the list of all groups, this one fetches each time it appears, whether or not it has
// rows. Its reply has no page block.
TEST_F(GroupListsTest, AMembersGroupsAreFetchedAtEveryAppearance) {
  server.answerJson("qzv.user.group.get", success({{"userGroupArray", Json::array({summary(5), summary(6)})}}));
  open<PageBelow>();
  screen.stack().push(openBoard(app(), OpenMemberGroups{"10002"}), false);
  settle();
  auto* groups = top<OtherUserGroupBoard_iPhone>();
  ASSERT_TRUE(groups);
  EXPECT_EQ(lastField("qzv.user.group.get", "uid"), "10002");
  EXPECT_EQ(shownTexts("#list", "#userNick"), (std::vector<std::string>{"群5", "群6"}));

  // None: an empty list and no message.
  server.answerJson("qzv.user.group.get", success({{"userGroupArray", Json::array()}}));
  // Covering and uncovering the list makes it appear again, which accounts for the second request.
  push<PageBelow>();
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(sent("qzv.user.group.get"), 2u);
  EXPECT_TRUE(groups->rows().empty());
  EXPECT_TRUE(shownTexts("#list", "#userNick").empty());
  EXPECT_EQ(tip(), "");

  // A refusal keeps what is shown.
  server.answerJson("qzv.user.group.get", success({{"userGroupArray", Json::array({summary(9)})}}));
  push<PageBelow>();
  screen.stack().pop(false);
  settle();
  server.answerJson("qzv.user.group.get", envelope("Failure", "没有权限"));
  push<PageBelow>();
  screen.stack().pop(false);
  // A short step, so that the message can still be read.
  screen.advance(0.1);
  EXPECT_EQ(tip(), "加载失败。。");
  EXPECT_EQ(groups->rows().size(), 1u);
}

}  // namespace
}  // namespace qzv::test
