#include "imadmin/ChatListViewController.h"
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
  ASSERT_FALSE(signedIn) << signedIn->description;
  BoardStack& stack = host->show(ImAdminHost::Root::chats);
  settle();
  auto* list = dynamic_cast<ChatListViewController*>(stack.top());
  ASSERT_TRUE(list);
  std::vector<std::string> partners;
  for (const ImConversation& c : list->dataSource()) partners.push_back(c.partner());
  std::sort(partners.begin(), partners.end());
  ASSERT_EQ(partners.size(), 7u);
  EXPECT_TRUE(std::binary_search(partners.begin(), partners.end(), "alice"));
  EXPECT_TRUE(screen.isVisible("#chatList"));
  int groups = 0;
  for (const ImConversation& c : list->dataSource()) {
    if (!c.isGroup()) continue;
    ++groups;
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
  EXPECT_EQ(names, (std::vector<std::string>{"2046", "alice", "bob", "lisi", "qzv10005", "zhangsan"}));
  ASSERT_TRUE(contacts->unapplyCountLabel());
  EXPECT_FALSE(contacts->unapplyCountLabel()->isHidden());
  EXPECT_EQ(contacts->unapplyCountLabel()->text(), "1");
  EXPECT_TRUE(screen.tap("#addFriend"));
  settle();
  EXPECT_NE(stack.top(), contacts);
}

TEST_F(HostTest, AnUnknownSampleAccountIsRefused) {
  ImAdminHost other(app());
  ImFailure refused = other.signIn("nobody", sampleAccounts);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, ImErrorCode::noSuchUser);
}

}  // namespace
}  // namespace qzv::test
