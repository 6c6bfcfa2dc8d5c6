/*
 * Starts the screens through ImAdminHost with a sample account signed in, and checks that they
 * show the sample data and work with each other. The tests ask the host for a root, let it settle,
 * then inspect the returned board stack by casting its screens to the expected types. Unlike tests
 * with a scripted client, these look at stored messages and at the stack itself rather than at
 * recorded calls. The last test makes a host of its own to see a sign-in refused.
 */
#include "chat/ChatViewController.h"
#include "imadmin/ChatGroupDetailViewController.h"
#include "imadmin/ChatListViewController.h"
#include "imadmin/GroupListViewController.h"
#include "platform/im/ImClient.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "imadmin/ContactsViewController.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/view/Label.h"
#include "tests/support/imadmin/ImAdminHostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qzv::test {
namespace {

class HostTest : public ImAdminHostFixture {};

TEST_F(HostTest, ShowsTheSampleMembersConversationsWithTheirGists) {
  // `signedIn` holds the failure of the sign-in and is empty on success, so its description is
  // read only when this assertion fails.
  ASSERT_FALSE(signedIn) << signedIn->description;
  BoardStack& stack = host->show(ImAdminHost::Root::chats);
  settle();
  auto* list = dynamic_cast<ChatListViewController*>(stack.top());
  ASSERT_TRUE(list);
  std::vector<std::string> partners;
  for (const ImConversation& c : list->dataSource()) partners.push_back(c.partner());
  // binary_search below needs sorted input. Sorting also keeps the test independent of the order
  // in which the list shows its rows.
  std::sort(partners.begin(), partners.end());
  ASSERT_EQ(partners.size(), 7u);
  EXPECT_TRUE(std::binary_search(partners.begin(), partners.end(), "alice"));
  EXPECT_TRUE(screen.isVisible("#chatList"));
  int groups = 0;
  for (const ImConversation& c : list->dataSource()) {
    if (!c.isGroup()) continue;
    ++groups;
    // A group's gist must not be empty; single chats are skipped by the check above.
    EXPECT_NE(ChatListViewController::subTitleMessageByConversation(app(), c), "");
  }
  EXPECT_EQ(groups, 2);
}

TEST_F(HostTest, ShowsTheContactListRebuiltWithTheWaitingRequest) {
  ASSERT_FALSE(signedIn) << signedIn->description;
  BoardStack& stack = host->show(ImAdminHost::Root::contacts);
  settle();
  ContactsViewController* contacts = host->contacts();
  ASSERT_TRUE(contacts);
  std::vector<std::string> names;
  for (const ImBuddy& b : contacts->contactsSource()) names.push_back(b.username.text());
  // The linked buddies and the member; the pending requests either way are not listed.
  std::sort(names.begin(), names.end());
  // The order is that of plain string comparison, in which digits come before letters.
  EXPECT_EQ(names, (std::vector<std::string>{"2046", "alice", "bob", "lisi", "qzv10005", "zhangsan"}));
  ASSERT_TRUE(contacts->unapplyCountLabel());
  EXPECT_FALSE(contacts->unapplyCountLabel()->isHidden());
  EXPECT_EQ(contacts->unapplyCountLabel()->text(), "1");
  EXPECT_TRUE(screen.tap("#addFriend"));
  settle();
  EXPECT_NE(stack.top(), contacts);
}

TEST_F(HostTest, TheGroupRootsListTheJoinedGroupsAndPutTheDetailOverItsConversation) {
  ASSERT_FALSE(signedIn) << signedIn->description;
  BoardStack& stack = host->show(ImAdminHost::Root::groupDetail);
  settle();
  ASSERT_TRUE(dynamic_cast<GroupListViewController*>(stack.first()));
  auto* list = dynamic_cast<GroupListViewController*>(stack.first());
  std::vector<std::string> subjects;
  for (const ImGroup& g : list->dataSource()) subjects.push_back(g.subject);
  EXPECT_NE(std::find(subjects.begin(), subjects.end(), "读书会"), subjects.end());
  auto* detail = dynamic_cast<ChatGroupDetailViewController*>(stack.top());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->chatGroup().subject, "读书会");
  EXPECT_EQ(detail->chatGroup().occupants.size(), 12u);
  EXPECT_EQ(detail->occupantType(), 0);
  // From the bottom up the stack is the group list, the conversation, the detail. Leaving the
  // detail therefore leads back to the conversation, which is child 1.
  ASSERT_EQ(stack.depth(), 3u);
  auto* chat = dynamic_cast<ChatViewController*>(stack.children()[1].get());
  ASSERT_TRUE(chat);
  // In a group conversation the chatter is the group's id, not its subject.
  EXPECT_EQ(chat->chatter(), detail->chatGroup().groupId.text());
}

TEST_F(HostTest, ClearingAndDestroyingReachTheRealConversationScreen) {
  ASSERT_FALSE(signedIn) << signedIn->description;
  BoardStack& stack = host->show(ImAdminHost::Root::groupDetail);
  settle();
  auto* detail = dynamic_cast<ChatGroupDetailViewController*>(stack.top());
  ASSERT_TRUE(detail);
  const ImConversationId conversation = ImConversationId::withGroup(detail->chatGroup().groupId);
  ImClient& im = *app().find<ImClient>();
  // A message is stored first, so that the empty result further down comes from the clearing and
  // not from a conversation that had none.
  ASSERT_TRUE(im.sendMessage(conversation, ImMessageBody::makeText("清空前"), nullptr).ok());
  settle();
  detail->clearMessages();
  settle();
  ASSERT_TRUE(screen.alert());
  // Clearing asks first, and button 1 goes through with it.
  screen.alert()->clickButton(1);
  settle();
  // The largest timestamp as the bound keeps any remaining message from being missed because of
  // its time.
  EXPECT_TRUE(im.loadMessagesBefore(conversation, 10, INT64_MAX).value().empty());
  detail->destroyOrLeave();
  settle();
  // The conversation of the destroyed group has to go together with the detail: the depth falls
  // from 3 to 1 and the list is on top.
  EXPECT_EQ(stack.depth(), 1u);
  EXPECT_TRUE(dynamic_cast<GroupListViewController*>(stack.top()));
}

TEST_F(HostTest, AnUnknownSampleAccountIsRefused) {
  // A second host over the same application, so the fixture's own host and its sign-in result are
  // left alone.
  ImAdminHost other(app());
  ImFailure refused = other.signIn("nobody", sampleAccounts);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, ImErrorCode::noSuchUser);
}

}  // namespace
}  // namespace qzv::test
