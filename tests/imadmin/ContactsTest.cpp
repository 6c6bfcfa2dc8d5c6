/*
 * Checks how the contacts screen files buddies under index letters and how it answers taps,
 * swipes, long presses, search and pull-down against a scripted client. A test gives `im` its
 * buddies first, then showContacts() opens the screen and rebuilds its list, because the list
 * changes on a rebuild and not when the client's buddies change. After an action the test settles
 * and reads the outcome from the table, from the calls recorded by `im`, or from the base
 * fixture's records such as `opened` and `hints()`. Lists are compared as "letter: name" strings,
 * so one comparison covers both the section and the order.
 */
#include "imadmin/ContactsViewController.h"

#include "imadmin/AddFriendViewController.h"
#include "imadmin/BaseTableViewCell.h"
#include "imadmin/EMSearchDisplayController.h"
#include "imadmin/RealtimeSearchUtil.h"
#include "platform/core/BidiIsolate.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/table/IndexCollation.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/view/Label.h"
#include "tests/imadmin/ImAdminScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

ImBuddy buddy(const std::string& name, ImFollowState state = ImFollowState::linked, bool pending = false) {
  return ImBuddy{ImUserName(name), state, pending};
}

// The sections' titles with their names, e.g. "B: bob".
std::vector<std::string> filed(const std::vector<std::vector<ImBuddy>>& sections) {
  std::vector<std::string> out;
  const auto& titles = IndexCollation::sectionTitles();
  // Sections and titles are matched by index, so there must be no more sections than titles. An
  // empty section adds no string, which keeps the expected lists short.
  for (std::size_t s = 0; s < sections.size(); ++s)
    for (const ImBuddy& b : sections[s]) out.push_back(titles[s] + ": " + b.username.text());
  return out;
}

// Names with the same initial stay in input order here: 安娜 before alice, zed before 张三. The "#"
// names do not: 한국 is given after 123 but comes out first, in keeping with its empty sort key.
// "Zed" is expected as "zed" because the text of an ImUserName reads back in lower case.
TEST(ContactSectionsTest, FilesChineseAndLatinNamesByTheirPinyinInitial) {
  std::vector<ImBuddy> buddies = {buddy("王五"), buddy("bob"), buddy("安娜"), buddy("Zed"), buddy("张三"),
                                  buddy("alice"), buddy("123"), buddy("한국"), buddy("_x"), buddy("李a1")};
  EXPECT_EQ(filed(ContactsViewController::sortDataArray(buddies)),
            (std::vector<std::string>{"A: 安娜", "A: alice", "B: bob", "L: 李a1", "W: 王五", "Z: zed", "Z: 张三", "#: 한국",
                                      "#: 123", "#: _x"}));
  EXPECT_EQ(ContactsViewController::sortKey("한국"), "");
  EXPECT_EQ(ContactsViewController::sortKey("bob"), "B");
}

class ContactsTest : public ImAdminScreens {
 protected:
  // With `reload` false the screen is open but its list is not built yet, which lets a test look
  // at the state before the first reloadDataSource().
  std::shared_ptr<ContactsViewController> showContacts(bool reload = true) {
    contacts = std::make_shared<ContactsViewController>(app());
    open(contacts);
    if (reload) {
      contacts->reloadDataSource();
      settle();
    }
    return contacts;
  }
  TableView& table() { return *contacts->tableView(); }
  // The buddy names the list shows, section by section.
  std::vector<std::string> listed() { return filed(contacts->dataSource()); }
  // Turns a name into its place in the table. The data source has no entry for the fixed rows,
  // which take table section 0, so data section s is table section s + 1: bob, in data section 1
  // ("B"), row 0, gives {2, 0}. The name must be in lower case, as it is compared with the stored
  // text.
  IndexPath pathOf(const std::string& name) {
    const auto& sections = contacts->dataSource();
    for (std::size_t s = 0; s < sections.size(); ++s)
      for (std::size_t r = 0; r < sections[s].size(); ++r)
        if (sections[s][r].username.text() == name) return {static_cast<int>(s) + 1, static_cast<int>(r)};
    // This records the failure without stopping the test, so the caller goes on with {0, 0}, the
    // row for requests.
    ADD_FAILURE() << name << " is not listed";
    return {0, 0};
  }
  void longPress(IndexPath path) {
    TableViewCell* cell = row(table(), path);
    ASSERT_TRUE(cell);
    // The screen finds views by selector, so the cell borrows an id for the length of the press.
    // It is taken away afterwards so that a later press on another cell finds just one "#pressed".
    cell->setId("pressed");
    EXPECT_TRUE(screen.longPress("#pressed", 1));
    cell->setId("");
    settle();
  }

  std::shared_ptr<ContactsViewController> contacts;
};

