/*
 * Shows message centre rows on a bare board and checks what they display, how they slide open and
 * which signal their delete button raises. MessageRowsTest::show makes a cell, puts it on the
 * RowHost and lays it out; tests then look up its parts by id, or call setData again to see the
 * row reused. Signals from a row end up in RowHost's list with their name, data and source. The
 * last test needs no row and checks the subtitle text of a conversation.
 */
#include "chat/ActivityMessageCell_iPhone.h"
#include "chat/ChatMessageCell_iPhone.h"
#include "chat/ConversationRowRecord.h"
#include "chat/GroupMessageCell_iPhone.h"
#include "chat/MessageActivityEditCell_iPhone.h"
#include "chat/MessageCentreCells.h"
#include "chat/MessageEditCell_iPhone.h"
#include "platform/core/Application.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/signal/ViewSignal.h"
#include "tests/chat/MessageCentreFixture.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// A board that holds rows and records the signals they raise.
class RowHost : public Board {
 public:
  explicit RowHost(Application& app) : Board(app) {
    declareClass("RowHost");
    setTemplateOptional();
    // A signal has to be listed here to be recorded; others do not show up in `seen`.
    for (const char* name : {"DELCHAT", "DELACTIVITYMESSAGE", "CHATMESSAGE", "GROUPMESSAGE", "ACTIVITYMESSAGE"})
      handle(name, [this, name](ViewSignal& signal) {
        // A signal may carry no JSON, in which case a null value is stored in its place.
        seen.push_back({name, signal.objectJson() ? *signal.objectJson() : Json(), signal.source()});
      });
  }
  struct Seen {
    std::string name;
    Json data;
    // Not owned, so compare it only while the row is still held by the test.
    View* source;
  };
  std::vector<Seen> seen;
};

class MessageRowsTest : public MessageCentreFixture {
 protected:
  // The cells are added to the app before a test can make one with show().
  MessageRowsTest() {
    addMessageCentreCells(app());
    host = screen.open<RowHost>();
  }

  template <class C>
  std::shared_ptr<C> show(Json data, Points top = 0) {
    auto cell = TemplateCell::make<C>(app());
    cell->setFrame({0, top, 320, 70});
    host->view()->addSubview(cell);
    cell->setData(std::move(data));
    screen.window().layoutIfNeeded();
    return cell;
  }

  std::shared_ptr<RowHost> host;
};

TEST_F(MessageRowsTest, TheUnreadBadgeShowsTheCountUncappedAndNothingForZero) {
  // An empty `shown` stands for a hidden badge. 150 has to appear in full, without a cap such as
  // 99.
  for (auto [unread, shown] : std::vector<std::pair<int, std::string>>{{0, ""}, {12, "12"}, {150, "150"}}) {
    SCOPED_TRACE(unread);
    auto row = show<GroupMessageCell_iPhone>({{"unread_num", unread}, {"read_num", 1}, {"detail", "阿杰申请加入"}});
    EXPECT_EQ(row->query("#unread").isHidden(), shown.empty());
    if (!shown.empty()) {
      EXPECT_EQ(row->query("#unread").text(), shown);
    }
    EXPECT_EQ(row->query("#detail").text(), "阿杰申请加入");
    // Taken off the board so that the next count is checked with one row in place.
    row->removeFromSuperview();
  }
}

TEST_F(MessageRowsTest, AnEmptyDetailLeavesTheTitleAloneInTheMiddle) {
  auto row = show<ActivityMessageCell_iPhone>({{"unread_num", 0}, {"read_num", 2}, {"detail", "有人赞了你"}});
  const Rect withDetail = row->query("#title").frame();
  // Without a detail its line shrinks to height 0 and the title moves down by 15. The same row is
  // used for all three steps, so a frame that was changed and not put back would show in the last
  // one.
  row->setData({{"unread_num", 0}, {"read_num", 2}, {"detail", ""}});
  screen.window().layoutIfNeeded();
  EXPECT_EQ(row->query("#title").text(), "动态消息");
  EXPECT_EQ(row->query("#detail").frame().height, 0);
  EXPECT_EQ(row->query("#title").frame().y, withDetail.y + 15);
  row->setData({{"unread_num", 0}, {"read_num", 2}, {"detail", "又有人赞了你"}});
  screen.window().layoutIfNeeded();
  EXPECT_EQ(row->query("#title").frame(), withDetail) << "a reused row gets its detail line back";
}

