/*
 * Checks the conversation list: its order, what each row shows, searching, deleting, and its life
 * on and off screen. The order, gist and time come from static methods that take conversations
 * directly, so those tests build them by hand; the others put messages into the scripted client
 * and read the rows of a list shown on screen. Messages normally go in before showList, because
 * the list reads the client when it appears. A search needs its background work drained and the
 * main loop settled before its results can be read.
 */
#include "imadmin/ChatListViewController.h"

#include "imadmin/ChatListCell.h"
#include "imadmin/EMSearchBar.h"
#include "imadmin/EMSearchDisplayController.h"
#include "imadmin/RealtimeSearchUtil.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextField.h"
#include "tests/imadmin/ImAdminScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// 2014-05-13 at 10:00, 11:00 and 12:00 (UTC), in milliseconds.
constexpr std::int64_t at10 = 1'399'975'200'000, at11 = at10 + 3'600'000, at12 = at10 + 7'200'000;

// Builds a one-to-one conversation without the client. No time means no latest message at all,
// which differs from a message whose time is 0; with a time, the message holds exactly one body, a
// default one unless given.
ImConversation conversation(const std::string& partner, std::optional<std::int64_t> time, ImMessageBody body = {}) {
  ImConversation c;
  c.id = ImConversationId::withUser(ImUserName(partner));
  if (time) {
    auto message = std::make_shared<ImMessage>();
    message->timestamp = *time;
    message->bodies.push_back(std::move(body));
    c.latestMessage = message;
  }
  return c;
}

std::vector<std::string> partners(const std::vector<ImConversation>& list) {
  std::vector<std::string> out;
  for (const auto& c : list) out.push_back(c.partner());
  return out;
}

// A conversation without a message sorts as time 0: in the last case b is at 10:00, a counts as 0
// and c is at -5, which gives b, a, c. The equal case holds only if the sort is stable.
TEST(ChatListOrderTest, NewestFirstEqualTimesInTheClientsOrderMissingAsZero) {
  struct Case {
    const char* what;
    std::vector<ImConversation> given;
    std::vector<std::string> expected;
  } cases[] = {
      {"times", {conversation("a", at10), conversation("b", at12), conversation("c", at11)}, {"b", "c", "a"}},
      {"equal", {conversation("a", at11), conversation("b", at11), conversation("c", at11)}, {"a", "b", "c"}},
      {"none", {conversation("a", std::nullopt), conversation("b", at10), conversation("c", -5)}, {"b", "a", "c"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(partners(ChatListViewController::sortedConversations(c.given)), c.expected);
  }
}

class ChatListTest : public ImAdminScreens {
 protected:
  // Opens the list as the root screen. The fixture keeps its own reference, so a test can still
  // ask the list things after it has left the stack.
  std::shared_ptr<ChatListViewController> showList() {
    list = std::make_shared<ChatListViewController>(app());
    open(list);
    return list;
  }
  // Null when the row is not a ChatListCell, so callers check it before reading labels.
  ChatListCell* listRow(int index) {
    return dynamic_cast<ChatListCell*>(row(*list->tableView(), {0, index}));
  }
  std::vector<std::string> rowNames() {
    std::vector<std::string> names;
    for (int i = 0; i < list->tableView()->numberOfRows(0); ++i)
      if (ChatListCell* cell = listRow(i)) names.push_back(cell->name());
    return names;
  }
  void search(const std::string& text) {
    screen.tap("#searchField");
    screen.typeKeys(text);
    // The order matters: drain waits for the background search to finish, and settle then lets the
    // main loop bring the result to the list.
    app().shared<RealtimeSearchUtil>().drain();
    settle();
  }

  std::shared_ptr<ChatListViewController> list;
};

TEST_F(ChatListTest, ListsTheNewestConversationFirstWithItsGistTimeAndBadge) {
  receive("alice", at10, ImMessageBody::makeText("早"));
  receive("bob", at12, ImMessageBody::makeText("hi[:D]"));
  receive("carol", at11, ImMessageBody::makeLocation(31.2, 121.5, "上海"));
  // This message arrives last but is stamped a millisecond earlier than bob's first one. The row
  // must keep the gist of the later stamp, while the badge counts both.
  receive("bob", at12 - 1, ImMessageBody::makeText("在吗"));
  showList();
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"bob", "carol", "alice"}));
  ChatListCell* bob = listRow(0);
  ASSERT_TRUE(bob);
  EXPECT_EQ(bob->detailLabel().text(), "hi😃");
  EXPECT_EQ(bob->unreadLabel().text(), "2");
  EXPECT_FALSE(bob->unreadLabel().isHidden());
  EXPECT_FALSE(bob->timeLabel().text().empty());
  EXPECT_EQ(listRow(1)->detailLabel().text(), "地址");
  EXPECT_EQ(bob->placeholderImage().value, "chatListCellHead.png");
}

