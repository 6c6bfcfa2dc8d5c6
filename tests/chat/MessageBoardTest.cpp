/*
 * Tests the message centre, whose rows come from two sources: a summary of notice categories read
 * from the server and the conversations held by the messaging client. The fixture scripts an empty
 * summary and collects each unread total the board posts. Tests put messages and answers in place,
 * open the board, and make it read again by posting the notification for a changed number. The
 * later tests then clear, delete and open rows, and compare the requests sent, the client's state
 * and the screen on top.
 */
#include "chat/MessageBoard_iPhone.h"

#include "accounts/UserController.h"
#include "chat/ChatViewController.h"
#include "chat/GroupMessageBoard_iPhone.h"
#include "chat/MessageActivityEditCell_iPhone.h"
#include "chat/MessageController.h"
#include "chat/MessageEditCell_iPhone.h"
#include "chat/MessageGroupEditCell_iPhone.h"
#include "chat/MessagePayEditCell_iPhone.h"
#include "orders/PayMessageBoard_iPhone.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/ui/cell/SwipeEditCell.h"
#include "platform/ui/list/ListView.h"
#include "common/ShellNotifications.h"
#include "tests/chat/MessageCentreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

namespace qzv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A null argument leaves its category out of the reply altogether, which differs from a category
// whose counts are both 0.
Json summaryReply(Json group, Json trade, Json feed) {
  Json reply = replyWith();
  if (!group.is_null()) reply["msgInfo"]["group_msg"] = group;
  if (!trade.is_null()) reply["msgInfo"]["trade_msg"] = trade;
  if (!feed.is_null()) reply["msgInfo"]["dynamic_msg"] = feed;
  return reply;
}

Json counts(int unread, int read, std::string detail = "最新通知") {
  return {{"unread_num", unread}, {"read_num", read}, {"detail", detail}};
}

class MessageBoardTest : public MessageCentreFixture {
 protected:
  // The observer is registered before any board exists, so the total posted while opening is
  // caught too. The blacklist answer of 0 is the default that single cases replace.
  MessageBoardTest() {
    totalsWatch = app().notifications().observe(ShellNotifications::changeMessageNumber,
                                                [this](const Notification& posted) { totals.push_back(posted.userInfo); });
    server.answerJson("qzv.msg.info.get", summaryReply(nullptr, nullptr, nullptr));
    server.answerJson("qzv.user.blacklist.check", replyWith({{"result", 0}}));
  }

  void open() {
    board = screen.open<MessageBoard_iPhone>();
    settle();
  }
  ListView& list() { return *board->list(); }
  std::vector<std::string> rowClasses() {
    std::vector<std::string> classes;
    for (std::size_t i = 0; i < list().total(); ++i)
      classes.push_back(std::string(list().item(i).cellClass.text()));
    return classes;
  }
  // Conversation rows only; the summary rows above them are skipped, so positions here are not row
  // indexes of the list.
  std::vector<std::string> rowNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list().total(); ++i)
      if (list().item(i).cellClass.text() == MessageEditCell_iPhone::declaredClass) names.push_back(textAt(list().item(i).data, "name"));
    return names;
  }
  // The index of the conversation row of `name`.
  std::size_t rowOf(const std::string& name) {
    for (std::size_t i = 0; i < list().total(); ++i)
      if (textAt(list().item(i).data, "name") == name) return i;
    // Reports the missing row without stopping the test, which then goes on with row 0; later
    // failures of the same test may follow from this one.
    ADD_FAILURE() << "no row for " << name;
    return 0;
  }
  // The row must currently have a cell, and that cell must be a swipeable one.
  SwipeEditCell& swipeRow(std::size_t index) {
    auto* cell = dynamic_cast<SwipeEditCell*>(list().cellAt(index));
    EXPECT_NE(cell, nullptr);
    return *cell;
  }
  void tapRow(std::size_t index) {
    // Aims at the centre of the inner cell in window coordinates, so the touch takes the same way
    // as a user's.
    screen.tapAt(swipeRow(index).innerCell()->frameInWindow().center());
    settle();
  }
  // Taps the uncovered delete button of row `index`.
  void deleteRow(std::size_t index) {
    SwipeEditCell& row = swipeRow(index);
    // The swipe uncovers the button, and settling lets it come to rest before the frame is read.
    // The tap then lands 30 in from the right edge at half the row's height.
    row.handleSwipeFrom(SwipeDirection::left);
    settle();
    Rect frame = row.frameInWindow();
    screen.tapAt({frame.x + frame.width - 30, frame.y + frame.height / 2});
    settle();
  }
  // Returns -1 when nothing was posted or the number is missing, which keeps both apart from a
  // posted total of 0.
  long long lastTotal() { return totals.empty() ? -1 : intAt(totals.back(), "num").value_or(-1); }

  std::shared_ptr<MessageBoard_iPhone> board;
  std::vector<Json> totals;
  // Declared after the vector its callback writes to, so it is destroyed first.
  Observation totalsWatch;
};