// "pending" and "refused" both have the follow state none and are left out, while "me" is listed
// without being among the scripted buddies.
TEST_F(ContactsTest, ListsLinkedBuddiesInSectionsWithTheMemberAndTheTwoFixedRows) {
  im->setBuddies({buddy("bob"), buddy("王五"), buddy("pending", ImFollowState::none, true),
                  buddy("refused", ImFollowState::none)});
  showContacts(false);
  // Before any rebuild only the fixed rows show.
  EXPECT_EQ(table().numberOfSections(), 1);
  EXPECT_EQ(table().numberOfRows(0), 2);
  contacts->reloadDataSource();
  settle();
  EXPECT_EQ(listed(), (std::vector<std::string>{"B: bob", "M: me", "W: 王五"}));
  // One section of fixed rows plus 27 titles, A to Z and "#", makes 28. Letters without names keep
  // their section, so a letter's table section does not depend on who is listed.
  EXPECT_EQ(table().numberOfSections(), 28);
  EXPECT_EQ(row(table(), {0, 0})->textLabel().text(), "申请与通知");
  EXPECT_EQ(row(table(), {0, 1})->textLabel().text(), "群组");
  // The index strip leaves out the empty letters, so a position in it is not a section number.
  EXPECT_EQ(contacts->sectionIndexTitles(table()), (std::vector<std::string>{"B", "M", "W"}));
  EXPECT_EQ(contacts->heightForHeader(table(), 1), 0);  // "A" holds nobody
  EXPECT_EQ(contacts->heightForHeader(table(), 2), 22);
  // W has index 22 among the titles, and the fixed section adds 1, giving 23. The 2 passed in is
  // W's place in the strip B, M, W and must not be used as the section.
  EXPECT_EQ(contacts->sectionForIndexTitle(table(), "W", 2), 23);
}

// With no signed-in name there is no own entry to add, so "me" appears once, as the scripted
// buddy. Tapping it opens a conversation where a signed-in "me" would get an alert.
TEST_F(ContactsTest, WithoutASignedInNameEveryBuddyIsSomeoneElse) {
  im->setSignedIn(std::nullopt);
  im->setBuddies({buddy("me")});
  showContacts();
  EXPECT_EQ(listed(), std::vector<std::string>{"M: me"});
  tapRow(table(), pathOf("me"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].chatter, "me");
  EXPECT_FALSE(opened[0].isGroup);
}

TEST_F(ContactsTest, TheRequestBadgeShowsTheSizeOfTheRequestList) {
  showContacts();
  EXPECT_EQ(contacts->navigationItem().title(), "") << "the host gives the title";
  EXPECT_FALSE(contacts->navigationItem().button(BarSide::left));
  Label& badge = *contacts->unapplyCountLabel();
  // The order of the cases matters: 3 comes first because the later widths are compared with its
  // width, and 0 comes last so that a badge already on show has to disappear.
  struct Case {
    std::size_t requests;
    bool shown;
    const char* text;
  } cases[] = {{3, true, "3"}, {100, true, "100"}, {10000, true, "10000"}, {0, false, ""}};
  Points threeWidth = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requests);
    // The entries are identical copies, since the badge depends on how many there are and not on
    // who sent them.
    requests.assign(c.requests, ApplyEntity{"someone"});
    contacts->reloadApplyView();
    EXPECT_EQ(!badge.isHidden(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(badge.text(), c.text);
    EXPECT_EQ(badge.frame().height, 20);
    // The gap to the row's text is checked up to 100 requests; for 10000 the test asks just that
    // the badge grows wider.
    if (c.requests <= 100) {
      TableViewCell* row = table().cellForRow({0, 0});
      ASSERT_NE(row, nullptr);
      row->layoutIfNeeded();
      EXPECT_LT(badge.frameInWindow().maxX(), row->textLabel().frameInWindow().x) << "the badge stays off \"申请与通知\"";
    }
    if (c.requests == 3) {
      threeWidth = badge.frame().width;
      // The width equals the height of 20, so a single digit gets a badge as wide as it is high.
      EXPECT_EQ(threeWidth, 20);
    } else if (c.requests == 100) {
      EXPECT_GE(badge.frame().width, threeWidth);
    } else {
      EXPECT_GT(badge.frame().width, threeWidth);
    }
  }
  tapRow(table(), {0, 0});
  EXPECT_EQ(requestListsOpened, 1);
}

TEST_F(ContactsTest, TheMemberCanNeitherChatWithNorDeleteOneself) {
  im->setBuddies({buddy("bob")});
  showContacts();
  tapRow(table(), pathOf("me"));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(alertMessage(), "不能和自己聊天");
  // The first alert is closed before the swipe, so the message read next belongs to the deletion.
  screen.chooseAlertButton("确定");
  im->clearCalls();
  swipeDelete(table(), pathOf("me"));
  EXPECT_EQ(alertMessage(), "不能删除自己");
  EXPECT_TRUE(im->callsOf("removeBuddy").empty());
  EXPECT_EQ(listed(), (std::vector<std::string>{"B: bob", "M: me"}));
}