TEST_F(MessageRowsTest, AOneToOneRowShowsThePartnerEvenWhenTheLatestMessageIsOwn) {
  // The id in the extension differs in case from the row's name, QZV10002 against qzv10002, and
  // must still match.
  Json ext = oneToOneExt("QZV10002", "小明", "10002");
  auto row = show<ChatMessageCell_iPhone>(
      {{"unread_num", 0}, {"detail", "我先走了"}, {"name", "qzv10002"}, {"index", 0}, {"isGroup", "0"}, {"itemData", ext}});
  EXPECT_EQ(row->query("#title").text(), "小明");
  EXPECT_EQ(row->query("#detail").text(), "我先走了");
  EXPECT_TRUE(row->query("#unread").isHidden());

  row->setData({{"unread_num", 3}, {"detail", "在吗"}, {"name", "qzv10003"}, {"index", 1}, {"isGroup", "0"},
                {"itemData", oneToOneExt("qzv10009", "冒充者", "10009")}});
  EXPECT_EQ(row->query("#title").text(), "") << "a member the chatter is not names no row";

  // The service account is known by its id from the settings. This row has no itemData, so its
  // title cannot come from a member record.
  const std::string service = app().settings().textOr("service_hxid", "");
  row->setData({{"unread_num", 1}, {"detail", "您好"}, {"name", service}, {"index", 2}, {"isGroup", "0"}});
  EXPECT_EQ(row->query("#title").text(), "客服");
  EXPECT_EQ(row->query("#unread").text(), "1");

  // For a group the title is the group's name, not the nick of the member in userModel.
  row->setData({{"unread_num", 0}, {"detail", "大家好"}, {"name", "g1"}, {"index", 3}, {"isGroup", "1"},
                {"itemData", {{"groupData", {{"group_name", "跑步"}, {"group_imgs", Json::array()}}},
                              {"userModel", {{"user_nick", "别人"}}}}}});
  EXPECT_EQ(row->query("#title").text(), "跑步");
}

// A stored picture address may name a server that has since changed its port. The row keeps the
// path, such as /images/man.png, and puts the current server in front; a bare path like
// /uploads/3.jpg gets the same treatment.
TEST_F(MessageRowsTest, APartnersOrGroupsPictureFromAnEarlierRunsServerShowsFromThisOne) {
  Json ext = oneToOneExt("qzv10002", "小明", "10002");
  ext["userData"][1]["user_imgs"][0]["img_url"] = "http://127.0.0.1:43001/images/man.png";
  auto row = show<ChatMessageCell_iPhone>(
      {{"unread_num", 0}, {"detail", "在吗"}, {"name", "qzv10002"}, {"index", 0}, {"isGroup", "0"}, {"itemData", ext}});
  // Both expected addresses are built on this setting, so the test stops here if it differs.
  ASSERT_EQ(app().settings().textOr("server", ""), "http://127.0.0.1:1");
  EXPECT_EQ(row->query("#img").view()->image(), ImageRef::remote("http://127.0.0.1:1/images/man.png"));

  row->setData({{"unread_num", 0}, {"detail", "大家好"}, {"name", "g1"}, {"index", 1}, {"isGroup", "1"},
                {"itemData", {{"groupData", {{"group_name", "跑步"},
                                             {"group_imgs", Json::array({{{"group_img_thum", "/uploads/3.jpg"}}})}}}}}});
  EXPECT_EQ(row->query("#img").view()->image(), ImageRef::remote("http://127.0.0.1:1/uploads/3.jpg"));
}