// One summary and what the board should make of it; rows lists the expected cell classes from top
// to bottom.
struct BadgeCase {
  std::string label;
  Json group, trade, feed;
  std::vector<std::string> rows;
  long long total;  // with the conversations' 3 unread
};

TEST_F(MessageBoardTest, SummaryRowsAndTheUnreadTotalFollowTheSummaryAndTheConversations) {
  // Two messages from one partner and one from another give two conversation rows but three unread
  // messages, the 3 contained in each expected total.
  text("qzv10002", "你好", 1000, oneToOneExt("qzv10002", "小明", "10002"));
  text("qzv10002", "在吗", 2000, oneToOneExt("qzv10002", "小明", "10002"));
  text("qzv10003", "嗨", 3000, oneToOneExt("qzv10003", "阿珍", "10003"));
  const std::string chat(MessageEditCell_iPhone::declaredClass);
  const std::string applications(MessageGroupEditCell_iPhone::declaredClass);
  const std::string trade(MessagePayEditCell_iPhone::declaredClass);
  const std::string feed(MessageActivityEditCell_iPhone::declaredClass);
  // A category gets a row as soon as either of its counts is above 0, but only the unread count
  // enters the total. The fourth case adds 2 + 0 + 5 to the 3 of the conversations and gives 10,
  // although its trade row is shown.
  const std::vector<BadgeCase> cases = {
      {"summaries absent", nullptr, nullptr, nullptr, {chat, chat}, 3},
      {"0 and 0 everywhere", counts(0, 0), counts(0, 0), counts(0, 0), {chat, chat}, 3},
      {"read only", counts(0, 3), nullptr, nullptr, {applications, chat, chat}, 3},
      {"unread applications and feed, read trade", counts(2, 0), counts(0, 1), counts(5, 5),
       {applications, trade, feed, chat, chat}, 10},
      {"categories 3 and 5 only", counts(1, 0), nullptr, counts(0, 2),
       {applications, feed, chat, chat}, 4},
      {"a null summary counts as absent", Json(), counts(4, 0), nullptr, {trade, chat, chat}, 7},
  };
  // Opened once for the whole table, so a case also shows that rows of the one before it
  // disappear.
  open();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    server.answerJson("qzv.msg.info.get", summaryReply(row.group, row.trade, row.feed));
    app().notifications().post(ShellNotifications::messageChangeNumber);
    settle();
    EXPECT_THAT(rowClasses(), ElementsAreArray(row.rows));
    EXPECT_EQ(lastTotal(), row.total);
  }
}