TEST_F(ChatListTest, TheGistNamesTheLastBodysKind) {
  ImMessageBody other;
  // The cast makes a value outside the kinds used below, so the gist has to fall through to the
  // empty text.
  other.type = static_cast<ImBodyType>(6);  // a kind the list does not know, such as a file
  struct Case {
    const char* what;
    ImMessageBody body;
    const char* gist;
  } cases[] = {
      {"text with a face code", ImMessageBody::makeText("hi[:D]"), "hi😃"},
      {"picture", ImMessageBody::makeImage("p.png", "p.png", 1), "图片"},
      {"video", ImMessageBody::makeVideo("m.mp4", "m.mp4"), "录像"},
      {"location", ImMessageBody::makeLocation(1, 2, "here"), "地址"},
      {"voice", ImMessageBody::makeVoice(ImVoice{"v.wav", "v.wav", 2}), "声音"},
      {"other", other, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChatListViewController::subTitleMessageByConversation(app(), conversation("a", at10, c.body)), c.gist);
  }
  // Without a latest message there is no body or timestamp to read; both texts must come out
  // empty.
  EXPECT_EQ(ChatListViewController::subTitleMessageByConversation(app(), conversation("a", std::nullopt)), "");
  EXPECT_EQ(ChatListViewController::lastMessageTimeByConversation(app(), conversation("a", std::nullopt)), "");
}

// The font does not simply shrink with the number of digits: 5 gets 13 and 42 gets 12, but 9 and
// 99, the last counts of their length, already get 10, the same as 120.
TEST_F(ChatListTest, TheBadgeHidesBelowOneAndSizesItsFontByTheCount) {
  struct Case {
    long count;
    bool shown;
    double font;
  } cases[] = {{0, false, 0}, {5, true, 13}, {9, true, 10}, {42, true, 12}, {120, true, 10}, {99, true, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // A new cell for each count, so that no size or hidden state carries over from the case
    // before.
    ChatListCell cell(app(), TableCellStyle::standard, "chatListCell");
    cell.setFrame({0, 0, 320, ChatListCell::height});
    cell.setUnreadCount(c.count);
    cell.layoutIfNeeded();
    EXPECT_EQ(!cell.unreadLabel().isHidden(), c.shown);
    // A hidden badge has no size worth checking; the 0 in its case is never compared.
    if (c.shown) {
      EXPECT_EQ(cell.unreadLabel().style().font.size, c.font);
      EXPECT_EQ(cell.unreadLabel().text(), std::to_string(c.count));
    }
  }
}

// Three ways to find a group's name and picture. The first has a subject and is public; the second
// has an empty subject, so its id stands in, with the private picture; the third is unknown to the
// client, so it shows its id with the public picture.
TEST_F(ChatListTest, GroupRowsShowTheJoinedGroupsSubjectAndPicture) {
  ImGroup runners{ImGroupId("g-run"), "周末跑步群"};
  runners.isPublic = true;
  ImGroup quiet{ImGroupId("g-quiet"), ""};
  im->addGroup(runners, true);
  im->addGroup(quiet, true);
  receive("g-run", at12, ImMessageBody::makeText("出发"), true);
  receive("g-quiet", at11, ImMessageBody::makeText("嗯"), true);
  receive("g-gone", at10, ImMessageBody::makeText("再见"), true);
  showList();
  struct Expect {
    const char* name;
    const char* picture;
  } expected[] = {{"周末跑步群", "groupPublicHeader"}, {"g-quiet", "groupPrivateHeader"}, {"g-gone", "groupPublicHeader"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ChatListCell* cell = listRow(i);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->name(), expected[i].name);
    EXPECT_EQ(cell->placeholderImage().value, expected[i].picture);
  }
  tapRow(*list->tableView(), {0, 0});
  ASSERT_EQ(opened.size(), 1u);
  // The chat opens by the group's id, while the subject is only its title.
  EXPECT_EQ(opened[0].chatter, "g-run");
  EXPECT_TRUE(opened[0].isGroup);
  EXPECT_EQ(opened[0].title, "周末跑步群");
}

TEST_F(ChatListTest, SearchFindsConversationsByPartnerOnly) {
  im->addGroup(ImGroup{ImGroupId("g-run"), "周末跑步群"}, true);
  receive("g-run", at12, ImMessageBody::makeText("出发"), true);
  receive("alice", at11, ImMessageBody::makeText("早"));
  showList();
  // The subject contains this text but the partner, "g-run", does not, so nothing may be found.
  search("跑步");
  EXPECT_TRUE(list->searchController()->resultsSource().empty());
  // One backspace for each of the two characters typed, which leaves the field empty before "run"
  // goes in.
  for (int i = 0; i < 2; ++i) screen.pressBackspace();
  screen.typeKeys("run");
  app().shared<RealtimeSearchUtil>().drain();
  settle();
  auto& results = list->searchController()->resultsSource();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(std::any_cast<ImConversation>(results[0]).partner(), "g-run");
  tapRow(list->searchController()->searchResultsTableView(), {0, 0});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].title, "g-run");  // the partner, not the subject
}

