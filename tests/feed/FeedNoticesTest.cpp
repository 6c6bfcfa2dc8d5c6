// The feed notices: paging with the read mark, opening a notice's post,
// deleting a notice.
#include "common/BoardOpening.h"
#include "common/OpenFeedNotices.h"
#include "feed/ActivityMessageBoard_iPhone.h"
#include "feed/FindActiveDetailsBoard_iPhone.h"
#include "platform/ui/cell/SwipeEditCell.h"
#include "platform/ui/list/ListView.h"
#include "tests/feed/FeedScreens.h"

#include <gmock/gmock.h>

namespace qzv::test {
namespace {

// Takes the notices board through paging, opening a notice's post and deleting by swipe, against a
// fake server. The helpers build notices and pages; the fixture sets the answers and opens the
// board, so a test starts with notices 1 and 2 loaded and one read mark sent. Rows are checked in
// the board's paged data, while taps and swipes go through the list's cells. Here notice n belongs
// to post n + 10, so sending the wrong one of the two ids shows up at once.
Json notice(int id, int post) {
  return {{"msgId", id},
          {"msg_content", "会员" + std::to_string(id) + " 赞了你的动态"},
          {"msg_date", "2026-12-18 09:30:00"},
          {"apply_user", feedMember(std::to_string(id), "会员" + std::to_string(id))},
          {"dynamic", {{"dynamic_id", post}}}};
}

// has_next goes out as 1 or 0 and is what the tests vary; total_page stays at 2 throughout.
Json noticesPage(int number, bool hasNext, Json notices) {
  return FeedScreens::success({{"dynamicMsgInfoArray", std::move(notices)},
                               {"page", {{"page_no", number}, {"has_next", hasNext ? 1 : 0}, {"total_page", 2}}}});
}

class FeedNoticesTest : public FeedScreens {
 protected:
  FeedNoticesTest() {
    // These answers must be in place before openBoard, since opening the board already sends
    // requests.
    server.answerJson("qzv.msgread.status.get", success());
    server.answerJson("qzv.dynamic.msg.get", noticesPage(1, true, Json::array({notice(1, 11), notice(2, 12)})));
    server.answerJson("qzv.dynamicreply.item.get", success({{"page", {{"page_no", 1}}}, {"dynamicReplyArray", Json::array()}}));
    board = open(std::dynamic_pointer_cast<ActivityMessageBoard_iPhone>(openBoard(app(), OpenFeedNotices{})));
  }
  std::vector<std::string> ids() {
    std::vector<std::string> all;
    for (const Json& record : board->pages().rows()) all.push_back(textAt(record, "msgId"));
    return all;
  }
  void tapRow(std::size_t index) {
    TemplateCell* row = board->list()->cellAt(index);
    ASSERT_TRUE(row);
    // The centre is only right once pending layout has been done; otherwise the tap could hit
    // another row.
    screen.window().layoutIfNeeded();
    screen.tapAt(row->frameInWindow().center());
    settle();
  }

  ActivityMessageBoard_iPhone* board = nullptr;
};

TEST_F(FeedNoticesTest, PagesReplaceAndAppendAndEachMarksTheNoticesRead) {
  EXPECT_THAT(ids(), ::testing::ElementsAre("1", "2"));
  EXPECT_EQ(lastField("qzv.msgread.status.get", "msg_cid"), "5");
  EXPECT_TRUE(board->list()->isFooterShown());
  TemplateCell* row = board->list()->cellAt(0);
  ASSERT_TRUE(row);
  // Notice rows have a fixed height, whatever the length of their text.
  EXPECT_EQ(board->list()->item(0).size.height, 66);

  server.answerJson("qzv.dynamic.msg.get", noticesPage(2, false, Json::array({notice(3, 13)})));
  ASSERT_TRUE(screen.tapFooter("#list") || screen.scrollList("#list", 600));
  settle();
  EXPECT_EQ(lastField("qzv.dynamic.msg.get", "page_no"), "2");
  EXPECT_THAT(ids(), ::testing::ElementsAre("1", "2", "3"));
  EXPECT_FALSE(board->list()->isFooterShown());
  // One mark for each page that arrived, two so far, and not just one for opening the board.
  EXPECT_EQ(sent("qzv.msgread.status.get"), 2u);

  // A refresh starts over: notices 1, 2 and 3 all give way to 9 instead of staying above it.
  server.answerJson("qzv.dynamic.msg.get", noticesPage(1, false, Json::array({notice(9, 19)})));
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_THAT(ids(), ::testing::ElementsAre("9"));
}

TEST_F(FeedNoticesTest, ANoticeOpensItsPostAndAGonePostSaysSo) {
  server.answerJson("qzv.userdynamic.item.get", success({{"userDynamic", nullptr}}));
  // Row 1 is notice 2 about post 12, so did must be 12, the post's id, and not the msgId.
  tapRow(1);
  EXPECT_EQ(lastField("qzv.userdynamic.item.get", "did"), "12");
  EXPECT_EQ(tip(), "此动态为空！");
  // The board is still on top: with a null post there is nothing to show, so no detail is pushed.
  EXPECT_EQ(top<ActivityMessageBoard_iPhone>(), board);

  // A failed read has its own tip, so a broken connection isn't reported as an empty post.
  server.answer("qzv.userdynamic.item.get", FakeReply::withStatus(500, "down"));
  tapRow(1);
  EXPECT_EQ(tip(), "网络错误！");

  // The detail opens from the post in this answer, as the notice itself carries nothing of the
  // post but its id.
  server.answerJson("qzv.userdynamic.item.get", success({{"userDynamic", feedPost(11, "10001")}}));
  tapRow(0);
  auto* detail = top<FindActiveDetailsBoard_iPhone>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->activeData()["dynamic_id"], 11);
}

TEST_F(FeedNoticesTest, ADeleteRemovesThatNoticeOnly) {
  server.answerJson("qzv.msg.info.del", success({{"result", 1}}));
  auto* row = dynamic_cast<SwipeEditCell*>(board->list()->cellAt(1));
  ASSERT_TRUE(row);
  // The swipe handler is called directly, as the delete button can only be tapped once the row is
  // open.
  row->handleSwipeFrom(SwipeDirection::left);
  settle();
  ASSERT_TRUE(row->isOpen());
  View* remove = row->query("#delActivity").view();
  ASSERT_TRUE(remove);
  // Opening the row moves its parts, so they are laid out again before the button's centre is
  // used.
  screen.window().layoutIfNeeded();
  screen.tapAt(remove->frameInWindow().center());
  settle();
  EXPECT_EQ(lastField("qzv.msg.info.del", "mid"), "2");
  EXPECT_EQ(lastField("qzv.msg.info.del", "cid"), "5");
  EXPECT_THAT(ids(), ::testing::ElementsAre("1"));
  // Removing a row is no page step: if the count moved, the next request would skip or repeat a
  // page.
  EXPECT_EQ(board->pages().page(), 1);
}

}  // namespace
}  // namespace qzv::test
