/*
 * Drives the screens for a group's settings, its ban list and its subject by taps on a shown
 * window, and checks both the calls that reach the scripted client and what the screen shows
 * afterwards. Each test builds a group in which "me", the signed-in user, is either the owner or a
 * plain occupant, and opens the screen under test over a root screen. Answers are arranged before
 * the action: failNext fails the next call of that name, and held timing keeps answers back until
 * releaseHeld. Effects are looked for only after settle(), which lets them arrive.
 */
#include "imadmin/ContactView.h"
#include "imadmin/GroupBansViewController.h"
#include "imadmin/GroupSettingViewController.h"
#include "imadmin/GroupSubjectChangingViewController.h"
#include "platform/core/BidiIsolate.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/Switch.h"
#include "platform/ui/view/TextField.h"
#include "tests/imadmin/GroupTestData.h"
#include "tests/imadmin/ImAdminScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class ImGroupSettingsTest : public ImAdminScreens {
 protected:
  // A root screen with `screen` pushed over it.
  template <class C>
  std::shared_ptr<C> openSetting(const ImGroup& group) {
    // The group has to be in the client first, because the pushed screen is given what groupWithId
    // answers, not the argument itself.
    im->addGroup(group, true);
    // The screen underneath only has to be there, so that a test can tell by screen.top() that the
    // pushed one has gone. A second call in the same test replaces `root`.
    root = std::make_shared<GroupSubjectChangingViewController>(app(), group);
    open(root);
    auto pushed = std::make_shared<C>(app(), im->groupWithId(group.groupId));
    screen.stack().push(pushed, false);
    settle();
    return pushed;
  }
  std::vector<std::string> labels(TableView& table) {
    std::vector<std::string> out;
    // row() scrolls to each row before reading it. A row that still has no cell is left out, so
    // the result can be shorter than the row count.
    for (int r = 0; r < table.numberOfRows(0); ++r)
      if (TableViewCell* cell = row(table, {0, r})) out.push_back(cell->textLabel().text());
    return out;
  }
  std::shared_ptr<ViewController> root;
};

// The owner has no save button, so the flip itself must send the call. The switch stands for
// receiving pushes while the call is about ignoring them, so switching off sends ignore = true.
TEST_F(ImGroupSettingsTest, TheOwnerHasThePushRowAloneAndAFlipAppliesAtOnce) {
  auto setting = openSetting<GroupSettingViewController>(testGroup("g1", "me", {"a"}));
  EXPECT_FALSE(setting->navigationItem().button(BarSide::right));
  EXPECT_EQ(labels(*setting->tableView()), std::vector<std::string>{"接收并提示群消息"});
  ASSERT_TRUE(screen.tap("#pushSwitch"));
  settle();
  auto calls = im->callsOf("ignoreGroupPush");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments["ignore"], true);
  EXPECT_EQ(labels(*setting->tableView()), std::vector<std::string>{"接收不提示群消息"});
  EXPECT_EQ(hints(), std::vector<std::string>{"设置成功"});
  EXPECT_FALSE(setting->group().isPushEnabled);
}

