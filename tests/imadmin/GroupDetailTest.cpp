/*
 * Checks the detail screen of a group: its grid of member tiles, its rows and buttons, and the
 * client calls and notifications they lead to. openDetail() puts a group into the scripted client
 * and opens the screen on it; the client's answer to the fetch then decides which rights the
 * signed-in member gets. Tests act on tiles, rows and buttons, and read the result mainly through
 * grid(), which lists the tiles as they lie on screen. Those that need a gap between request and
 * answer hold the client's answers and release them later. Changes that other screens must know
 * about are watched as notifications posted through the app.
 */
#include "imadmin/ChatGroupDetailViewController.h"
#include "imadmin/ContactSelectionViewController.h"
#include "imadmin/ContactView.h"
#include "imadmin/GroupBansViewController.h"
#include "imadmin/GroupGrid.h"
#include "imadmin/GroupSettingViewController.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/ScrollView.h"
#include "tests/imadmin/GroupTestData.h"
#include "tests/imadmin/ImAdminScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Numbering starts at 1, so names(3) gives u1, u2, u3, and a count of 0 gives an empty list.
std::vector<std::string> names(int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back("u" + std::to_string(i));
  return out;
}

class ImGroupDetailTest : public ImAdminScreens {
 protected:
  // The screen gets the client's copy of the group, looked up by id after it was added, and not
  // the argument itself. A second call in the same test replaces `detail`.
  std::shared_ptr<ChatGroupDetailViewController> openDetail(const ImGroup& group) {
    im->addGroup(group, true);
    detail = std::make_shared<ChatGroupDetailViewController>(app(), im->groupWithId(group.groupId));
    open(detail);
    return detail;
  }
  // The tiles' names in grid order, with the add tile as "+".
  std::vector<std::string> grid() {
    std::vector<std::pair<Point, std::string>> placed;
    // Order is taken from the frames, since the order of subviews need not match the layout. The
    // add button's origin is moved back by 5 and 10 to make it comparable with the tiles' origins;
    // views of other kinds are skipped.
    for (const auto& view : detail->scrollView()->subviews()) {
      if (auto* tile = dynamic_cast<ContactView*>(view.get()))
        placed.push_back({tile->frame().origin(), tile->remark()});
      else if (view.get() == detail->addButton())
        placed.push_back({{view->frame().x - 5, view->frame().y - 10}, "+"});
    }
    // Reading order: rows from the top, then from the left within a row. Tiles belong to one row
    // when their y values are exactly equal.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
      return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
    });
    std::vector<std::string> out;
    for (const auto& [at, name] : placed) out.push_back(name);
    return out;
  }
  void longPressTile(const std::string& name) {
    ASSERT_TRUE(screen.longPress("#tile-" + name, 1));
    settle();
  }
  std::shared_ptr<ChatGroupDetailViewController> detail;
};

TEST_F(ImGroupDetailTest, PermissionsFollowOwnershipAndStyle) {
  struct Case {
    std::string owner;
    ImGroupStyle style;
    bool addTile, destroy, banRow;
    int rows;
  };
  // An owner may add and destroy whatever the style. Someone else may add in one of the four
  // styles, the private one that lets members invite, and gets the leave button in place of
  // destroy.
  for (const Case& c : {Case{"me", ImGroupStyle::privateOnlyOwnerInvite, true, true, true, 6},
                        Case{"boss", ImGroupStyle::privateMemberCanInvite, true, false, false, 5},
                        Case{"boss", ImGroupStyle::privateOnlyOwnerInvite, false, false, false, 5},
                        Case{"boss", ImGroupStyle::publicJoinNeedApproval, false, false, false, 5},
                        Case{"boss", ImGroupStyle::publicOpenJoin, false, false, false, 5}}) {
    SCOPED_TRACE(c.owner + " " + std::to_string(static_cast<int>(c.style)));
    // The signed-in member has to belong to the group in each case, so "me" joins the others when
    // "boss" is the owner.
    std::vector<std::string> others = {"x1"};
    if (c.owner != "me") others.push_back("me");
    // The id is built from the style number and the owner, so the cases do not share a group in
    // the client.
    openDetail(testGroup("g" + std::to_string(static_cast<int>(c.style)) + c.owner, c.owner, others, c.style));
    EXPECT_EQ(detail->addButton()->superview() != nullptr, c.addTile);
    EXPECT_EQ(screen.find("#destroyGroup") != nullptr, c.destroy);
    EXPECT_EQ(screen.find("#leaveGroup") != nullptr, !c.destroy);
    EXPECT_EQ(detail->tableView()->numberOfRows(0), c.rows);
    // The grid takes gestures for the owner alone.
    EXPECT_EQ(detail->scrollView()->gestureRecognizers().empty(), !c.destroy);
  }
}

