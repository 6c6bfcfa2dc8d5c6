/*
 * Puts messages into a scripted client and checks which rows an open chat screen shows, in what
 * order, and how it reacts to loads, receipts and group events. Stored history goes in with
 * storeTexts or receiveOffline before openChat; live events follow through receive or raise, and
 * settle has to run before the rows are read. The strings from rows() include time rows, while
 * messages() holds the messages alone, so an index in one is not an index in the other.
 */
#include "chat/ChatRowList.h"
#include "chat/EMChatViewCell.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"
#include "tests/chat/ConversationFixture.h"

#include <algorithm>

namespace qzv::test {
namespace {

class ConversationLoadingTest : public ConversationFixture {
 protected:
  // Drags the table down from its top far enough to start a refresh.
  void pull() {
    // Resetting the offset first makes the 240-point drag (area.y + 10 to area.y + 250) start from
    // the same place wherever an earlier step left the list.
    chat->tableView()->setContentOffset({0, 0});
    Rect area = chat->tableView()->frameInWindow();
    screen.drag({160, area.y + 10}, {160, area.y + 250});
    settle();
  }
  // Where the list's top shows, below the conduct banner's inset.
  Points offset() { return chat->tableView()->contentOffset().y + chat->tableView()->contentInset().top; }
  // Measured in content coordinates, like offset(), so offset() equal to rowTop(n) means that row
  // n begins exactly at the visible top.
  Points rowTop(int row) { return chat->tableView()->rectForRow(IndexPath{0, row}).y; }
};

// A spacing of 61'000 ms gives every message its own time row, so 20 messages make 40 rows and
// message texts sit at odd indexes. With 40 messages loaded the first is 第6条, which puts 第26条 at
// row 2 * 20 + 1 = 41 and its time row at 40. Row 39 is then the one expected at the top.
TEST_F(ConversationLoadingTest, FortyFiveStoredShowTwentyThenFortyThenAllKeepingTheFirstRowInPlace) {
  storeTexts(45, 61'000);
  openChat(false, peerRecord());
  ASSERT_EQ(chat->messages().size(), 20u);
  EXPECT_EQ(rows().front(), "time");
  EXPECT_EQ(rows()[1], "第26条");
  EXPECT_EQ(rows().back(), "第45条");

  pull();
  ASSERT_EQ(chat->messages().size(), 40u);
  EXPECT_EQ(rows()[1], "第6条");
  // The row above the one that was first sits at the top: that one stays in view below.
  EXPECT_EQ(rows()[41], "第26条");
  EXPECT_DOUBLE_EQ(offset(), rowTop(39));

  // The last load brings only the five messages left, which is ten more rows. The time row that
  // was first moves from 0 to 10, so row 9 is expected at the top.
  chat->loadMoreMessages();
  settle();
  ASSERT_EQ(chat->messages().size(), 45u);
  EXPECT_EQ(rows()[1], "第1条");
  EXPECT_EQ(rows()[11], "第6条");
  EXPECT_DOUBLE_EQ(offset(), rowTop(9));

  // Nothing older: the list stays where the person left it.
  chat->tableView()->setContentOffset({0, 300});
  // Offset 300 is neither the top nor a position a load would choose, so a load that finds nothing
  // but still scrolls would show up here.
  chat->loadMoreMessages();
  settle();
  EXPECT_EQ(chat->messages().size(), 45u);
  EXPECT_DOUBLE_EQ(chat->tableView()->contentOffset().y, 300);
}

TEST_F(ConversationLoadingTest, TheConductBannerLiesAboveTheFirstRowNotOverIt) {
  storeTexts(2, 61'000);
  openChat(false, peerRecord());
  // Frames are read right after this, so layout has to be finished; otherwise the comparison could
  // use stale positions.
  screen.window().layoutIfNeeded();
  View* banner = screen.find("#chatTips");
  ASSERT_NE(banner, nullptr);
  TableViewCell* first = chat->tableView()->cellForRow(IndexPath{0, 0});
  ASSERT_NE(first, nullptr);
  // Window coordinates put the banner and the cell in one space. Equality is allowed: the row may
  // start exactly where the banner ends.
  EXPECT_GE(first->frameInWindow().y, banner->frameInWindow().maxY());
}

// The limit is strict: 60 seconds adds no time row and 61 does. In the third case b comes 40
// seconds after the time row and gets none, while c comes 80 seconds after it and gets one,
// although only 40 seconds separate b and c.
TEST_F(ConversationLoadingTest, TimeRowsSplitMessagesMoreThanSixtySecondsFromTheLastTimeRow) {
  struct Case {
    std::vector<std::int64_t> secondsAfterFirst;
    std::vector<std::string> rows;
  } cases[] = {
      {{0, 60}, {"time", "a", "b"}},
      {{0, 61}, {"time", "a", "time", "b"}},
      // Each row is measured from the last time row, not from the message before.
      {{0, 40, 80}, {"time", "a", "b", "time", "c"}},
  };
  for (const Case& c : cases) {
    // The expected row counts are 3, 4 and 5, so the number alone tells which case failed.
    SCOPED_TRACE(c.rows.size());
    std::vector<ImMessage> batch;
    const std::int64_t first = nowMs() - dayMs;
    // Texts run a, b, c by index, and the offsets are turned from seconds into milliseconds.
    for (std::size_t i = 0; i < c.secondsAfterFirst.size(); ++i)
      batch.push_back(text("peer", std::string(1, static_cast<char>('a' + i)), first + c.secondsAfterFirst[i] * 1000));
    // All cases use the same conversation, so messages of the case before would otherwise appear
    // among this one's rows.
    im->removeAllMessages(ImConversationId::withUser(ImUserName("peer")));
    im->receiveOffline(std::move(batch));
    screen.runUntilIdle();
    openChat(false, peerRecord());
    EXPECT_EQ(rows(), c.rows);
  }
}

// Arrival order and time order differ here on purpose of the check: rows have to follow the
// timestamps, and time rows have to be worked out again around an inserted message.
TEST_F(ConversationLoadingTest, AMessageArrivingAfterALaterOneTakesItsPlaceByTime) {
  im->receiveOffline({text("peer", "新", nowMs() - dayMs), text("peer", "最新", nowMs() - dayMs + 1000)});
  screen.runUntilIdle();
  openChat(false, peerRecord());
  im->receive(text("peer", "旧", nowMs() - dayMs - 61'000));
  settle();
  // 旧 is 61 seconds older than 新, so it gets a time row of its own and 新 needs a second one. 最新 is
  // one second after 新 and shares its time row.
  EXPECT_EQ(rows(), (std::vector<std::string>{"time", "旧", "time", "新", "最新"}));
  im->receive(text("peer", "中间", nowMs() - dayMs + 500));
  im->receive(text("peer", "之后", nowMs() - dayMs + 2000));
  settle();
  // 中间 at +500 ms falls between 新 at 0 and 最新 at +1000, and 之后 at +2000 goes last. All lie within
  // 60 seconds of the second time row, so no further one appears.
  EXPECT_EQ(rows(), (std::vector<std::string>{"time", "旧", "time", "新", "中间", "最新", "之后"}));
  // Seven rows less two time rows leave five messages.
  ASSERT_EQ(chat->messages().size(), 5u);
  EXPECT_EQ(chat->messages().front()->body().text, "旧");
}

// A message is told apart by sender and id together. The first two share an id but not a sender,
// so both show; the third repeats both sender and id and adds no row.
TEST_F(ConversationLoadingTest, TwoMembersMessagesOfOneIdBothShowInAnOpenGroupChat) {
  openChat(true, groupRecord());
  for (const char* from : {"peer", "third", "peer"}) {
    ImMessage message = text(from, std::string(from) + "说", nowMs() - dayMs, true);
    message.id = ImMessageId("same");
    im->receive(std::move(message));
  }
  settle();
  EXPECT_EQ(rows(), (std::vector<std::string>{"time", "peer说", "third说"}));
}

TEST_F(ConversationLoadingTest, AMessageStampedFarAheadOfNowIsShownAfterTheOthers) {
  // 2099-01-01: a store written before times came from the server alone.
  im->receiveOffline({text("peer", "昨天", nowMs() - dayMs), text("peer", "来自2099", 4070908800000LL)});
  screen.runUntilIdle();
  openChat(false, peerRecord());
  // The two stamps are far more than 60 seconds apart, so the later message also starts with a
  // time row.
  EXPECT_EQ(rows(), (std::vector<std::string>{"time", "昨天", "time", "来自2099"}));
}

// Of the four stored messages, one is already acknowledged and one is the member's own, which
// leaves two to acknowledge.
TEST_F(ConversationLoadingTest, OpeningAcknowledgesOnlyOthersMessagesNotAcknowledgedYet) {
  ImMessage acked = text("peer", "已确认", nowMs() - dayMs - 3000);
  acked.isReadAcked = true;
  im->receiveOffline({text("peer", "一", nowMs() - dayMs - 2000), acked, text("me", "我的", nowMs() - dayMs - 1000),
                      text("peer", "二", nowMs() - dayMs)});
  screen.runUntilIdle();
  // Clearing here makes the recorded calls below belong to the opening alone.
  im->clearCalls();
  openChat(false, peerRecord());
  std::vector<std::string> ids;
  for (const auto& call : calls("sendReadAck")) ids.push_back(textAt(call.arguments, "id"));
  std::vector<std::string> texts;
  // Walking messages() gives the texts in display order whatever order the acknowledgements went
  // out in. The separate count of ids catches one sent for a message that is not shown, which this
  // lookup would miss.
  for (const ImMessagePtr& message : chat->messages())
    if (std::find(ids.begin(), ids.end(), message->id.text()) != ids.end()) texts.push_back(message->body().text);
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_EQ(texts, (std::vector<std::string>{"一", "二"}));
}

TEST_F(ConversationLoadingTest, LeavingAnEmptyConversationTakesItOffTheListAndAFullOneStays) {
  // The empty round has to come first, because the message stored in the second round would still
  // be in the conversation afterwards.
  for (bool withMessage : {false, true}) {
    SCOPED_TRACE(withMessage);
    if (withMessage) {
      im->receiveOffline({text("peer", "在吗", nowMs() - dayMs)});
      screen.runUntilIdle();
    }
    openChat(false, peerRecord());
    im->clearCalls();
    // Covering the chat with another and returning must not count as leaving it. The total checked
    // below spans this detour as well as the back tap, so an extra removal on the way would make
    // it 2 instead of 1, or 1 instead of 0.
    screen.stack().push(std::make_shared<ChatViewController>(app(), "other", false), false);
    screen.stack().popTo(*chat, false);
    ASSERT_TRUE(screen.tap("#chatBack"));
    settle();
    EXPECT_EQ(calls("removeConversations").size(), withMessage ? 0u : 1u);
    EXPECT_EQ(calls("removeAllMessages").size(), 0u) << "no message is deleted";
  }
}

// The receipt filter: the client's filing decides, never the extension.
TEST_F(ConversationLoadingTest, TheFilterShowsWhatTheClientFiledInThisConversation) {
  const std::string service = asciiLower(app().settings().textOr("service_hxid", ""));
  // A user record that names the partner, to be attached to a message from somebody else.
  Json claimsPeer = Json{{"userData", Json::array({peerRecord()})}};
  struct Case {
    const char* what;
    bool group;
    ImMessage message;
    bool shown;
  };
  // Each group message names g9 in its extension, a group no case opens. Whether it is shown can
  // therefore depend only on the conversation id set here.
  auto inGroup = [](std::string group, std::string from) {
    ImMessage m = text(std::move(from), "群消息", 0, true);
    m.conversation = ImConversationId::withGroup(ImGroupId(std::move(group)));
    m.setExt(Json{{"groupData", {{"hx_group_id", "g9"}}}});
    return m;
  };
  ImMessage third = text("third", "冒充", 0);
  third.setExt(claimsPeer);
  ImMessage fromService = text(service, "客服消息", 0);
  ImMessage fromPeer = text("peer", "你好", 0);
  Case cases[] = {
      {"group: the same id", true, inGroup("g1", "peer"), true},
      {"group: the id in another case", true, inGroup("G1", "peer"), true},
      {"group: another group", true, inGroup("g2", "peer"), false},
      {"group: a one-to-one message", true, fromPeer, false},
      {"one-to-one: the partner", false, fromPeer, true},
      {"one-to-one: a third member claiming the partner", false, third, false},
      {"one-to-one: the customer service in another chat", false, fromService, false},
      {"one-to-one: a group message", false, inGroup("peer", "peer"), false},
  };
  // Every case runs with and without a user record and expects the same result, so the record must
  // not influence the filter.
  for (const Case& c : cases)
    for (bool withRecord : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (withRecord ? " (with userData)" : " (without userData)"));
      Json record = !withRecord ? Json(nullptr) : c.group ? groupRecord() : peerRecord();
      // One-to-one chats are opened as blocked with "black", which the banner check at the end of
      // the round relies on; group chats open with "white".
      openChat(c.group, record, c.group ? "white" : "black");
      ImMessage message = c.message;
      // The table's messages carry timestamp 0. A copy is stamped with the current time each
      // round, leaving the case unchanged for its second run.
      message.timestamp = nowMs();
      const ImMessagePtr got = im->receive(message);
      settle();
      const auto& shown = chat->messages();
      // Comparing pointers looks for this very message, so others left in the chat by earlier
      // rounds cannot satisfy the check. A count of exactly 1 also rules out a duplicate.
      EXPECT_EQ(std::count(shown.begin(), shown.end(), got), c.shown ? 1 : 0);
      // The blocked banner comes with every message that reaches a blocked one-to-one chat.
      EXPECT_EQ(chat->blockedBanner() != nullptr, !c.group && !c.message.isGroup());
    }
}

TEST_F(ConversationLoadingTest, TheMembersOwnSendPassesTheFilterWithOrWithoutUserData) {
  for (bool group : {false, true})
    for (bool withRecord : {false, true}) {
      SCOPED_TRACE(std::to_string(group) + std::to_string(withRecord));
      openChat(group, withRecord ? (group ? groupRecord() : peerRecord()) : Json(nullptr));
      // Read anew each round, since a message sent in an earlier round may be loaded again from
      // the same conversation.
      const std::size_t before = chat->messages().size();
      chat->sendTextMessage("自己的");
      settle();
      EXPECT_EQ(chat->messages().size(), before + 1);
      EXPECT_EQ(rows().back(), "自己的");
    }
}

TEST_F(ConversationLoadingTest, ReportsOfTheClientReachTheRows) {
  openChat(false, peerRecord());
  chat->sendTextMessage("一");
  settle();
  const ImMessagePtr sent = chat->messages().back();
  EXPECT_EQ(chat->dataSource().back().model->status(), ImDeliveryState::delivered);

  // The receipt names the message by id, and the row has to change without the chat being
  // reopened.
  im->receiveReceipt(sent->id, ImUserName("peer"));
  settle();
  // Row 0 is the time row, so the first message is at row 1. The cast gives null for any other
  // kind of cell, hence the assertion before use.
  auto* row = dynamic_cast<EMChatViewCell*>(chat->tableView()->cellForRow(IndexPath{0, 1}));
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->hasRead(), nullptr);
  EXPECT_FALSE(row->hasRead()->isHidden());
  EXPECT_EQ(row->hasRead()->text(), "已读");

  // A receipt for a message that is not shown changes nothing.
  im->receiveReceipt(ImMessageId("elsewhere"), ImUserName("peer"));
  settle();

  // The failure has to be armed before the send, because it applies to the next delivery.
  im->failNext("deliverMessage", ImError::make(ImErrorCode::transferFailed, "lost"));
  chat->sendTextMessage("二");
  settle();
  EXPECT_EQ(chat->dataSource().back().model->status(), ImDeliveryState::failed);
  // 二 follows 一 within 60 seconds, so no time row comes between them and it lands at row 2.
  auto* failed = dynamic_cast<EMChatViewCell*>(chat->tableView()->cellForRow(IndexPath{0, 2}));
  ASSERT_NE(failed, nullptr);
  ASSERT_NE(failed->retryButton(), nullptr);
  EXPECT_FALSE(failed->retryButton()->isHidden());
}

TEST_F(ConversationLoadingTest, AMissingThumbnailIsFetchedAndItsRowRebuiltAndAFailureHintedOnce) {
  auto picture = [this](int n) {
    // A body still marked as downloading is what makes the opening chat ask for the thumbnail.
    ImMessageBody body = ImMessageBody::makeImage("/nowhere.png", "image.jpg", 0.6);
    body.thumbnailDownloadState = ImDownloadState::downloading;
    return make("peer", body, nowMs() - dayMs + n);
  };
  im->receiveOffline({picture(1), picture(2), picture(3)});
  screen.runUntilIdle();
  // Two armed failures meet three fetches: the first two fail and the third succeeds. That covers
  // both the single hint for two failures and the rebuilt last row.
  im->failNext("fetchThumbnail", ImError::make(ImErrorCode::transferFailed, "no thumbnail"));
  im->failNext("fetchThumbnail", ImError::make(ImErrorCode::transferFailed, "no thumbnail"));
  openChat(false, peerRecord());
  EXPECT_EQ(calls("fetchThumbnail").size(), 3u);
  EXPECT_EQ(hint(), "下载缩略图失败！");
  EXPECT_EQ(hintCount("下载缩略图失败！"), 1) << "one hint for the load, not one per row";
  const MessageModelPtr rebuilt = chat->dataSource().back().model;
  EXPECT_EQ(rebuilt->message->body().thumbnailDownloadState, ImDownloadState::downloaded);
}

TEST_F(ConversationLoadingTest, OfflineMessagesReloadFromATimeRow) {
  im->receiveOffline({text("peer", "旧", nowMs() - dayMs)});
  screen.runUntilIdle();
  openChat(false, peerRecord());
  // Delivered while the chat is open, nearly a day after the first message, so the reload has to
  // put a time row before it.
  im->receiveOffline({text("peer", "离线", nowMs() - 1000)});
  settle();
  EXPECT_EQ(rows(), (std::vector<std::string>{"time", "旧", "time", "离线"}));
}

// Two group chats are stacked so that a pop has somewhere to land, and so that an event for g1 can
// be seen to leave the g2 chat in place.
TEST_F(ConversationLoadingTest, AGroupLeftPopsItsChatAndARenameRetitlesIt) {
  auto below = std::make_shared<ChatViewController>(app(), "g2", true);
  screen.open(below);
  chat = std::make_shared<ChatViewController>(app(), "g1", true);
  screen.stack().push(chat, false);
  settle();
  ImGroup renamed;
  renamed.groupId = ImGroupId("g1");
  renamed.subject = "新名字";
  im->raise([renamed](ImClientDelegate& d) { d.didUpdateGroupInfo(renamed); });
  settle();
  EXPECT_EQ(chat->navigationItem().title(), "新名字");

  // Leaving a group that has no chat on the stack must not pop anything.
  ImGroup other;
  other.groupId = ImGroupId("g3");
  im->raise([other](ImClientDelegate& d) { d.didLeaveGroup(other, ImGroupLeaveReason::removed, std::nullopt); });
  settle();
  EXPECT_EQ(screen.top(), chat.get());
  im->raise([renamed](ImClientDelegate& d) { d.didLeaveGroup(renamed, ImGroupLeaveReason::destroyed, std::nullopt); });
  settle();
  EXPECT_EQ(screen.top(), below.get());
}

TEST_F(ConversationLoadingTest, ExitGroupPopsOnlyThatGroupsChat) {
  auto below = std::make_shared<ViewController>(app());
  screen.open(below);
  chat = std::make_shared<ChatViewController>(app(), "g1", true);
  screen.stack().push(chat, false);
  settle();
  app().notifications().post("ExitGroup", std::string("g2"));
  settle();
  // Time is moved on before the check, so that a pop that merely comes late would still be
  // noticed.
  screen.advance(1);
  EXPECT_EQ(screen.top(), chat.get());
  app().notifications().post("ExitGroup", std::string("g1"));
  screen.advance(1);
  settle();
  EXPECT_EQ(screen.top(), below.get());
}

}  // namespace
}  // namespace qzv::test

namespace qzv::test {
namespace {

TEST_F(ConversationLoadingTest, AMessageArrivingWhileTheFirstLoadRunsShowsOnce) {
  // Built by hand instead of through openChat, so that a message can arrive between construction
  // and opening. It can then reach the screen both from the store and from the client's report,
  // and must still give one row.
  chat = std::make_shared<ChatViewController>(app(), "peer", false);
  chat->setUserData(peerRecord());
  // Stored before the first load reads the store, reported to the screen after it opened.
  im->receive(text("peer", "刚到", nowMs() - 1000));
  open(chat);
  EXPECT_EQ(rows(), (std::vector<std::string>{"time", "刚到"}));
  EXPECT_EQ(chat->messages().size(), 1u);
}

}  // namespace
}  // namespace qzv::test