TEST_F(ImGroupSettingsTest, AMembersSaveSendsOnlyTheDifferencesAndOnce) {
  auto setting = openSetting<GroupSettingViewController>(testGroup("g1", "boss", {"me"}));
  EXPECT_EQ(labels(*setting->tableView()), (std::vector<std::string>{"屏蔽群消息", "接收并提示群消息"}));
  // Saving with both switches untouched finds no difference from the group: no call goes out and
  // no hint appears.
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  EXPECT_TRUE(im->callsOf("blockGroup").empty());
  EXPECT_TRUE(im->callsOf("ignoreGroupPush").empty());
  EXPECT_TRUE(hints().empty());

  // Push is flipped before block on purpose: switching block on removes the push row, yet the flip
  // made in it must survive and be sent by the save.
  ASSERT_TRUE(screen.tap("#pushSwitch"));
  ASSERT_TRUE(screen.tap("#blockSwitch"));
  settle();
  EXPECT_EQ(labels(*setting->tableView()), std::vector<std::string>{"屏蔽群消息"});
  EXPECT_TRUE(im->callsOf("ignoreGroupPush").empty());
  // With the answers held, the counts below show what one save sends before any answer has changed
  // the group.
  im->setTiming(ScriptedImClient::Timing::held);
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  EXPECT_EQ(im->callsOf("blockGroup").size(), 1u);
  EXPECT_EQ(im->callsOf("ignoreGroupPush").size(), 1u);
  im->releaseHeld();
  settle();
  EXPECT_TRUE(setting->group().isBlocked);
  EXPECT_FALSE(setting->group().isPushEnabled);
  // The answers have brought the group in line with the switches, so this save has nothing left to
  // send and both counts stay at 1.
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  EXPECT_EQ(im->callsOf("blockGroup").size(), 1u);
  EXPECT_EQ(im->callsOf("ignoreGroupPush").size(), 1u);
}

TEST_F(ImGroupSettingsTest, TheProgressStaysUntilTheLastAnswerAndAFailureSaysSo) {
  auto setting = openSetting<GroupSettingViewController>(testGroup("g1", "boss", {"me"}));
  ASSERT_TRUE(screen.tap("#pushSwitch"));
  ASSERT_TRUE(screen.tap("#blockSwitch"));
  settle();
  // Only the block call fails. The push call of the same save must still succeed, so the two
  // answers are handled independently.
  im->failNext("blockGroup", ImError::make(ImErrorCode::transferFailed, "down"));
  im->setTiming(ScriptedImClient::Timing::held);
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  // Two held calls mean that the second was sent without waiting for the answer to the first.
  ASSERT_EQ(im->heldCount(), 2u);
  EXPECT_FALSE(setting->group().isBlocked);
  im->releaseHeld();
  settle();
  EXPECT_FALSE(setting->group().isBlocked);
  EXPECT_FALSE(setting->group().isPushEnabled);
  // The failed switch keeps the position the member gave it although the group is unchanged, so it
  // still differs from the group.
  EXPECT_TRUE(setting->blockSwitch()->isOn());
  // One hint for each answer, the failed block call first.
  EXPECT_EQ(hints(), (std::vector<std::string>{"设置失败", "设置成功"}));
}

TEST_F(ImGroupSettingsTest, FiveBansMakeTwoRowsAndEditingSparesTheMembersOwnTile) {
  ImGroup group = testGroup("g1", "me", {"a"});
  // The user is placed among the bans so that one tile must behave differently from its
  // neighbours.
  group.bans = {ImUserName("b1"), ImUserName("b2"), ImUserName("me"), ImUserName("b4"), ImUserName("b5")};
  auto bans = openSetting<GroupBansViewController>(group);
  // A group that arrives with bans is shown as it is; only an empty list is fetched.
  EXPECT_TRUE(im->callsOf("fetchGroupBans").empty());
  // Five tiles need two rows: 2 x 60 = 120. An empty list keeps the height of one row, 60.
  EXPECT_EQ(bans->scrollView()->frame().height, 120);
  EXPECT_FALSE(bans->isEditing());
  ASSERT_TRUE(screen.longPress("#ban-b1", 1));
  settle();
  EXPECT_TRUE(bans->isEditing());
  EXPECT_TRUE(bans->tileOf("b1")->isEditing());
  EXPECT_FALSE(bans->tileOf("me")->isEditing());
  // A tap elsewhere on the page ends the editing that the long press began.
  screen.tapAt({160, 400});
  settle();
  EXPECT_FALSE(bans->isEditing());
}