TEST_F(ImGroupDetailTest, UntilTheFetchAnswersTheRowsAreANonOwnersAndOnlyClearShows) {
  // Answers are held before the screen opens, because opening it is what starts the fetch.
  im->setTiming(ScriptedImClient::Timing::held);
  openDetail(testGroup("g1", "me", {"x1"}));
  // Ownership does not count until the answer is in: "me" owns the group, yet the sixth row
  // appears after the release.
  EXPECT_EQ(detail->tableView()->numberOfRows(0), 5);
  EXPECT_TRUE(screen.find("#clearMessages"));
  EXPECT_FALSE(screen.find("#destroyGroup"));
  EXPECT_FALSE(screen.find("#leaveGroup"));
  im->releaseHeld();
  settle();
  EXPECT_EQ(detail->tableView()->numberOfRows(0), 6);
  TableViewCell* count = row(*detail->tableView(), {0, 2});
  ASSERT_TRUE(count);
  // The owner and x1 make 2 occupants.
  EXPECT_EQ(count->detailTextLabel().text(), "2 / 200");
}

TEST_F(ImGroupDetailTest, TheGridKeepsRoomForTheAddTile) {
  struct Case {
    int occupants;
    int rows;
    std::size_t addPlace;
  };
  // A row holds five tiles and the add tile needs a place too: 4 occupants + 1 = 5 fill one row, 5
  // + 1 = 6 need two, and 10 + 1 = 11 need three. Places count from 0, so the add tile's place
  // equals the number of occupants.
  for (const Case& c : {Case{4, 1, 4}, Case{5, 2, 5}, Case{10, 3, 10}}) {
    // The owner is the remaining occupant, hence one name fewer.
    std::vector<std::string> others = names(c.occupants - 1);
    openDetail(testGroup("g" + std::to_string(c.occupants), "me", others));
    EXPECT_EQ(detail->scrollView()->frame().height, c.rows * GroupGrid::tileSize) << c.occupants;
    EXPECT_EQ(detail->addButton()->frame(), GroupGrid::addButton(c.addPlace)) << c.occupants;
    EXPECT_EQ(grid().back(), "+");
    EXPECT_EQ(detail->heightForRow(*detail->tableView(), {0, 0}), c.rows * GroupGrid::tileSize + 40);
  }
}

TEST_F(ImGroupDetailTest, OverlappingRemovalsTakeOutTheRightTiles) {
  openDetail(testGroup("g1", "me", {"a", "b", "c", "d"}));
  im->setTiming(ScriptedImClient::Timing::held);
  // Both removals are under way before either is answered. The tiles start as me 0, a 1, b 2, c 3,
  // d 4; once b is gone, place 3 belongs to d, so a place remembered for c would take out the
  // wrong tile.
  detail->tileOf("b")->deleteTapped();
  detail->tileOf("c")->deleteTapped();
  settle();
  im->releaseHeld();
  settle();
  EXPECT_EQ(grid(), (std::vector<std::string>{"me", "a", "d", "+"}));
  EXPECT_EQ(detail->chatGroup().occupants.size(), 3u);
}

TEST_F(ImGroupDetailTest, TheOwnersLongPressOffersRemovalAndBanButNotOnHisOwnTile) {
  openDetail(testGroup("g1", "me", {"a", "b"}));
  longPressTile("me");
  EXPECT_FALSE(screen.sheet());
  longPressTile("a");
  ASSERT_TRUE(screen.sheet());
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"删除", "加入黑名单", "取消"}));
  ASSERT_TRUE(screen.chooseSheet("加入黑名单"));
  settle();
  auto calls = im->callsOf("blockOccupants");
  // Banning takes a single blockOccupants call, and the tile goes with it.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments["names"], Json{"a"});
  EXPECT_EQ(grid(), (std::vector<std::string>{"me", "b", "+"}));
  // The refused removal leaves b in the grid, and the client's own text becomes the hint.
  im->failNext("removeOccupants", ImError::make(ImErrorCode::permissionDenied, "不允许"));
  longPressTile("b");
  ASSERT_TRUE(screen.chooseSheet("删除"));
  settle();
  EXPECT_EQ(hints().back(), "不允许");
  EXPECT_EQ(grid(), (std::vector<std::string>{"me", "b", "+"}));
}

TEST_F(ImGroupDetailTest, AMemberCannotLongPress) {
  openDetail(testGroup("g1", "boss", {"me", "a"}));
  ASSERT_TRUE(screen.isVisible("#tile-a")) << "the tile is there to press";
  EXPECT_FALSE(screen.longPress("#tile-a", 1)) << "a member's tile takes no press: the finger reaches the row";
  settle();
  EXPECT_FALSE(screen.sheet());
}

