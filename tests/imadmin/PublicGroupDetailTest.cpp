/*
 * Follows the detail screen of a public group from fetching its information to joining it or
 * applying to join. The footer button carries most of the state: it stays disabled until the
 * information has arrived, and afterwards too if the user is already in the group. What a tap on
 * it does depends on the group's style. Every test but the one on row heights pushes its screen
 * over a root, so that going back after a join can be told from staying.
 */
#include "imadmin/PublicGroupDetailViewController.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextField.h"
#include "tests/imadmin/GroupTestData.h"
#include "tests/imadmin/ImAdminScreens.h"
#include "tests/support/ui/FixedTextMetrics.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class PublicGroupDetailTest : public ImAdminScreens {
 protected:
  PublicGroupDetailTest() {
    // No test adds a group with this id; the screen is only there to be returned to.
    root = std::make_shared<PublicGroupDetailViewController>(app(), ImGroupId("root"));
    open(root);
  }
  std::shared_ptr<PublicGroupDetailViewController> pushDetail(const ImGroup& group, bool joined) {
    // Added before the screen exists, because the screen asks the client for the group while
    // pushDetail settles.
    im->addGroup(group, joined);
    auto detail = std::make_shared<PublicGroupDetailViewController>(app(), group.groupId);
    screen.stack().push(detail, false);
    settle();
    return detail;
  }
  std::shared_ptr<PublicGroupDetailViewController> root;
};

TEST_F(PublicGroupDetailTest, JoinWaitsForTheInformationAndIsClosedToAJoinedGroup) {
  // Set before the push, as the fetch starts with the screen; otherwise the answer would be in
  // before the first check of the button.
  im->setTiming(ScriptedImClient::Timing::held);
  ImGroup group = testGroup("p1", "owner", {"me"}, ImGroupStyle::publicOpenJoin);
  group.subject = "";
  auto detail = pushDetail(group, true);
  EXPECT_FALSE(detail->footerButton()->isEnabled());
  im->releaseHeld();
  settle();
  // With an empty subject the id is shown as the name.
  EXPECT_EQ(detail->nameLabel()->text(), "p1");
  // Disabled again for another reason: the information is in, but the group is already joined.
  EXPECT_FALSE(detail->footerButton()->isEnabled());
  EXPECT_EQ(detail->footerButton()->currentTitle(), "已加入群组");
  screen.tap("#joinGroup");
  settle();
  EXPECT_TRUE(im->callsOf("joinPublicGroup").empty());
}

TEST_F(PublicGroupDetailTest, AFailedFetchKeepsJoinDisabled) {
  // Must precede pushDetail, which has run the fetch by the time it returns.
  im->failNext("fetchGroupInfo", ImError::make(ImErrorCode::transferFailed, "down"));
  auto detail = pushDetail(testGroup("p1", "owner", {}, ImGroupStyle::publicOpenJoin), false);
  EXPECT_FALSE(detail->footerButton()->isEnabled());
  EXPECT_EQ(hints(), std::vector<std::string>{"获取群组信息失败"});
}

TEST_F(PublicGroupDetailTest, AnOpenGroupIsJoinedAndTheScreenGoesBack) {
  auto detail = pushDetail(testGroup("p1", "owner", {}, ImGroupStyle::publicOpenJoin), false);
  EXPECT_EQ(detail->nameLabel()->text(), "群p1");
  ASSERT_TRUE(detail->footerButton()->isEnabled());
  im->failNext("joinPublicGroup", ImError::make(ImErrorCode::transferFailed, "down"));
  ASSERT_TRUE(screen.tap("#joinGroup"));
  settle();
  EXPECT_EQ(screen.top(), detail.get());
  // A failed join keeps the screen and enables the button again, so the member can retry without
  // reopening.
  EXPECT_TRUE(detail->footerButton()->isEnabled());
  EXPECT_EQ(hints(), std::vector<std::string>{"加入群组失败"});
  settle();
  settle();
  ASSERT_TRUE(screen.tap("#joinGroup"));
  settle();
  // The failed join and the successful one. Only the second goes back to the root.
  EXPECT_EQ(im->callsOf("joinPublicGroup").size(), 2u);
  EXPECT_EQ(screen.top(), root.get());
}

TEST_F(PublicGroupDetailTest, AGroupNeedingApprovalTakesAMessageEvenAnEmptyOne) {
  auto detail = pushDetail(testGroup("p2", "owner", {}, ImGroupStyle::publicJoinNeedApproval), false);
  ASSERT_TRUE(screen.tap("#joinGroup"));
  settle();
  ASSERT_TRUE(screen.alert());
  EXPECT_EQ(alertMessage(), "说点什么吧");
  // Button 1 sends the application although nothing was typed, and the message goes out as an
  // empty string.
  screen.alert()->clickButton(1);
  settle();
  auto calls = im->callsOf("applyJoinPublicGroup");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments["message"], "");
  EXPECT_EQ(calls[0].arguments["groupName"], "群p2");
  // Applying leaves the screen open, unlike joining, since the user is not yet a member.
  EXPECT_EQ(screen.top(), detail.get());
  EXPECT_EQ(hints(), std::vector<std::string>{"申请已发送"});
  ASSERT_TRUE(screen.tap("#joinGroup"));
  settle();
  // Button 0 dismisses the question without sending, so the count stays at 1.
  screen.alert()->clickButton(0);
  settle();
  EXPECT_EQ(im->callsOf("applyJoinPublicGroup").size(), 1u);
}

// The button is enabled, since the information is in and the user is not a member, yet for a
// private style a tap brings up no question and sends no join.
TEST_F(PublicGroupDetailTest, OtherStylesDoNothing) {
  ImGroup group = testGroup("p3", "owner", {}, ImGroupStyle::privateMemberCanInvite);
  auto detail = pushDetail(group, false);
  ASSERT_TRUE(detail->footerButton()->isEnabled());
  screen.tap("#joinGroup");
  settle();
  EXPECT_FALSE(screen.alert());
  EXPECT_TRUE(im->callsOf("joinPublicGroup").empty());
}

TEST_F(PublicGroupDetailTest, TheDescriptionRowGrowsOnlyPastThirtyPoints) {
  // Fixed metrics have to be in place before any height is asked for, as they make the line breaks
  // below predictable.
  app().install<TextMetrics>(std::make_shared<FixedTextMetrics>());
  // 15-point characters, 18-point lines, 14 characters a line at 220 points.
  const std::string ten = "一二三四五六七八九十";
  struct Case {
    std::string text;
    Points height;
  };
  // The height is the text's plus 20, with the text counted as at least 30. Ten characters make
  // one line of 18, so 30 + 20 = 50; twenty make two, 36 + 20 = 56; thirty make three, 54 + 20 =
  // 74.
  for (const Case& c : {Case{"一行", 50}, Case{ten, 50}, Case{ten + ten, 56}, Case{ten + ten + ten, 74}})
    EXPECT_EQ(PublicGroupDetailViewController::descriptionHeight(app(), c.text), c.height) << c.text;
}

}  // namespace
}  // namespace qzv::test