TEST_F(MessageBoardTest, AFailedSummaryStillShowsTheMembersOwnConversations) {
  text("qzv10002", "你好", 1000, oneToOneExt("qzv10002", "小明", "10002"));
  server.answer("qzv.msg.info.get", FakeReply::withStatus(500, ""));
  open();
  EXPECT_THAT(rowNames(), ElementsAre("qzv10002"));
  EXPECT_EQ(lastTotal(), 1);
  // Each later failure shows what arrived meanwhile.
  const std::tuple<const char*, FakeReply, const char*> failures[] = {
      {"not JSON", FakeReply::text("<html>busy</html>"), "qzv10003"},
      {"status 502", FakeReply::withStatus(502, "bad gateway"), "qzv10004"},
      {"an array", FakeReply::text("[]"), "qzv10005"},
  };
  // Raised before each message, so the failures bring messages at 3000, 4000 and 5000 and the
  // newest partner belongs at the front of the expected names.
  long long at = 2000;
  std::vector<std::string> newestFirst = {"qzv10002"};
  for (const auto& [name, reply, partner] : failures) {
    SCOPED_TRACE(name);
    server.answer("qzv.msg.info.get", reply);
    text(partner, "嗨", at += 1000);
    newestFirst.insert(newestFirst.begin(), partner);
    app().notifications().post(ShellNotifications::messageChangeNumber);
    settle();
    EXPECT_THAT(rowNames(), ElementsAreArray(newestFirst));
    // Each partner has sent one unread message, so the total equals the number of rows and reaches
    // 4 after the last failure.
    EXPECT_EQ(lastTotal(), static_cast<long long>(newestFirst.size()));
    EXPECT_FALSE(screen.isLoadingTipShown());
  }
}

TEST_F(MessageBoardTest, NothingAtAllPostsZero) {
  open();
  EXPECT_EQ(list().total(), 0u);
  ASSERT_FALSE(totals.empty());
  // An empty message centre must still post its 0; otherwise listeners would keep an earlier
  // number.
  EXPECT_EQ(totals.back(), (Json{{"num", 0}}));
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(MessageBoardTest, ConversationsShowNewestFirstAndOneWithoutMessagesLast) {
  // A conversation without messages has no time to sort by, so it goes below those at 5000, 3000
  // and 1000. The group is sorted among the single chats by the same rule.
  im->openConversation(ImConversationId::withUser(ImUserName("qzv10009")));
  text("qzv10002", "早", 1000);
  text("qzv10003", "晚", 5000);
  text("g1", "大家好", 3000, nullptr, true);
  open();
  EXPECT_THAT(rowNames(), ElementsAre("qzv10003", "g1", "qzv10002", "qzv10009"));
  for (std::size_t i = 0; i < list().total(); ++i) {
    // Each row's record carries its own position in the list.
    EXPECT_EQ(intAt(list().item(i).data, "index"), i);
  }
  EXPECT_EQ(list().item(0).size.height, 70);
}

TEST_F(MessageBoardTest, TwoTapsOnMarkAllReadSendOneClearCall) {
  text("qzv10002", "早", 1000);
  open();
  // The call gets no answer, so the board is still sending when the second tap comes. That tap
  // must neither send another request nor mark the client's messages again.
  server.answer("qzv.msg.info.clear", FakeReply::none());
  screen.tapBarButton(BarSide::right);
  screen.tapBarButton(BarSide::right);
  settle();
  EXPECT_EQ(sent("qzv.msg.info.clear"), 1u);
  EXPECT_TRUE(board->isSending());
  EXPECT_EQ(im->callsOf("markAllMessagesAsRead").size(), 1u);
}

// An empty tip means that none is compared; readsAgain tells whether the board must fetch the
// summary once more.
struct ClearCase {
  std::string label;
  FakeReply reply;
  std::string tip;
  bool readsAgain;
};

TEST_F(MessageBoardTest, EveryOutcomeOfTheClearCallEndsTheSendingStateAndKeepsTheMessagesRead) {
  const std::vector<ClearCase> cases = {
      {"done", FakeReply::json(replyWith({{"result", 1}})), "", true},
      {"done nothing", FakeReply::json(replyWith({{"result", 0}})), "操作失败！", false},
      {"refused", FakeReply::json(replyWith({}, "Failure")), "服务器说不行", false},
      {"network", FakeReply::withStatus(500, "down"), "网络错误！", false},
  };
  open();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    // Gives each case something unread; without it the check of the unread counts could pass on
    // what the case before had marked.
    text("qzv10002", "新消息", 1000);
    server.answer("qzv.msg.info.clear", row.reply);
    const std::size_t summaries = sent("qzv.msg.info.get");
    screen.tapBarButton(BarSide::right);
    // A short step lets the reply arrive while its tip can still be read, before the longer
    // settling.
    screen.advance(0.1);
    if (!row.tip.empty()) {
      EXPECT_EQ(screen.tipText(), row.tip);
    }
    settle();
    EXPECT_FALSE(board->isSending());
    // Only a result of 1 makes the board read the summary again. The other three outcomes leave
    // the number of summary requests as it was.
    EXPECT_EQ(sent("qzv.msg.info.get") > summaries, row.readsAgain);
    // The client's messages stay read even when the server call failed; the local marking is not
    // rolled back.
    for (const ImConversation& conversation : im->conversations()) {
      EXPECT_EQ(conversation.unreadCount, 0u);
    }
    // Moves the clock on so that this case's tip does not run into the next case.
    screen.advance(3);
  }
}

