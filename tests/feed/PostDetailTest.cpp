// The post detail: comments and answers, the two tabs, likes and the
// delete of an own post.
#include "feed/ActiveModel.h"
#include "feed/FaceToolBar.h"
#include "feed/FeedOpening.h"
#include "feed/FindActiveDetailsBoard_iPhone.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/textview/GrowingTextView.h"
#include "platform/ui/view/Button.h"
#include "tests/feed/FeedScreens.h"

#include <gmock/gmock.h>

namespace qzv::test {
namespace {

Json reply(int id, const std::string& writer, const std::string& text) {
  return {{"replay_id", id}, {"replay_con", text}, {"replay_comment_user_nick", nullptr},
          {"user", feedMember(writer, "会员" + writer)}};
}

// total is given apart from the records, so a test can tell a count read from total_results from a
// count of the rows.
Json repliesPage(int total, Json records) {
  return FeedScreens::success({{"page", {{"page_no", 1}, {"total_page", 1}, {"has_next", 0}, {"total_results", total}}},
                               {"dynamicReplyArray", std::move(records)}});
}

class PostDetailTest : public FeedScreens {
 protected:
  // Both answers must be in place before a detail opens, because opening already reads the
  // comments. In the reply to an added comment, result 1 means stored; a later test sends 0 for
  // the failure.
  PostDetailTest() {
    server.answerJson("qzv.dynamicreply.item.get",
                      repliesPage(3, Json::array({reply(51, "10002", "好看"), reply(52, "10003", "在哪买的？"),
                                                  reply(53, "10004", "同问")})));
    server.answerJson("qzv.dynamicreply.item.add", success({{"result", 1}}));
  }
  FindActiveDetailsBoard_iPhone* openDetail(Json post) {
    auto detail = std::dynamic_pointer_cast<FindActiveDetailsBoard_iPhone>(FeedOpening::postDetail(app(), post));
    return open(detail);
  }
  TemplateCell* cell(FindActiveDetailsBoard_iPhone& detail, std::size_t index) { return detail.list()->cellAt(index); }
  // The tap goes through the window at the cell's centre, so the layout must be current before the
  // frame is read. A failed assertion leaves this helper but not the calling test.
  void tapCell(TemplateCell* target) {
    ASSERT_TRUE(target);
    screen.window().layoutIfNeeded();
    screen.tapAt(target->frameInWindow().center());
    settle();
  }
  // Calls the board's send action directly instead of typing into the bar, then settles so that
  // the reply has arrived before the caller checks.
  void send(FindActiveDetailsBoard_iPhone& detail, const std::string& text) {
    detail.sendTextAction(text);
    settle();
  }
};

TEST_F(PostDetailTest, TheCommentsTabListsTheCommentsAndTheCounts) {
  FindActiveDetailsBoard_iPhone* detail = openDetail(feedPost(9, "10002"));
  EXPECT_EQ(lastField("qzv.dynamicreply.item.get", "cid"), "2");
  EXPECT_EQ(lastField("qzv.dynamicreply.item.get", "page_size"), "20");
  EXPECT_EQ(lastField("qzv.dynamicreply.item.get", "did"), "9");
  EXPECT_EQ(lastField("qzv.dynamicreply.item.get", "uid"), "10001");
  ListView& list = *detail->list();
  // The post, the tabs row and three comments, so comments start at row 2.
  ASSERT_EQ(list.total(), 5u);
  EXPECT_EQ(list.item(1).size.height, 40);
  TemplateCell* tabs = cell(*detail, 1);
  ASSERT_TRUE(tabs);
  // The comment count is the reply's total_results. The like count is the goods_nums that feedPost
  // sets, also 3.
  EXPECT_EQ(tabs->query("#replay").text(), "评论（3）");
  EXPECT_EQ(tabs->query("#good").text(), "点赞（3）");
  EXPECT_EQ(settings().text("activeType"), "replay");
  // feedPost starts this at "2"; the comments reply has replaced it.
  EXPECT_EQ(detail->activeData()["reply_nums"], "3");

  // Both tabs read through the same server method, told apart by cid: 2 for comments, 1 for likes.
  // The answer is therefore changed before the tab is tapped. The big page size asks for the likes
  // in one go, which is why no footer is expected.
  server.answerJson("qzv.dynamicreply.item.get", repliesPage(2, Json::array({reply(61, "10002", ""), reply(62, "10003", "")})));
  ASSERT_TRUE(screen.tap("#good"));
  settle();
  EXPECT_EQ(lastField("qzv.dynamicreply.item.get", "cid"), "1");
  EXPECT_EQ(lastField("qzv.dynamicreply.item.get", "page_size"), "9999");
  EXPECT_EQ(settings().text("activeType"), "good");
  // The post, the tabs row and two likes.
  ASSERT_EQ(list.total(), 4u);
  EXPECT_EQ(list.item(2).size.height, 50);
  EXPECT_FALSE(list.isFooterShown());
  EXPECT_EQ(detail->activeData()["reply_nums"], "3") << "the comment count stays the last comments reply's";
}

TEST_F(PostDetailTest, ACommentIsSentAsTypedWithinItsWeightAndAnAnswerNamesItsComment) {
  FindActiveDetailsBoard_iPhone* detail = openDetail(feedPost(9, "10002"));
  struct Case {
    const char* name;
    std::string text;
    bool sent;
  };
  // The limit is a weight of 1400, where a letter counts 1 and a Chinese character 2. So 700
  // characters weigh 700 × 2 = 1400 and pass, although they take 2100 bytes in UTF-8, while 1401
  // letters are one too many. Blank means spaces and line breaks alone; spaces around other text
  // are sent untouched.
  const Case cases[] = {{"blank", " \n \n", false},
                        {"1400 letters", std::string(1400, 'a'), true},
                        {"1401 letters", std::string(1401, 'a'), false},
                        {"700 Chinese characters", std::string() + [] {
                           std::string text;
                           for (int i = 0; i < 700; ++i) text += "中";
                           return text;
                         }(), true},
                        {"with spaces around", "  好看 ", true}};
  for (const Case& c : cases) {
    // One board serves all the cases, so each is judged by how much the request count grows.
    const std::size_t before = sent("qzv.dynamicreply.item.add");
    send(*detail, c.text);
    EXPECT_EQ(sent("qzv.dynamicreply.item.add"), before + (c.sent ? 1 : 0)) << c.name;
    if (c.sent) {
      EXPECT_EQ(lastField("qzv.dynamicreply.item.add", "content"), c.text) << c.name;
    }
  }
  // No comment has been tapped yet, so the request names none to answer.
  EXPECT_EQ(lastField("qzv.dynamicreply.item.add", "cid"), "(none)");

  // Row 3 is the second comment, id 52 by member 10003. Tapping it makes the next text an answer
  // to it.
  tapCell(cell(*detail, 3));
  EXPECT_EQ(detail->replayItem(), (Json{{"cid", 52}, {"ruid", "10003"}}));
  // The two escapes are Unicode's first strong isolate and its closing mark; they keep the
  // direction of a nick's letters from reordering the text around it.
  EXPECT_EQ(detail->bar()->textView().placeholder(), "回复\u2068会员10003\u2069:");
  send(*detail, std::string(1401, 'b'));
  EXPECT_EQ(tip(), "评论不得大于700个字或1400个字符！");
  EXPECT_EQ(detail->replayItem(), (Json{{"cid", 52}, {"ruid", "10003"}})) << "an over-long text keeps the answer";
  send(*detail, "在楼下小店");
  EXPECT_EQ(lastField("qzv.dynamicreply.item.add", "cid"), "52");
  EXPECT_EQ(lastField("qzv.dynamicreply.item.add", "ruid"), "10003");
  // Once sent, the answer is forgotten, so the next text is a plain comment again.
  EXPECT_EQ(detail->replayItem(), Json::object());

  tapCell(cell(*detail, 2));
  send(*detail, "   ");
  EXPECT_EQ(detail->replayItem(), Json::object()) << "a blank text drops the answer";
}

TEST_F(PostDetailTest, AStoredCommentBringsTheCommentsTabBackAndARefusedOneSaysWhy) {
  FindActiveDetailsBoard_iPhone* detail = openDetail(feedPost(9, "10002"));
  // The likes tab is opened first, so that the return to the comments tab has to come from the
  // stored comment.
  server.answerJson("qzv.dynamicreply.item.get", repliesPage(1, Json::array({reply(61, "10002", "")})));
  ASSERT_TRUE(screen.tap("#good"));
  settle();
  // Set before sending, because a stored comment triggers one new read. The total of 4 with a
  // single record shows that replyNum follows total_results and not the rows.
  server.answerJson("qzv.dynamicreply.item.get", repliesPage(4, Json::array({reply(54, "10001", "新评论")})));
  const std::size_t reads = sent("qzv.dynamicreply.item.get");
  send(*detail, "新评论");
  EXPECT_EQ(sent("qzv.dynamicreply.item.get"), reads + 1);
  EXPECT_EQ(lastField("qzv.dynamicreply.item.get", "cid"), "2");
  EXPECT_EQ(detail->cid(), 2);
  EXPECT_EQ(settings().text("activeType"), "replay");
  EXPECT_EQ(detail->replyNum(), 4);

  // A successful reply with result 0 gives the board's own message, whereas a refusal shows the
  // detail the server sent.
  server.answerJson("qzv.dynamicreply.item.add", success({{"result", 0}}));
  send(*detail, "再来一条");
  EXPECT_EQ(tip(), "评论失败！");
  server.answerJson("qzv.dynamicreply.item.add", refusal("您已被禁言"));
  send(*detail, "再来一条");
  EXPECT_EQ(tip(), "您已被禁言");
}

TEST_F(PostDetailTest, ALikeCountsOnceAndAFailedLikeSaysSo) {
  FindActiveDetailsBoard_iPhone* detail = openDetail(feedPost(9, "10002"));
  server.answer("qzv.dynamicreply.item.add", FakeReply::withStatus(500, "down"));
  ASSERT_TRUE(screen.tap("#zanButton"));
  settle();
  EXPECT_EQ(tip(), "网络异常！");
  // The failed like leaves the post as feedPost built it, with the number 0.
  EXPECT_EQ(detail->activeData()["has_good"], 0);

  // This reply carries no result field, and the like still counts.
  server.answerJson("qzv.dynamicreply.item.add", success());
  // Set to true so that the false expected below can come only from the like, which marks the
  // loaded feed as out of date.
  app().shared<ActiveModel>().setLoaded(true);
  ASSERT_TRUE(screen.tap("#zanButton"));
  settle();
  // The like writes strings into the post: has_good goes from the number 0 to "1" and goods_nums
  // from "3" to "4".
  EXPECT_EQ(detail->activeData()["has_good"], "1");
  EXPECT_EQ(detail->activeData()["goods_nums"], "4");
  EXPECT_FALSE(app().shared<ActiveModel>().loaded());
  EXPECT_EQ(cell(*detail, 1)->query("#good").text(), "点赞（4）");
  ASSERT_TRUE(screen.find("#zanButton"));
  EXPECT_FALSE(static_cast<Button*>(screen.find("#zanButton"))->isEnabled());
  const std::size_t likes = sent("qzv.dynamicreply.item.add");
  // The disabled button can still be found and tapped, but no further request goes out.
  ASSERT_TRUE(screen.tap("#zanButton"));
  settle();
  EXPECT_EQ(sent("qzv.dynamicreply.item.add"), likes);
}

TEST_F(PostDetailTest, OnlyThePosterDeletesAndARefusedDeleteLetsTheNextOneThrough) {
  openDetail(feedPost(9, "10002"));
  EXPECT_FALSE(screen.tapBarButton(BarSide::right)) << "no delete on another member's post";

  // The refusal comes first: if it left the delete marked as running, the next delete in this test
  // could not go out.
  server.answerJson("qzv.userdynamic.item.del", refusal("删除失败"));
  FindActiveDetailsBoard_iPhone* own = openDetail(feedPost(8, "10001"));
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  ASSERT_TRUE(screen.alert());
  EXPECT_EQ(screen.alert()->message(), "您确定要删除此条动态吗？");
  ASSERT_TRUE(screen.chooseAlertButton("确定"));
  settle();
  EXPECT_EQ(sent("qzv.userdynamic.item.del"), 1u);
  EXPECT_EQ(lastField("qzv.userdynamic.item.del", "did"), "8");
  EXPECT_EQ(tip(), "删除失败");

  // This request stays unanswered. The loop's first delete brings the count from 1 to 2, which
  // shows that the refusal freed the way; its second is held back, so the count stays 2.
  server.answer("qzv.userdynamic.item.del", FakeReply::none());
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(screen.tapBarButton(BarSide::right));
    ASSERT_TRUE(screen.chooseAlertButton("确定"));
    settle();
  }
  EXPECT_EQ(sent("qzv.userdynamic.item.del"), 2u) << "a second delete waits for the first";
  EXPECT_EQ(top<FindActiveDetailsBoard_iPhone>(), own);
}

}  // namespace
}  // namespace qzv::test