TEST_F(MessageRowsTest, TwoSwipeRowsSlideOnTheirOwn) {
  Json chat = {{"unread_num", 0}, {"detail", "嗨"}, {"name", "qzv10002"}, {"index", 0}, {"isGroup", "0"}};
  // With rows 70 high, 64 + 70 = 134 puts the second directly below the first, without overlap.
  auto first = show<MessageEditCell_iPhone>(chat, 64);
  auto second = show<MessageEditCell_iPhone>(chat, 134);
  EXPECT_TRUE(screen.swipe("#chatCell", -120, 0));  // the first row in front
  screen.advance(0.5);
  // The selector fits both rows, so the test does not assume which one was hit, just that exactly
  // one opened.
  EXPECT_TRUE(first->isOpen() != second->isOpen());
  // The two rows can be of different roles but the conditional needs one common type, hence the
  // cast to the base class.
  SwipeEditCell& open = first->isOpen() ? static_cast<SwipeEditCell&>(*first) : *second;
  SwipeEditCell& closed = first->isOpen() ? static_cast<SwipeEditCell&>(*second) : *first;
  EXPECT_EQ(open.innerCell()->frame().x, -60);
  EXPECT_EQ(closed.innerCell()->frame().x, 0);

  // Swipes that do not fit the state change nothing: left on an open row, right or up on a closed
  // one. The offset stays at -60 and 0.
  open.handleSwipeFrom(SwipeDirection::left);
  closed.handleSwipeFrom(SwipeDirection::right);
  closed.handleSwipeFrom(SwipeDirection::up);
  screen.advance(0.5);
  EXPECT_EQ(open.innerCell()->frame().x, -60) << "a left swipe on an open row keeps it open";
  EXPECT_EQ(closed.innerCell()->frame().x, 0);
  open.handleSwipeFrom(SwipeDirection::right);
  screen.advance(0.5);
  EXPECT_EQ(open.innerCell()->frame().x, 0);
}

TEST_F(MessageRowsTest, TheDeleteButtonRaisesTheRowsSignalWithItsData) {
  Json feed = {{"unread_num", 2}, {"read_num", 0}, {"detail", "有人评论了你"}};
  auto row = show<MessageActivityEditCell_iPhone>(feed, 64);
  // Slides the row open first, so that the button behind it can be tapped.
  row->handleSwipeFrom(SwipeDirection::left);
  screen.advance(0.5);
  EXPECT_TRUE(screen.tap("#delActivityMessage"));
  ASSERT_EQ(host->seen.size(), 1u);
  EXPECT_EQ(host->seen[0].name, "DELACTIVITYMESSAGE");
  EXPECT_EQ(host->seen[0].data, feed);
  // The source is the whole row, not the button that was tapped.
  EXPECT_EQ(host->seen[0].source, row.get());
}

TEST(ConversationSubtitle, EachBodyTypeHasItsText) {
  ScreenHarness screen;
  struct Case {
    ImMessageBody body;
    std::string subtitle;
  };
  const std::vector<Case> cases = {
      {ImMessageBody::makeText("好的[:D]"), "好的😃"},
      {ImMessageBody::makeImage("a.png", "a.png", 1), "图片"},
      {ImMessageBody::makeVideo("a.mp4", "a.mp4"), "录像"},
      {ImMessageBody::makeLocation(1, 2, "外滩"), "位置"},
      {ImMessageBody::makeVoice({"a.wav", "a.wav", 2}), "声音"},
  };
  // Just the text body shows its own words, with codes turned into emoji; the others get a fixed
  // word, so the place name 外滩 does not appear.
  for (const auto& row : cases) {
    ImConversation conversation;
    conversation.latestMessage = std::make_shared<ImMessage>();
    conversation.latestMessage->bodies.push_back(row.body);
    EXPECT_EQ(ConversationRowRecord::subtitle(screen.app(), conversation), row.subtitle);
  }
  // A conversation without a latest message gives an empty subtitle.
  EXPECT_EQ(ConversationRowRecord::subtitle(screen.app(), ImConversation{}), "");
}

}  // namespace
}  // namespace qzv::test
