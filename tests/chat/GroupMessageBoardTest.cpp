/*
 * Drives the board of group join applications against a scripted server, from the first page to a
 * decision. The helper functions build one record and one page of reply, and the fixture installs
 * a first page that each test may replace. An answer has to be in place before the step that sends
 * its request, whether that step is opening, scrolling, pulling or tapping, and settling then lets
 * the reply reach the list. Results are read from the board's records, the list's rows, the
 * requests the server received and the calls made on the messaging client.
 */
#include "chat/GroupEditCell_iPhone.h"
#include "chat/GroupMessageBoard_iPhone.h"

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/list/LoadMoreFooter.h"
#include "social/FindModel.h"
#include "social/UserGroupDetailBoard_iPhone.h"
#include "tests/chat/MessageCentreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Status 1 gives a pending record and other values a decided one. The id feeds the record and the
// applicant alike, so application(1, 1) belongs to user "1" with the messaging name "QZV1". Equal
// arguments give equal records, which the test of duplicates relies on. The upper-case name and
// the e-mail address are there so that tests can see the first lower-cased and the second left
// out.
Json application(int id, int status, const std::string& group = "周末跑步群") {
  return {{"audit_id", std::to_string(id)},
          {"audit_status", {{"status_id", status}, {"status_name", status == 1 ? "待处理" : "已处理"}}},
          {"audit_read", "0"},
          {"apply_user", {{"user_id", std::to_string(id)}, {"user_hxid", "QZV" + std::to_string(id)},
                          {"user_nick", "申请人" + std::to_string(id)}, {"user_age", "25"},
                          {"user_gender", {{"gender_id", 1}, {"gender_img", ""}}}, {"user_imgs", Json::array()},
                          {"user_email", "applicant@example.com"}}},
          {"user_group", {{"group_id", "7"}, {"group_name", group}}},
          {"apply_date", "2026-12-18 09:30:00"}};
}

// has_next travels as 1 or 0, while total_page stays 2 whatever the arguments are.
Json page(int number, bool hasNext, Json records) {
  return replyWith({{"groupAuditArray", std::move(records)},
                   {"page", {{"page_no", number}, {"has_next", hasNext ? 1 : 0}, {"total_page", 2}}}});
}

class GroupMessageBoardTest : public MessageCentreFixture {
 protected:
  // The default first page holds one pending and one decided record and promises a further page.
  // Tests needing other rows must script their page before open().
  GroupMessageBoardTest() {
    server.answerJson("qzv.msgread.status.get", replyWith());
    server.answerJson("qzv.auditgrou.msg.get", page(1, true, Json::array({application(1, 1), application(2, 3)})));
  }
  void open() {
    board = screen.open<GroupMessageBoard_iPhone>();
    board->view();
    settle();
  }
  ListView& list() { return *board->list(); }
  // Reads the board's own records, not the rows of the list, so a paging check does not depend on
  // cells.
  std::vector<std::string> ids() {
    std::vector<std::string> all;
    for (const Json& record : board->itemArray()) all.push_back(textAt(record, "audit_id"));
    return all;
  }

  std::shared_ptr<GroupMessageBoard_iPhone> board;
};

TEST_F(GroupMessageBoardTest, PagesReplaceAndAppendAndEachMarksTheCategoryRead) {
  open();
  EXPECT_THAT(ids(), ::testing::ElementsAre("1", "2"));
  EXPECT_TRUE(list().isFooterShown());
  // Loading a page also reports category 3 as read; the count rises to 2 once the second page has
  // arrived.
  auto reads = server.requestsFor("qzv.msgread.status.get");
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(*reads[0].field("msg_cid"), "3");

  // Scripted before the scroll, because reaching the end of the list is what sends the request for
  // page 2.
  server.answerJson("qzv.auditgrou.msg.get", page(2, false, Json::array({application(3, 2)})));
  ASSERT_TRUE(screen.scrollList("#list", 300));
  settle();
  EXPECT_EQ(*server.requestsFor("qzv.auditgrou.msg.get").back().field("page_no"), "2");
  EXPECT_THAT(ids(), ::testing::ElementsAre("1", "2", "3"));
  EXPECT_FALSE(list().isFooterShown());
  EXPECT_EQ(server.requestsFor("qzv.msgread.status.get").size(), 2u);

  // A single new id tells replacing from appending: after the refresh the list is "9" alone, not
  // "1", "2", "3", "9".
  server.answerJson("qzv.auditgrou.msg.get", page(1, false, Json::array({application(9, 1)})));
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_THAT(ids(), ::testing::ElementsAre("9"));
  EXPECT_EQ(board->itemArray()[0]["audit_read"], "0") << "the list changes no read mark itself";
}

TEST_F(GroupMessageBoardTest, AFailedNextPageSkipsNoPage) {
  open();
  server.answer("qzv.auditgrou.msg.get", FakeReply::withStatus(500, "down"));
  ASSERT_TRUE(screen.scrollList("#list", 300));
  settle();
  // The number advances only with a page that arrived. Had it moved to 2 on the failure, the next
  // request would ask for page 3 and the records of page 2 would be lost.
  EXPECT_EQ(board->pageNo(), 1);
  EXPECT_THAT(ids(), ::testing::ElementsAre("1", "2"));
}

TEST_F(GroupMessageBoardTest, ANextPageWhosePageRecordOmitsItsNumberIsAddedAsTheOneAskedFor) {
  open();
  // The page record has has_next but no page_no, so the board has to fall back on the number it
  // asked for, here 2.
  server.answerJson("qzv.auditgrou.msg.get",
                    replyWith({{"groupAuditArray", Json::array({application(3, 2)})}, {"page", {{"has_next", 0}}}}));
  ASSERT_TRUE(screen.scrollList("#list", 300));
  settle();
  EXPECT_THAT(ids(), ::testing::ElementsAre("1", "2", "3"));
  EXPECT_EQ(board->pageNo(), 2);
  EXPECT_FALSE(list().isFooterShown());
}