TEST_F(MessageBoardTest, AMessageArrivingBeforeTheSwipeStillDeletesTheSwipedConversation) {
  text("qzv10002", "一", 1000);
  text("qzv10003", "二", 2000);
  open();
  ASSERT_THAT(rowNames(), ElementsAre("qzv10003", "qzv10002"));
  // Row 1 in the list as shown. The message at 9000 puts the same conversation first in the
  // client's list, so a delete by position would hit "qzv10003" instead.
  const std::size_t swiped = rowOf("qzv10002");
  text("qzv10002", "三", 9000);  // re-sorts the client's list before the delete

  deleteRow(swiped);

  std::vector<std::string> left;
  // The client is asked as well as the list, since a row could vanish while the wrong conversation
  // was deleted.
  for (const ImConversation& conversation : im->conversations()) left.push_back(conversation.partner());
  EXPECT_THAT(left, ElementsAre("qzv10003"));
  EXPECT_THAT(rowNames(), ElementsAre("qzv10003"));
}

TEST_F(MessageBoardTest, DeletingACategorySendsItsCidAloneAndReadsTheSummaryAgain) {
  server.answerJson("qzv.msg.info.get", summaryReply(nullptr, nullptr, counts(1, 0)));
  open();
  ASSERT_THAT(rowClasses(), ElementsAre(MessageActivityEditCell_iPhone::declaredClass));
  server.answerJson("qzv.msg.info.del", replyWith({{"result", 1}}));
  // Swapped in before the delete, so that the summary read after it finds no category left.
  server.answerJson("qzv.msg.info.get", summaryReply(nullptr, nullptr, nullptr));
  deleteRow(0);
  auto deletes = server.requestsFor("qzv.msg.info.del");
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(*deletes[0].field("cid"), "5");
  // No mid is sent, so the request names the category as a whole and no single message.
  EXPECT_EQ(deletes[0].field("mid"), nullptr);
  EXPECT_EQ(list().total(), 0u);
}

TEST_F(MessageBoardTest, SummaryRowsOpenTheirNoticeLists) {
  server.answerJson("qzv.msg.info.get", summaryReply(counts(1, 0), counts(1, 0), nullptr));
  // The opened board sends this request as well; it is left unanswered because only the screen on
  // top matters here.
  server.answer("qzv.auditgrou.msg.get", FakeReply::none());
  open();
  tapRow(0);
  EXPECT_NE(dynamic_cast<GroupMessageBoard_iPhone*>(screen.top()), nullptr);
  // Back to the message centre, because the second row can be tapped only while that board is on
  // top.
  screen.stack().pop(false);
  settle();
  tapRow(1);
  EXPECT_NE(dynamic_cast<PayMessageBoard_iPhone*>(screen.top()), nullptr);
}

// An empty chatter stands for the customer service account, a null blackReply keeps the answer
// already scripted, and an empty mark or tip is not compared. The title counts only where a chat
// opens.
struct OpenCase {
  std::string label;
  std::function<void(MessageBoardTest&)> arrange;
  std::string chatter;
  bool opens;
  std::string title;
  std::string checked;  // the otherId of the blacklist check, "" for none
  Json blackReply;      // of the check
  std::string mark;
  std::string tip;  // shown after
};

