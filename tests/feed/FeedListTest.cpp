// The feed list: paging, likes, deletes, the photo viewer, reloading and
// acting only on its own replies.
#include "common/BoardOpening.h"
#include "common/OpenAllFeed.h"
#include "common/OpenPhotoViewer.h"
#include "feed/ActiveModel.h"
#include "feed/FindActiveBoard_iPhone.h"
#include "feed/FindActiveDetailsBoard_iPhone.h"
#include "feed/UserActiceBoard_iPhone.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "tests/feed/FeedScreens.h"
#include "tests/support/ui/PendingPageBoard.h"

#include <gmock/gmock.h>

namespace qzv::test {
namespace {

// Opens the feed list through the same request the app uses and works it by taps, pulls and alert
// buttons, then checks the list's data, its cells and the requests sent. The fixture prepares a
// first page and an empty reply list before the feed opens, and a test that needs something else
// replaces the answer before opening the feed or before the gesture that triggers the next
// request. After each gesture the test settles, so that answers have arrived before anything is
// read. The default page holds post 7 twice, which separates changes made by post id from changes
// made by row.
class FeedListTest : public FeedScreens {
 protected:
  FeedListTest() {
    server.answerJson("qzv.userdynamic.item.search", postsPage(1, true, firstPage()));
    server.answerJson("qzv.dynamicreply.item.get", success({{"page", {{"page_no", 1}}}, {"dynamicReplyArray", Json::array()}}));
  }
  static Json firstPage() {
    Json twice = feedPost(7, "10002");
    // feedPost gives the id as a number and this copy has it as a string. Json compares 7 and "7"
    // as different, so rows of one post can only be matched by the id's text.
    twice["dynamic_id"] = "7";
    return Json::array({feedPost(7, "10002"), feedPost(8, "10001", 2), twice, feedPost(9, "10003")});
  }
  FindActiveBoard_iPhone* openFeed() {
    // The cast gives null if the request opens some other board, so this also ties OpenAllFeed to
    // this list.
    auto feed = std::dynamic_pointer_cast<FindActiveBoard_iPhone>(openBoard(app(), OpenAllFeed{}));
    return open(feed);
  }
  // Asks the list again at each use, so that a test doesn't depend on a cell staying with its row
  // after the list has changed.
  TemplateCell* row(FindActiveBoard_iPhone& feed, std::size_t index) { return feed.list()->cellAt(index); }
  // Taps the element `selector` inside `cell`.
  void tapIn(TemplateCell* cell, std::string_view selector) {
    ASSERT_TRUE(cell);
    View* element = cell->query(selector).view();
    ASSERT_TRUE(element);
    // The tap goes to a point in the window, so the frames must be up to date before the centre is
    // taken. Since it doesn't call the button's action directly, a button that is off stays
    // silent, which the like test relies on.
    screen.window().layoutIfNeeded();
    screen.tapAt(element->frameInWindow().center());
    settle();
  }
  // textAt turns number and string ids into the same text, so both rows of post 7 read as "7".
  std::vector<std::string> ids(const Json& posts) {
    std::vector<std::string> all;
    for (const Json& post : posts) all.push_back(textAt(post, "dynamic_id"));
    return all;
  }
};

TEST_F(FeedListTest, TheListLoadsEverybodysPostsAndPagesOnWhileThereIsMore) {
  FindActiveBoard_iPhone* feed = openFeed();
  // lastField gives "(none)" for a field that wasn't sent. No pid means everybody's posts, and uid
  // is the viewer.
  EXPECT_EQ(lastField("qzv.userdynamic.item.search", "pid"), "(none)");
  EXPECT_EQ(lastField("qzv.userdynamic.item.search", "uid"), "10001");
  EXPECT_THAT(ids(feed->activeDetail()), ::testing::ElementsAre("7", "8", "7", "9"));
  EXPECT_TRUE(feed->list()->isFooterShown());
  EXPECT_EQ(tip(), "");

  server.answerJson("qzv.userdynamic.item.search", postsPage(2, false, Json::array({feedPost(10, "10002")})));
  // Either gesture may ask for the next page. The scroll is tried only if the footer couldn't be
  // tapped, so a single request goes out.
  ASSERT_TRUE(screen.tapFooter("#active") || screen.scrollList("#active", 2000));
  settle();
  EXPECT_EQ(lastField("qzv.userdynamic.item.search", "page_no"), "2");
  EXPECT_THAT(ids(feed->activeDetail()), ::testing::ElementsAre("7", "8", "7", "9", "10"));
  EXPECT_FALSE(feed->list()->isFooterShown());

  // Page 1 replaces the rows where page 2 added to them: the five posts give way to none.
  server.answerJson("qzv.userdynamic.item.search", postsPage(1, false, Json::array()));
  ASSERT_TRUE(screen.pullToRefresh("#active"));
  settle();
  EXPECT_TRUE(feed->activeDetail().empty());
  EXPECT_FALSE(feed->list()->isFooterShown()) << "an empty first page leaves no footer";
}

TEST_F(FeedListTest, AFailedNextPageIsAskedForAgain) {
  FindActiveBoard_iPhone* feed = openFeed();
  // Page 1 is on screen when page 2 fails. The four posts stay and the page count must remain at
  // 1, because counting up when the request is sent would make the next try ask for page 3.
  server.answer("qzv.userdynamic.item.search", FakeReply::withStatus(500, "down"));
  ASSERT_TRUE(screen.tapFooter("#active") || screen.scrollList("#active", 2000));
  settle();
  EXPECT_EQ(lastField("qzv.userdynamic.item.search", "page_no"), "2");
  EXPECT_EQ(feed->activeDetail().size(), 4u);
  server.answerJson("qzv.userdynamic.item.search", postsPage(2, false, Json::array({feedPost(10, "10002")})));
  ASSERT_TRUE(screen.tapFooter("#active") || screen.scrollList("#active", 2000));
  settle();
  EXPECT_EQ(lastField("qzv.userdynamic.item.search", "page_no"), "2") << "no page is skipped";
  EXPECT_EQ(feed->activeDetail().size(), 5u);
}

TEST_F(FeedListTest, AFailedOrRefusedSearchTakesTheTipDownAndKeepsThePosts) {
  // Set before the feed opens, so the very first load is the one that fails.
  server.answer("qzv.userdynamic.item.search", FakeReply::withStatus(500, "down"));
  FindActiveBoard_iPhone* feed = openFeed();
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_FALSE(screen.isLoadingTipShown());
  // The flag stays false after a failure, so the feed doesn't pass for loaded.
  EXPECT_FALSE(app().shared<ActiveModel>().loaded());

  server.answerJson("qzv.userdynamic.item.search", postsPage(1, false, firstPage()));
  ASSERT_TRUE(screen.pullToRefresh("#active"));
  settle();
  EXPECT_EQ(feed->activeDetail().size(), 4u);
  // A refusal is an answer that arrives and says no, so it takes another path than the 500. The
  // tip is neither the network one nor the text given to refusal.
  server.answerJson("qzv.userdynamic.item.search", refusal("系统繁忙"));
  ASSERT_TRUE(screen.pullToRefresh("#active"));
  settle();
  EXPECT_EQ(tip(), "添加失败！");
}

TEST_F(FeedListTest, ALikeMarksEveryRowOfThatPostAndALikedPostSendsNothing) {
  server.answerJson("qzv.dynamicreply.item.add", success());
  FindActiveBoard_iPhone* feed = openFeed();
  tapIn(row(*feed, 0), "#zanButton");
  ASSERT_EQ(sent("qzv.dynamicreply.item.add"), 1u);
  EXPECT_EQ(lastField("qzv.dynamicreply.item.add", "did"), "7");
  // A like goes out as a reply that has no content.
  EXPECT_EQ(lastField("qzv.dynamicreply.item.add", "content"), "(none)");
  // Rows 0 and 2 are the same post, so both go from 3 likes to 4, though only row 0 was tapped.
  // Row 1 is another post and keeps its 3.
  for (std::size_t i : {0u, 2u}) {
    EXPECT_EQ(feed->activeDetail()[i]["has_good"], "1") << i;
    EXPECT_EQ(feed->activeDetail()[i]["goods_nums"], "4") << i;
  }
  EXPECT_EQ(feed->activeDetail()[1]["goods_nums"], "3");
  // Looks at the cell as well as the data, since a row that wasn't tapped has to be redrawn too.
  EXPECT_EQ(row(*feed, 2)->query("#zanButton").text(), "4");

  // Taps the copy, not the row liked first, so the button must have gone off by post and not by
  // cell.
  tapIn(row(*feed, 2), "#zanButton");
  EXPECT_EQ(sent("qzv.dynamicreply.item.add"), 1u) << "a liked post's button is off";
}

TEST_F(FeedListTest, APostRowWithoutItsIdLikesNothingAndTheListStaysUsable) {
  Json page = firstPage();
  // Two forms of a missing id: row 0 lacks the key, row 1 has it as null. Neither may turn into a
  // request with an empty did.
  page[0].erase("dynamic_id");
  page[1]["dynamic_id"] = nullptr;
  server.answerJson("qzv.userdynamic.item.search", postsPage(1, false, page));
  server.answerJson("qzv.dynamicreply.item.add", success());
  FindActiveBoard_iPhone* feed = openFeed();
  tapIn(row(*feed, 0), "#zanButton");
  tapIn(row(*feed, 1), "#zanButton");
  EXPECT_EQ(sent("qzv.dynamicreply.item.add"), 0u);
  // With no request there is no answer to take a loading tip down, so one put up before the id
  // check would stay and block the list.
  EXPECT_FALSE(screen.isLoadingTipShown());
  tapIn(row(*feed, 3), "#zanButton");
  EXPECT_EQ(sent("qzv.dynamicreply.item.add"), 1u);
  EXPECT_EQ(lastField("qzv.dynamicreply.item.add", "did"), "9");
}

TEST_F(FeedListTest, OnlyOwnPostsOfferTheDeleteAndADeletedPostLeavesByItsId) {
  Json page = firstPage();
  page[1]["user"]["user_id"] = 10001;  // the own id as a number
  server.answerJson("qzv.userdynamic.item.search", postsPage(1, false, page));
  server.answerJson("qzv.dynamicreply.item.add", success());
  server.answerJson("qzv.userdynamic.item.del", success());
  FindActiveBoard_iPhone* feed = openFeed();
  EXPECT_TRUE(row(*feed, 0)->query("#delButton").isHidden());
  // Whether a post is the member's own must not depend on the JSON type of the id, so the number
  // 10001 counts here.
  EXPECT_FALSE(row(*feed, 1)->query("#delButton").isHidden());
  EXPECT_TRUE(row(*feed, 2)->query("#delButton").isHidden());

  tapIn(row(*feed, 1), "#delButton");
  ASSERT_TRUE(screen.alert());
  EXPECT_EQ(screen.alert()->message(), "您确定要删除此条动态吗？");
  // Cancelling must leave the post in place, as the same row is used again below.
  ASSERT_TRUE(screen.chooseAlertButton("取消"));
  settle();
  EXPECT_EQ(sent("qzv.userdynamic.item.del"), 0u);

  tapIn(row(*feed, 1), "#zanButton");  // the post changes before it goes
  tapIn(row(*feed, 1), "#delButton");
  ASSERT_TRUE(screen.chooseAlertButton("确定"));
  settle();
  EXPECT_EQ(lastField("qzv.userdynamic.item.del", "did"), "8");
  // The like has changed the post's fields, so a search for an equal copy of the old post would
  // miss it. Removal by id takes out 8 and leaves both rows of post 7.
  EXPECT_THAT(ids(feed->activeDetail()), ::testing::ElementsAre("7", "7", "9"));
}

TEST_F(FeedListTest, APictureOpensTheViewerOnTheLastEqualPicture) {
  std::optional<OpenPhotoViewer> shown;
  // Stands in for the real viewer and keeps the request it was given. The lambda writes through a
  // reference to a local, so the request has to arrive while this test is still running.
  registerOpener<OpenPhotoViewer>(app(), [&shown](Application& app, const OpenPhotoViewer& request) {
    shown = request;
    return Board::make<PendingPageBoard>(app, "");
  });
  Json post = feedPost(8, "10002", 3);
  // Makes pictures 0 and 2 equal, so that position and content point to different answers.
  post["dynamic_imgs"][2] = post["dynamic_imgs"][0];
  server.answerJson("qzv.userdynamic.item.search", postsPage(1, false, Json::array({post})));
  FindActiveBoard_iPhone* feed = openFeed();
  ListView* pictures = dynamic_cast<ListView*>(row(*feed, 0)->query("#photoList").view());
  ASSERT_TRUE(pictures);
  tapIn(pictures->cellAt(0), "#photoButton");
  ASSERT_TRUE(shown);
  // The index comes from comparing pictures, not from the cell tapped, and the last match wins: 0
  // matches, 1 doesn't, 2 does, so a tap on the first cell gives 2.
  EXPECT_EQ(shown->index, 2);
  ASSERT_EQ(shown->goods.size(), 3u);
  EXPECT_EQ(shown->goods[1]["img_url"], "http://pictures.test/8-1.png");
}

TEST_F(FeedListTest, BackFromADetailReloadsOnlyAfterAChange) {
  server.answerJson("qzv.dynamicreply.item.add", success());
  FindActiveBoard_iPhone* feed = openFeed();
  // The starting count; the later checks only mean something measured against this one search.
  ASSERT_EQ(sent("qzv.userdynamic.item.search"), 1u);
  tapIn(row(*feed, 3), "#activeTitle");
  ASSERT_TRUE(top<FindActiveDetailsBoard_iPhone>());
  EXPECT_EQ(top<FindActiveDetailsBoard_iPhone>()->activeData()["dynamic_id"], 9);
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  EXPECT_EQ(sent("qzv.userdynamic.item.search"), 1u) << "nothing was done in the detail";

  tapIn(row(*feed, 3), "#activeTitle");
  // Taken after the second tap, because the detail opened by the first one has already been left.
  auto* detail = top<FindActiveDetailsBoard_iPhone>();
  ASSERT_TRUE(detail);
  settle();  // the push, the replies read and their tip going
  // This like is the change that makes the return reload the feed: one search at the start and one
  // now make two, and the list begins again at page 1.
  tapIn(detail->list()->cellAt(0), "#zanButton");
  EXPECT_EQ(sent("qzv.dynamicreply.item.add"), 1u);
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  EXPECT_EQ(sent("qzv.userdynamic.item.search"), 2u);
  EXPECT_EQ(lastField("qzv.userdynamic.item.search", "page_no"), "1");
}

TEST_F(FeedListTest, AMemberPagesSearchAboveLeavesTheListAsItWas) {
  FindActiveBoard_iPhone* feed = openFeed();
  // Replaced only after the feed has loaded, so post 20 can reach the feed only if it takes in the
  // member page's answer.
  server.answerJson("qzv.userdynamic.item.search", postsPage(1, false, Json::array({feedPost(20, "10002")})));
  tapIn(row(*feed, 0), "#userActive");
  auto* page = top<UserActiceBoard_iPhone>();
  ASSERT_TRUE(page);
  EXPECT_EQ(lastField("qzv.userdynamic.item.search", "pid"), "10002");
  // Both boards search through the same server method, so the feed must go by who asked and not by
  // the method's name. Otherwise its four rows would turn into post 20.
  EXPECT_THAT(ids(feed->activeDetail()), ::testing::ElementsAre("7", "8", "7", "9"));
  EXPECT_THAT(ids(page->activeDetail()), ::testing::ElementsAre("20")) << "the page shows the reply it asked for";
}

}  // namespace
}  // namespace qzv::test