// A conversation that was opened but never got a message counts as empty. The two here, one with a
// user and one with a group, must go in a single call that does not ask for messages to be
// deleted.
TEST_F(ChatListTest, EmptyConversationsAreRemovedInOneCallWhenTheViewLoads) {
  receive("alice", at11, ImMessageBody::makeText("早"));
  im->openConversation(ImConversationId::withUser(ImUserName("ghost")));
  im->openConversation(ImConversationId::withGroup(ImGroupId("g-empty")));
  // Forgets the calls made while setting up, so that the count below covers only what loading the
  // view does.
  im->clearCalls();
  showList();
  auto removals = im->callsOf("removeConversations");
  ASSERT_EQ(removals.size(), 1u);
  EXPECT_EQ(removals[0].arguments["ids"].size(), 2u);
  EXPECT_EQ(removals[0].arguments["deleteMessages"], false);
  EXPECT_EQ(rowNames(), std::vector<std::string>{"alice"});
}

TEST_F(ChatListTest, ASwipeDeleteTheClientRefusesKeepsTheRow) {
  receive("alice", at11, ImMessageBody::makeText("早"));
  receive("bob", at10, ImMessageBody::makeText("好"));
  showList();
  im->clearCalls();
  // Only the next removal fails. The second swipe therefore hits the same row 0, still alice, and
  // succeeds; the client records both attempts, which is why two calls are expected.
  im->failNext("removeConversations", ImError::make(ImErrorCode::storeFailed, "disk full"));
  swipeDelete(*list->tableView(), {0, 0});
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"alice", "bob"}));
  swipeDelete(*list->tableView(), {0, 0});
  EXPECT_EQ(rowNames(), std::vector<std::string>{"bob"});
  auto removals = im->callsOf("removeConversations");
  ASSERT_EQ(removals.size(), 2u);
  EXPECT_EQ(removals[1].arguments["ids"][0]["partner"], "alice");
  // A swipe deletes the messages as well, unlike the clean-up of empty conversations on loading.
  EXPECT_EQ(removals[1].arguments["deleteMessages"], true);
  // Pulling down reloads from the client at once.
  receive("carol", at12, ImMessageBody::makeText("新"));
  list->refreshDataSource();
  settle();
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"carol", "bob"}));
}

// While covered, the list is no delegate and hears nothing of alice's message. It has to read the
// client again when it comes back, or her row would be missing.
TEST_F(ChatListTest, ListensToTheClientOnlyWhileOnScreen) {
  showList();
  EXPECT_EQ(im->delegateCount(), 1u);
  screen.stack().push(std::make_shared<ViewController>(app()), false);
  settle();
  EXPECT_EQ(im->delegateCount(), 0u);
  receive("alice", at11, ImMessageBody::makeText("早"));
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(im->delegateCount(), 1u);
  EXPECT_EQ(rowNames(), std::vector<std::string>{"alice"});
  // An unread-count notice must leave the row in place, neither doubled nor lost.
  im->raise([](ImClientDelegate& d) { d.didChangeUnreadCount(); });
  settle();
  EXPECT_EQ(rowNames(), std::vector<std::string>{"alice"});
}

TEST_F(ChatListTest, TheNetworkHeaderShowsOnlyWhileDisconnected) {
  showList();
  EXPECT_EQ(list->tableView()->tableHeaderView(), nullptr);
  // Called directly, without a change in the client, to test the header alone. Both this and
  // isConnect decide whether the header is there.
  list->networkChanged(ImConnectionState::disconnected);
  EXPECT_EQ(list->tableView()->tableHeaderView(), list->networkStateView());
  list->isConnect(true);
  EXPECT_EQ(list->tableView()->tableHeaderView(), nullptr);
}

TEST_F(ChatListTest, TheBackButtonPopsTheList) {
  // A root screen below gives the back button something to pop to.
  open(std::make_shared<ViewController>(app()));
  list = std::make_shared<ChatListViewController>(app());
  screen.stack().push(list, false);
  settle();
  ASSERT_EQ(screen.top(), list.get());
  EXPECT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  EXPECT_NE(screen.top(), list.get());
}

TEST_F(ChatListTest, AResultArrivingAfterTheListIsGoneReachesNothing) {
  receive("alice", at11, ImMessageBody::makeText("早"));
  open(std::make_shared<ViewController>(app()));
  // Held in a local and not in the fixture's list, whose reference would keep the screen alive to
  // the end of the test.
  auto pushed = std::make_shared<ChatListViewController>(app());
  screen.stack().push(pushed, false);
  settle();
  screen.tap("#searchField");
  screen.typeKeys("a");  // the search runs off the main loop
  std::weak_ptr<ChatListViewController> gone = pushed;
  // The stack now holds the test's last known reference, so the pop below lets the screen go.
  // Draining must wait until after the pop, or the result could arrive while the screen still
  // exists.
  pushed.reset();
  screen.stack().pop(false);
  app().shared<RealtimeSearchUtil>().drain();
  settle();
  // The screen went before its result came back; the result had nothing to reach.
  EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace qzv::test