TEST_F(ImGroupSettingsTest, ALiftReplacesTheGroupAndLeavingTellsTheDetail) {
  ImGroup group = testGroup("g1", "me", {"a"});
  group.bans = {ImUserName("b1"), ImUserName("b2")};
  auto bans = openSetting<GroupBansViewController>(group);
  int changed = 0;
  // The handler writes to `changed` by reference, so the observation is declared after it and
  // destroyed before it.
  Observation watching = app().notifications().observe("GroupBansChanged", [&](const Notification&) { ++changed; });
  bans->setEditing(true);
  // The failure covers one call only: the first delete shows the client's own text and keeps the
  // tile, and the same tap again then succeeds.
  im->failNext("unblockOccupants", ImError::make(ImErrorCode::transferFailed, "失败了"));
  bans->tileOf("b1")->deleteTapped();
  settle();
  EXPECT_EQ(hints(), std::vector<std::string>{"失败了"});
  EXPECT_TRUE(bans->tileOf("b1"));
  bans->tileOf("b1")->deleteTapped();
  settle();
  EXPECT_FALSE(bans->tileOf("b1"));
  EXPECT_EQ(bans->group().bans, std::vector<ImUserName>{ImUserName("b2")});
  // Lifting one ban does not end editing, so several can be lifted in a row.
  EXPECT_TRUE(bans->tileOf("b2")->isEditing());
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  // One lift, one notification by the time the screen has been left. The refused attempt adds
  // none.
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(screen.top(), root.get());
}

TEST_F(ImGroupSettingsTest, AnEmptyBanListIsFetchedAndItsFailureShowsTheFormat) {
  auto fetching = [&](std::optional<ImError> failure) {
    if (failure) im->failNext("fetchGroupBans", *failure);
    return openSetting<GroupBansViewController>(testGroup("g1", "me", {"a"}));
  };
  auto bans = fetching(ImError::make(ImErrorCode::transferFailed, "超时"));
  EXPECT_EQ(im->callsOf("fetchGroupBans").size(), 1u);
  // The reason is set into the format between bidi isolates, so the expected text needs them too.
  EXPECT_EQ(hints().back(), "获取黑名单失败：" + isolated("超时"));
  EXPECT_EQ(bans->scrollView()->frame().height, 60);
  int changed = 0;
  Observation watching = app().notifications().observe("GroupBansChanged", [&](const Notification&) { ++changed; });
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  // Nothing was lifted, so leaving must not announce a change.
  EXPECT_EQ(changed, 0);
}

TEST_F(ImGroupSettingsTest, RenamingIsTheOwnersAndABlankNameSendsNothing) {
  auto member = openSetting<GroupSubjectChangingViewController>(testGroup("g2", "boss", {"me"}));
  EXPECT_FALSE(member->subjectField()->isEnabled());
  EXPECT_FALSE(member->navigationItem().button(BarSide::right));

  // This opens a new root as well, and it is that root which the last check compares with.
  auto owner = openSetting<GroupSubjectChangingViewController>(testGroup("g1", "me", {"a"}));
  EXPECT_EQ(owner->subjectField()->text(), "群g1");
  // Two spaces count as blank: no call is made and the screen stays open.
  owner->subjectField()->setText("  ");
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  EXPECT_TRUE(im->callsOf("changeGroupSubjectAsync").empty());
  EXPECT_EQ(screen.top(), owner.get());

  owner->subjectField()->setText("新名字");
  im->failNext("changeGroupSubjectAsync", ImError::make(ImErrorCode::permissionDenied, "不允许改名"));
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  EXPECT_EQ(hints().back(), "不允许改名");
  EXPECT_EQ(screen.top(), owner.get());
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  auto calls = im->callsOf("changeGroupSubjectAsync");
  // The refused rename and its retry; the blank attempt is not among them. The retry sends the
  // text still in the field, so a refusal must not reset it.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].arguments["subject"], "新名字");
  EXPECT_EQ(im->groupWithId(ImGroupId("g1")).subject, "新名字");
  EXPECT_EQ(screen.top(), root.get());
}

}  // namespace
}  // namespace qzv::test