TEST_F(ContactsTest, DeletingABuddyWaitsForTheClientAndKeepsTheRowOnFailure) {
  im->setBuddies({buddy("alice"), buddy("bob")});
  // The message gives bob a conversation, so that deleting him has one to remove as well.
  receive("bob", 1'400'000'000'000, ImMessageBody::makeText("hi"));
  showContacts();
  // Answers are held back from here on, after the list has loaded; held earlier, they could have
  // kept the list from filling.
  im->setTiming(ScriptedImClient::Timing::held);
  // The failure applies to one call, so the first swipe fails and the second succeeds without
  // further setup.
  im->failNext("removeBuddy", ImError::make(ImErrorCode::noSuchUser, "no such user"));
  swipeDelete(table(), pathOf("bob"));
  // Nothing changes before the answer.
  EXPECT_EQ(listed(), (std::vector<std::string>{"A: alice", "B: bob", "M: me"}));
  im->releaseHeld();
  settle();
  EXPECT_EQ(listed(), (std::vector<std::string>{"A: alice", "B: bob", "M: me"}));
  // The error text comes from the client, so it is wrapped in direction isolates and cannot
  // reorder the Chinese text around it.
  EXPECT_EQ(hints(), std::vector<std::string>{"删除失败：" + isolated("no such user")});
  // Forgetting the earlier calls makes the count of conversation removals below cover the
  // successful swipe alone.
  im->clearCalls();
  swipeDelete(table(), pathOf("bob"));
  im->releaseHeld();
  settle();
  EXPECT_EQ(listed(), (std::vector<std::string>{"A: alice", "M: me"}));
  // The flat list holds the member too: alice and me make 2.
  EXPECT_EQ(contacts->contactsSource().size(), 2u);
  auto removals = im->callsOf("removeConversations");
  ASSERT_EQ(removals.size(), 1u);
  EXPECT_EQ(removals[0].arguments["ids"][0]["partner"], "bob");
  EXPECT_EQ(removals[0].arguments["deleteMessages"], true);
}

TEST_F(ContactsTest, BlockingIsOfferedForOtherBuddiesOnlyAndAFailureKeepsTheRow) {
  im->setBuddies({buddy("bob")});
  showContacts();
  // The groups row and the member's own entry offer nothing.
  for (IndexPath path : {IndexPath{0, 1}, pathOf("me")}) {
    longPress(path);
    EXPECT_EQ(screen.sheet(), nullptr);
  }
  longPress(pathOf("bob"));
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"加入黑名单", "取消"}));
  im->failNext("blockBuddy", ImError::make(ImErrorCode::blocked, "already blocked"));
  screen.chooseSheet("加入黑名单");
  settle();
  EXPECT_EQ(listed(), (std::vector<std::string>{"B: bob", "M: me"}));
  // The hint is the client's own text with no prefix, unlike the hint after a failed deletion.
  EXPECT_EQ(hints(), std::vector<std::string>{"already blocked"});
  longPress(pathOf("bob"));
  screen.chooseSheet("取消");
  settle();
  // The one call is the failed attempt from before; choosing 取消 has added none.
  EXPECT_EQ(im->callsOf("blockBuddy").size(), 1u);
  longPress(pathOf("bob"));
  screen.chooseSheet("加入黑名单");
  settle();
  EXPECT_EQ(listed(), std::vector<std::string>{"M: me"});
}

TEST_F(ContactsTest, SearchFindsBuddiesByNameAndOpensTheirConversation) {
  im->setBuddies({buddy("alice"), buddy("malik"), buddy("bob")});
  showContacts();
  screen.tap("#searchField");
  // "li" stands at the start of neither name, a-li-ce and ma-li-k, so the match has to work inside
  // a name. bob does not contain it.
  screen.typeKeys("li");
  // The search utility is shared through the app and has to finish its work before the results are
  // read.
  app().shared<RealtimeSearchUtil>().drain();
  settle();
  auto& results = contacts->searchController()->resultsSource();
  ASSERT_EQ(results.size(), 2u);
  // Results are held as std::any, so the cast must name ImBuddy exactly; another type would throw.
  EXPECT_EQ(std::any_cast<ImBuddy>(results[1]).username.text(), "malik");
  tapRow(contacts->searchController()->searchResultsTableView(), {0, 1});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].chatter, "malik");
  EXPECT_EQ(opened[0].title, "malik");
}

TEST_F(ContactsTest, PullingDownOnlyFetchesTheBuddyList) {
  im->setBuddies({buddy("bob")});
  showContacts();
  // carol is added on the client after the list was built. The pull sends one fetch, yet she stays
  // off the list, so the fetch by itself does not rebuild it.
  im->setBuddies({buddy("bob"), buddy("carol")});
  im->clearCalls();
  const Rect area = table().frameInWindow();
  // The finger starts 10 points below the table's top edge and moves down 190 points.
  screen.drag({area.center().x, area.y + 10}, {area.center().x, area.y + 200});
  settle();
  EXPECT_EQ(im->callsOf("fetchBuddyList").size(), 1u);
  EXPECT_EQ(listed(), (std::vector<std::string>{"B: bob", "M: me"}));
}

TEST_F(ContactsTest, AddFriendActionPushesTheAddFriendScreen) {
  showContacts();
  contacts->addFriendAction();
  settle();
  EXPECT_NE(dynamic_cast<AddFriendViewController*>(screen.top()), nullptr);
}

}  // namespace
}  // namespace qzv::test
