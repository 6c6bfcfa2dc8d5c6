/*
 * Checks the form that creates a group: how its two switches combine into a group style, and how
 * the name, the chosen contacts and that style reach the client's createGroup call. The fixture
 * opens the form as `list`; a test types a name, flips switches and presses the right bar button,
 * which leads to the contact selection. The selection's answer is handed to the form by a direct
 * call, and the form then creates the group. Success leaves the form, while a failure stays on it.
 */
#include "imadmin/ContactSelectionViewController.h"
#include "imadmin/CreateGroupViewController.h"
#include "imadmin/EMTextView.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/Switch.h"
#include "platform/ui/view/TextField.h"
#include "tests/imadmin/ImAdminScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// The four cases cover both values of both switches. The member switch changes its meaning with
// the public one: in a private group it lets members invite, in a public group it lets people join
// without approval.
TEST(GroupStyleTest, TheTwoSwitchesGiveTheStyleAndTheMemberLabel) {
  struct Case {
    bool isPublic, memberOn;
    ImGroupStyle style;
    std::string key;
  };
  for (const Case& c : {Case{false, false, ImGroupStyle::privateOnlyOwnerInvite, "group.create.unallowedOccupantInvite"},
                        Case{false, true, ImGroupStyle::privateMemberCanInvite, "group.create.allowedOccupantInvite"},
                        Case{true, false, ImGroupStyle::publicJoinNeedApproval, "group.create.needApply"},
                        Case{true, true, ImGroupStyle::publicOpenJoin, "group.create.open"}}) {
    EXPECT_EQ(CreateGroupViewController::styleFor(c.isPublic, c.memberOn), c.style) << c.isPublic << c.memberOn;
    EXPECT_EQ(CreateGroupViewController::memberLabelKey(c.isPublic, c.memberOn), c.key);
  }
}

class GroupCreateTest : public ImAdminScreens {
 protected:
  GroupCreateTest() {
    // Both buddies are set before the form opens, so they are there by the time a test reaches the
    // selection.
    im->setBuddies({ImBuddy{ImUserName("alice"), ImFollowState::linked, false},
                    ImBuddy{ImUserName("bob"), ImFollowState::linked, false}});
    list = std::make_shared<CreateGroupViewController>(app());
    open(list);
  }
  void typeName(const std::string& name) {
    ASSERT_TRUE(screen.type("#groupName", name));
    settle();
  }
  // Opens the selection and answers it with `chosen`.
  void chooseAndCreate(const std::vector<std::string>& chosen) {
    // An assertion that fails in this helper leaves the helper alone, and the calling test runs
    // on. A name must have been typed before, or the button brings up an alert and the cast below
    // gives null.
    ASSERT_TRUE(screen.tapBarButton(BarSide::right));
    settle();
    auto* selection = dynamic_cast<ContactSelectionViewController*>(screen.top());
    ASSERT_TRUE(selection) << "the contact selection is not shown";
    std::vector<std::any> buddies;
    for (const auto& name : chosen) buddies.push_back(ImBuddy{ImUserName(name), ImFollowState::linked, false});
    // The form gets the answer while the selection is still on the stack, so the reference passed
    // to it is valid. The pop comes afterwards and takes off the selection alone.
    list->viewControllerDidFinishSelectedSources(*selection, buddies);
    screen.stack().pop(false);
    settle();
  }
  std::shared_ptr<CreateGroupViewController> list;
};