// The default page covers both kinds: record 1 has status 1 and gets the tall cell, record 2 has
// status 3 and gets the swipeable one.
TEST_F(GroupMessageBoardTest, PendingRowsAre120HighAndOnlyDecidedOnesSwipe) {
  open();
  EXPECT_EQ(list().item(0).cellClass.text(), "GroupCell_Iphone");
  EXPECT_EQ(list().item(0).size.height, 120);
  EXPECT_EQ(list().item(1).cellClass.text(), GroupEditCell_iPhone::declaredClass);
  EXPECT_EQ(list().item(1).size.height, 80);
}

TEST_F(GroupMessageBoardTest, AGroupNameWithDirectionMarksCannotReorderTheRowsText) {
  // The first name opens a right-to-left override and never closes it. The second tries to end the
  // surrounding isolate early with its own U+2069 before the override.
  server.answerJson("qzv.auditgrou.msg.get",
                    page(1, false, Json::array({application(1, 1, "abc\u202Edef"), application(2, 1, "x\u2069\u202Ey")})));
  open();
  screen.window().layoutIfNeeded();
  std::vector<std::string> signs;
  for (std::size_t i = 0; i < list().total(); ++i)
    if (TemplateCell* cell = list().cellAt(i)) signs.push_back(cell->query("#userSign").text());
  // The name is wrapped in U+2068 and U+2069 and loses any U+2069 of its own, so the override
  // stays inside the isolate and ends with it.
  EXPECT_EQ(signs, (std::vector<std::string>{"申请加入 \u2068abc\u202Edef\u2069", "申请加入 \u2068x\u202Ey\u2069"}));
}

TEST_F(GroupMessageBoardTest, AllowingDecidesEveryEqualRecordAndTellsTheApplicant) {
  // Records 0 and 2 are equal and record 1 is another applicant's, so the test sees both that
  // duplicates change together and that the neighbour stays pending.
  server.answerJson("qzv.auditgrou.msg.get",
                    page(1, false, Json::array({application(1, 1, "摄影"), application(2, 1), application(1, 1, "摄影")})));
  open();
  server.answerJson("qzv.auditgroup.status.edit", replyWith({{"result", 1}}));
  ASSERT_TRUE(screen.tap("#allow"));
  settle();

  auto edits = server.requestsFor("qzv.auditgroup.status.edit");
  // Two rows change, yet one request goes out, naming the record in aid and the decision in sid.
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(*edits[0].field("aid"), "1");
  EXPECT_EQ(*edits[0].field("sid"), "2");
  EXPECT_EQ(edits[0].field("uid"), nullptr);
  for (std::size_t i : {0u, 2u}) {
    EXPECT_EQ(list().item(i).cellClass.text(), GroupEditCell_iPhone::declaredClass);
    EXPECT_EQ(list().item(i).size.height, 80);
    EXPECT_EQ(textAt(list().item(i).data["audit_status"], "status_name"), "允许入群");
  }
  EXPECT_EQ(list().item(1).size.height, 120);

  auto sends = im->callsOf("sendMessage");
  ASSERT_EQ(sends.size(), 1u);
  const Json& arguments = sends[0].arguments;
  EXPECT_EQ(arguments["partner"], "qzv1") << "the receiver is the lower-cased name";
  EXPECT_EQ(arguments["isGroup"], false);
  // userData keeps the applicant's name in its original case, although the partner field above is
  // lower-cased.
  EXPECT_EQ(arguments["ext"]["userData"][1]["user_hxid"], "QZV1");
  EXPECT_EQ(arguments["ext"]["userData"][0].size(), 4u);
  EXPECT_NE(arguments.dump().find("你申请加入“\u2068摄影\u2069”，已被允许"), std::string::npos);
  // Searching the dumped arguments finds an address at any depth, not just in the fields checked
  // above.
  EXPECT_EQ(arguments.dump().find("own@example.com"), std::string::npos) << "the notice carries summaries only";
  EXPECT_EQ(arguments.dump().find("applicant@example.com"), std::string::npos);
  EXPECT_NE(arguments.dump().find("\"user_nick\":\"小青\""), std::string::npos);
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(GroupMessageBoardTest, ADecisionTheServerDidNotTakeChangesNothing) {
  open();
  // The call itself succeeds and only its result is 0, so the board must look at the result before
  // it changes rows or sends a notice.
  server.answerJson("qzv.auditgroup.status.edit", replyWith({{"result", 0}}));
  ASSERT_TRUE(screen.tap("#refuse"));
  settle();
  EXPECT_EQ(screen.tipText(), "操作失败");
  EXPECT_EQ(list().item(0).cellClass.text(), "GroupCell_Iphone");
  EXPECT_TRUE(im->callsOf("sendMessage").empty());
}

TEST_F(GroupMessageBoardTest, DetailOpensTheGroupWithTheLoadedFlagCleared) {
  open();
  // Set to true first, since otherwise the final check could pass without the board having cleared
  // anything.
  app().shared<FindModel>().setLoaded(true);
  ASSERT_TRUE(screen.tap("#detail"));
  settle();
  auto* detail = dynamic_cast<UserGroupDetailBoard_iPhone*>(screen.top());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(textAt(detail->groupDetail(), "group_name"), "周末跑步群");
  EXPECT_FALSE(app().shared<FindModel>().loaded());
}

}  // namespace
}  // namespace qzv::test