TEST_F(ImGroupDetailTest, ClearingDeletesTheMessagesAndTellsAnOpenConversation) {
  openDetail(testGroup("g1", "me", {"a"}));
  receive("g1", 1000, ImMessageBody::makeText("你好"), true);
  std::vector<std::string> posted;
  Observation watching = app().notifications().observe("RemoveAllMessages", [&](const Notification& note) {
    // The notification's object has to be the group id as a std::string; the cast throws for
    // another type.
    posted.push_back(std::any_cast<std::string>(note.object));
  });
  ASSERT_TRUE(screen.tap("#clearMessages"));
  settle();
  EXPECT_EQ(alertTitle(), "提示");
  // Button 0 cancels, so nothing is posted. Button 1, further down, confirms.
  screen.alert()->clickButton(0);
  settle();
  EXPECT_TRUE(posted.empty());
  ASSERT_TRUE(screen.tap("#clearMessages"));
  settle();
  screen.alert()->clickButton(1);
  settle();
  EXPECT_EQ(posted, std::vector<std::string>{"g1"});
  auto removed = im->callsOf("removeAllMessages");
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].arguments["partner"], "g1");
  EXPECT_TRUE(im->loadMessagesBefore(ImConversationId::withGroup(ImGroupId("g1")), 10, 1 << 30).value().empty());
  // Clearing touches the messages and leaves the occupants alone.
  EXPECT_EQ(grid(), (std::vector<std::string>{"me", "a", "+"}));
}

TEST_F(ImGroupDetailTest, DestroyOrLeavePostsExitGroupWithTheIdOnlyOnSuccess) {
  struct Case {
    std::string owner;
    const char* button;
    const char* operation;
    const char* failHint;
  };
  for (const Case& c : {Case{"me", "#destroyGroup", "destroyGroup", "解散群组失败"},
                        Case{"boss", "#leaveGroup", "leaveGroup", "退出群组失败"}}) {
    SCOPED_TRACE(c.operation);
    // The record is new in each case, so the ids posted for one button do not count for the other.
    std::vector<std::string> posted;
    Observation watching = app().notifications().observe("ExitGroup", [&](const Notification& note) {
      posted.push_back(std::any_cast<std::string>(note.object));
    });
    openDetail(testGroup("x" + c.owner, c.owner, {"me", "a"}));
    // The first tap fails and the second succeeds. The group must still be open in between, or
    // there would be no button left to tap.
    im->failNext(c.operation, ImError::make(ImErrorCode::transferFailed, "down"));
    ASSERT_TRUE(screen.tap(c.button));
    settle();
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(hints().back(), c.failHint);
    settle();
    settle();
    ASSERT_TRUE(screen.tap(c.button));
    settle();
    EXPECT_EQ(posted, std::vector<std::string>{"x" + c.owner});
  }
}

TEST_F(ImGroupDetailTest, AddingGoesThroughTheSelectionWithTheOccupantsFixed) {
  im->setBuddies({ImBuddy{ImUserName("a"), ImFollowState::linked, false},
                  ImBuddy{ImUserName("newbie"), ImFollowState::linked, false}});
  openDetail(testGroup("g1", "me", {"a"}));
  ASSERT_TRUE(screen.tap("#addOccupant"));
  settle();
  auto* selection = dynamic_cast<ContactSelectionViewController*>(screen.top());
  ASSERT_TRUE(selection);
  // Blocked here means fixed in the selection: those already in the group, the owner included, as
  // opposed to newbie, who can still be picked.
  EXPECT_TRUE(selection->isBlockUsername("a"));
  EXPECT_TRUE(selection->isBlockUsername("me"));
  EXPECT_FALSE(selection->isBlockUsername("newbie"));
  // The answer is passed to the detail screen directly, while the selection is still open and its
  // reference valid.
  detail->viewControllerDidFinishSelectedSources(*selection,
                                                 {ImBuddy{ImUserName("newbie"), ImFollowState::linked, false}});
  screen.stack().pop(false);
  settle();
  auto calls = im->callsOf("addOccupants");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments["names"], Json{"newbie"});
  EXPECT_EQ(calls[0].arguments["welcomeMessage"], "\u2068me\u2069 邀请你加入群组 \u2068群g1\u2069");
  // The new occupant's tile comes after the existing ones and pushes the add tile one place on.
  EXPECT_EQ(grid(), (std::vector<std::string>{"me", "a", "newbie", "+"}));
}

TEST_F(ImGroupDetailTest, BansChangedRedrawsFromTheHeldGroupWithoutAFetch) {
  ImGroup group = testGroup("g1", "me", {"a"});
  group.bans = {ImUserName("bad")};
  openDetail(group);
  // Opening the screen fetches the group as well, so those calls are dropped before the
  // notification is posted.
  im->clearCalls();
  app().notifications().post("GroupBansChanged");
  settle();
  EXPECT_TRUE(im->callsOf("fetchGroupInfo").empty());
  // Redrawing must not double the tiles, and the banned "bad" gets none.
  EXPECT_EQ(grid(), (std::vector<std::string>{"me", "a", "+"}));
}

TEST_F(ImGroupDetailTest, RowsOpenTheSettingAndTheBanList) {
  openDetail(testGroup("g1", "me", {"a"}));
  tapRow(*detail->tableView(), {0, 3});
  EXPECT_TRUE(dynamic_cast<GroupSettingViewController*>(screen.top()));
  screen.stack().pop(false);
  settle();
  // Row 5 is the sixth row, which exists because "me" owns the group.
  tapRow(*detail->tableView(), {0, 5});
  auto* bans = dynamic_cast<GroupBansViewController*>(screen.top());
  ASSERT_TRUE(bans);
  EXPECT_EQ(bans->group().groupId.text(), "g1");
}

}  // namespace
}  // namespace qzv::test