TEST_F(MessageBoardTest, OpeningAConversationTakesTheRightPartnerOrNothingAndLeavesNoMask) {
  // A joined group takes its title from the client's subject, not from the message's extension,
  // and one not joined shows its id. A single chat opens only if the extension names the partner,
  // with case ignored: "QZV10002" matches "qzv10002". Customer service opens without an extension.
  // A check result of 1 marks the partner "black" and 0 "white".
  const std::vector<OpenCase> cases = {
      {"group among the member's groups",
       [](MessageBoardTest& t) {
         ImGroup group;
         group.groupId = ImGroupId("g1");
         group.subject = "周末跑步群";
         t.im->addGroup(group, true);
         t.text("g1", "跑吗", 1000, {{"groupData", {{"group_name", "跑步"}}}}, true);
       },
       "g1", true, "周末跑步群", "", nullptr, "", ""},
      {"group not joined", [](MessageBoardTest& t) { t.text("g2", "嗨", 1000, nullptr, true); }, "g2", true, "g2", "",
       nullptr, "", ""},
      {"customer service",
       [](MessageBoardTest& t) {
         t.text(t.app().settings().textOr("service_hxid", ""), "您好", 1000);
       },
       "", true, "客服", "100000001", replyWith({{"result", 0}}), "white", ""},
      {"partner named in userData, own latest message",
       [](MessageBoardTest& t) { t.text("qzv10002", "我先走了", 1000, oneToOneExt("QZV10002", "小明", "10002"), false, true); },
       "qzv10002", true, "小明", "10002", replyWith({{"result", 1}}), "black", ""},
      {"partner not in userData",
       [](MessageBoardTest& t) { t.text("qzv10003", "冒充", 1000, oneToOneExt("qzv10009", "别人", "10009")); },
       "qzv10003", false, "", "", nullptr, "", ""},
      {"no extension", [](MessageBoardTest& t) { t.text("qzv10004", "无扩展", 1000); }, "qzv10004", false, "", "",
       nullptr, "", ""},
      {"check refused",
       [](MessageBoardTest& t) { t.text("qzv10005", "你好", 1000, oneToOneExt("qzv10005", "小五", "10005")); },
       "qzv10005", false, "", "10005", replyWith({}, "Failure"), "", "服务器说不行"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    row.arrange(*this);
    if (!row.blackReply.is_null()) server.answerJson("qzv.user.blacklist.check", row.blackReply);
    // Forgets the requests of earlier cases, so that exactly one check, or none, can be demanded
    // of this one.
    server.clearRequests();
    open();
    // The service account comes from the settings and is lower-cased, as that is the form in which
    // the client lists its partners.
    const std::string chatter =
        row.chatter.empty() ? asciiLower(app().settings().textOr("service_hxid", "")) : row.chatter;
    tapRow(rowOf(chatter));
    auto checks = server.requestsFor("qzv.user.blacklist.check");
    if (row.checked.empty()) {
      EXPECT_TRUE(checks.empty());
    } else {
      ASSERT_EQ(checks.size(), 1u);
      EXPECT_EQ(*checks[0].field("other_id"), row.checked);
    }
    // Each case opens a new board, so a chat left by an earlier case is no longer on top, and a
    // null cast means that this tap opened none.
    auto* chat = dynamic_cast<ChatViewController*>(screen.top());
    EXPECT_EQ(chat != nullptr, row.opens);
    if (chat) {
      EXPECT_EQ(chat->chatter(), chatter);
      EXPECT_EQ(chat->navigationItem().title(), row.title);
      if (!row.mark.empty()) {
        EXPECT_EQ(chat->blackUser(), row.mark);
      }
    }
    if (!row.tip.empty()) {
      EXPECT_EQ(screen.tipText(), row.tip);
    }
    screen.advance(3);
    EXPECT_FALSE(screen.isLoadingTipShown()) << "no mask is left standing";
    // The ids are copied into a vector of their own first, so the client's list is not walked
    // while it shrinks. Removing them all leaves the next case with its own conversation alone.
    im->removeConversations(
        [this] {
          std::vector<ImConversationId> all;
          for (const auto& c : im->conversations()) all.push_back(c.id);
          return all;
        }(),
        true);
  }
}

}  // namespace
}  // namespace qzv::test