// Both switches go on first, so the reset has something to undo. Turning public on again must then
// give approval and not open joining, which shows that the member switch did not come back to its
// earlier value.
TEST_F(GroupCreateTest, PublicOffResetsTheMemberSwitchAndTheStyle) {
  ASSERT_TRUE(screen.tap("#publicSwitch"));
  ASSERT_TRUE(screen.tap("#memberSwitch"));
  settle();
  EXPECT_EQ(CreateGroupViewController::styleFor(list->isPublic(), list->isMemberOn()), ImGroupStyle::publicOpenJoin);
  EXPECT_EQ(screen.text("#groupMember"), "开放加入");
  EXPECT_EQ(screen.text("#groupType"), "公开群");
  ASSERT_TRUE(screen.tap("#publicSwitch"));
  settle();
  EXPECT_FALSE(list->groupMemberSwitch()->isOn());
  EXPECT_EQ(CreateGroupViewController::styleFor(list->isPublic(), list->isMemberOn()),
            ImGroupStyle::privateOnlyOwnerInvite);
  // The title label follows the public switch: member rights while the group is private, joining
  // rights while it is public.
  EXPECT_EQ(list->groupMemberTitleLabel()->text(), "成员权限");
  ASSERT_TRUE(screen.tap("#publicSwitch"));
  settle();
  EXPECT_EQ(CreateGroupViewController::styleFor(list->isPublic(), list->isMemberOn()),
            ImGroupStyle::publicJoinNeedApproval);
  EXPECT_EQ(list->groupMemberTitleLabel()->text(), "加入权限");
  EXPECT_EQ(screen.text("#groupMember"), "需要申请");
}

TEST_F(GroupCreateTest, AnEmptyNameIsRefusedWithAnAlertButSpacesPass) {
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  EXPECT_EQ(alertMessage(), "请输入群组名称");
  EXPECT_EQ(screen.top(), list.get());
  screen.alert()->clickButton(0);
  // Three spaces count as a name because the check does not trim the text.
  typeName("   ");
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  EXPECT_TRUE(dynamic_cast<ContactSelectionViewController*>(screen.top()));
}

TEST_F(GroupCreateTest, CreatesWithTheInviteesTheWelcomeAndTheStyleThenGoesBack) {
  // The form is pushed on top of another screen here, so that going back after success has a
  // screen to land on.
  auto first = std::make_shared<CreateGroupViewController>(app());
  screen.open(first);
  screen.stack().push(list, false);
  settle();
  typeName("读书会");
  ASSERT_TRUE(screen.tap("#publicSwitch"));
  settle();
  chooseAndCreate({"bob", "alice"});
  auto calls = im->callsOf("createGroup");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments["subject"], "读书会");
  // The invitees keep the order in which they were chosen, bob before alice, not the order of the
  // buddy list.
  EXPECT_EQ(calls[0].arguments["invitees"], (Json{"bob", "alice"}));
  // U+2068 and U+2069 open and close a direction isolate around the member's name and the group's
  // name, so that neither can disturb the sentence they stand in.
  EXPECT_EQ(calls[0].arguments["welcomeMessage"], "\u2068me\u2069 邀请你加入群组 \u2068读书会\u2069");
  // Public on with the member switch off is publicJoinNeedApproval, which goes to the client as
  // the number 2.
  EXPECT_EQ(calls[0].arguments["style"], 2);
  EXPECT_EQ(screen.top(), first.get());
  EXPECT_EQ(hints(), std::vector<std::string>{"创建群组成功"});
}

TEST_F(GroupCreateTest, NoInviteesStillCreatesAndAFailureKeepsTheInputs) {
  typeName("空群");
  // One call fails, so the second attempt can succeed. It is made without typing the name again,
  // which works because the form kept it.
  im->failNext("createGroup", ImError::make(ImErrorCode::transferFailed, "down"));
  chooseAndCreate({});
  EXPECT_EQ(screen.top(), list.get());
  EXPECT_EQ(hints(), std::vector<std::string>{"创建群组失败"});
  EXPECT_EQ(list->textField()->text(), "空群");
  chooseAndCreate({});
  auto calls = im->callsOf("createGroup");
  ASSERT_EQ(calls.size(), 2u);
  // With nobody chosen the argument is still an array, an empty one.
  EXPECT_EQ(calls[1].arguments["invitees"], Json::array());
}

}  // namespace
}  // namespace qzv::test
