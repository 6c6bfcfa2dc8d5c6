/*
 * Checks the screen that picks buddies for a group or chat, from its sectioned list to the names
 * handed to the delegate. The list, the search results and the footer tiles all show one ordered
 * choice, so a change made in one place has to appear in the others. Names passed in as fixed
 * count as chosen from the start but are not handed over. Each test pushes the screen with
 * pushSelection, taps rows found by name, and presses done, which calls the receiver.
 */
#include "imadmin/ContactSelectionViewController.h"

#include "imadmin/EMRemarkImageView.h"
#include "imadmin/EMSearchBar.h"
#include "imadmin/EMSearchDisplayController.h"
#include "imadmin/RealtimeSearchUtil.h"
#include "platform/ui/table/IndexCollation.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/TextField.h"
#include "tests/imadmin/ImAdminScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Keeps one entry for each call, so a call with an empty choice (one empty list) can be told from
// no call at all. The any_cast throws if a record is not an ImBuddy.
class Receiver : public EMChooseViewDelegate {
 public:
  void viewControllerDidFinishSelectedSources(EMChooseViewController&, const std::vector<std::any>& selected) override {
    std::vector<std::string> names;
    for (const auto& record : selected) names.push_back(std::any_cast<ImBuddy>(record).username.text());
    handed.push_back(names);
  }
  std::vector<std::vector<std::string>> handed;
};

class ContactSelectionTest : public ImAdminScreens {
 protected:
  ContactSelectionTest() {
    // The order is deliberately not alphabetical: the list sorts it, while search results keep it.
    // The last two are not linked and must not be listed; "me" is also the member's own name.
    im->setBuddies({{ImUserName("carol"), ImFollowState::linked, false},
                    {ImUserName("Alice"), ImFollowState::linked, false},
                    {ImUserName("bob"), ImFollowState::linked, false},
                    {ImUserName("amy"), ImFollowState::linked, false},
                    {ImUserName("pending"), ImFollowState::none, true},
                    {ImUserName("me"), ImFollowState::none, false}});
    open(std::make_shared<ViewController>(app()));
  }
  // The screen is pushed above the fixture's root, so that done can go back. The stack owns it,
  // and the reference returned is good only while it is there.
  ContactSelectionViewController& pushSelection(std::vector<std::string> fixed, bool withDelegate = true) {
    auto chooser = std::make_shared<ContactSelectionViewController>(app(), std::move(fixed));
    if (withDelegate) chooser->setDelegate(receiver);
    screen.stack().push(chooser, false);
    settle();
    selection = chooser.get();
    return *chooser;
  }
  // Looks a buddy up by name, since its section and row depend on the sorting. A missing name
  // fails the test but does not stop it: the caller goes on with the first row.
  IndexPath pathOf(const std::string& name) {
    const auto& sections = selection->dataSource();
    for (std::size_t s = 0; s < sections.size(); ++s)
      for (std::size_t r = 0; r < sections[s].size(); ++r)
        if (std::any_cast<ImBuddy>(sections[s][r]).username.text() == name)
          return {static_cast<int>(s), static_cast<int>(r)};
    ADD_FAILURE() << name << " is not listed";
    return {0, 0};
  }
  std::vector<std::string> chosen() {
    std::vector<std::string> names;
    for (const ImBuddy& b : selection->selectedContacts()) names.push_back(b.username.text());
    return names;
  }
  // The names under the footer pictures, in the order of the subviews; any other view in the
  // footer is skipped.
  std::vector<std::string> tiles() {
    std::vector<std::string> names;
    for (const auto& view : selection->footerScrollView()->subviews())
      if (auto* tile = dynamic_cast<EMRemarkImageView*>(view.get())) names.push_back(tile->remark());
    return names;
  }
  void search(const std::string& text) {
    screen.tap("#searchField");
    screen.typeKeys(text);
    app().shared<RealtimeSearchUtil>().drain();
    settle();
  }

  std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
  ContactSelectionViewController* selection = nullptr;
};

// "Alice" was given with a capital and comes back as "alice", so user names are lower-cased, yet
// the sections are headed by capitals. Within A, alice comes before amy.
TEST_F(ContactSelectionTest, ListsLinkedBuddiesByTheirUpperCasedNamesWithoutTheMember) {
  pushSelection({});
  const auto& titles = IndexCollation::sectionTitles();
  std::vector<std::string> filed;
  for (std::size_t s = 0; s < selection->dataSource().size(); ++s)
    for (const auto& record : selection->dataSource()[s])
      filed.push_back(titles[s] + ": " + std::any_cast<ImBuddy>(record).username.text());
  EXPECT_EQ(filed, (std::vector<std::string>{"A: alice", "A: amy", "B: bob", "C: carol"}));
  EXPECT_EQ(selection->doneButton()->currentTitle(), "确定");
  // Nothing chosen: done hands over an empty list.
  screen.tap("#done");
  settle();
  ASSERT_EQ(receiver->handed.size(), 1u);
  EXPECT_TRUE(receiver->handed[0].empty());
}

// The button counts the whole choice, fixed names included: alice, bob and carol make 3, but only
// carol is handed over.
TEST_F(ContactSelectionTest, FixedNamesShowAsChosenAndOnlyTheOthersAreHandedOver) {
  pushSelection({"alice", "bob"});
  EXPECT_EQ(chosen(), (std::vector<std::string>{"alice", "bob"}));
  TableView& table = *selection->tableView();
  // The fixed rows must also be selected in the table itself, not just listed among the chosen.
  EXPECT_EQ(table.indexPathsForSelectedRows().size(), 2u);
  // A fixed row cannot be unchosen.
  tapRow(table, pathOf("alice"));
  EXPECT_EQ(chosen(), (std::vector<std::string>{"alice", "bob"}));
  tapRow(table, pathOf("carol"));
  EXPECT_EQ(chosen(), (std::vector<std::string>{"alice", "bob", "carol"}));
  EXPECT_EQ(tiles(), (std::vector<std::string>{"alice", "bob", "carol"}));
  EXPECT_EQ(selection->doneButton()->currentTitle(), "确定(3)");
  screen.tap("#done");
  settle();
  ASSERT_EQ(receiver->handed.size(), 1u);
  EXPECT_EQ(receiver->handed[0], std::vector<std::string>{"carol"});
  EXPECT_NE(screen.top(), selection);
}

TEST_F(ContactSelectionTest, ChoosingAgainMovesABuddyToTheEnd) {
  pushSelection({});
  TableView& table = *selection->tableView();
  // Each tap toggles: bob is added, amy follows, the third tap removes bob, and the fourth adds
  // him again behind amy. The order handed over is therefore amy, bob.
  for (const char* name : {"bob", "amy", "bob", "bob"}) tapRow(table, pathOf(name));
  EXPECT_EQ(chosen(), (std::vector<std::string>{"amy", "bob"}));
  screen.tap("#done");
  settle();
  ASSERT_EQ(receiver->handed.size(), 1u);
  EXPECT_EQ(receiver->handed[0], (std::vector<std::string>{"amy", "bob"}));
}

// The table of results and the main list each keep their own selected rows, so every choice must
// be carried from one to the other without being entered twice.
TEST_F(ContactSelectionTest, ChoosingThroughSearchResultsAddsNoSecondCopy) {
  pushSelection({});
  search("a");
  EMSearchDisplayController& display = *selection->searchController();
  TableView& results = display.searchResultsTableView();
  ASSERT_EQ(display.resultsSource().size(), 3u);  // alice, carol, amy in the client's order
  // The client's order puts carol first and alice second, which is why row 1 is tapped for alice.
  EXPECT_EQ(std::any_cast<ImBuddy>(display.resultsSource()[0]).username.text(), "carol");
  tapRow(results, {0, 1});  // alice
  EXPECT_EQ(chosen(), std::vector<std::string>{"alice"});
  EXPECT_EQ(selection->tableView()->indexPathsForSelectedRows(), std::vector<IndexPath>{pathOf("alice")});
  // A new result list shows alice chosen; choosing her there again adds nothing.
  screen.typeKeys("l");
  // The field now reads "al", which leaves alice as the only match.
  app().shared<RealtimeSearchUtil>().drain();
  settle();
  ASSERT_EQ(display.resultsSource().size(), 1u);
  EXPECT_EQ(results.indexPathsForSelectedRows(), (std::vector<IndexPath>{IndexPath{0, 0}}));
  // Called directly because a tap on a selected row would unchoose it; this way the same buddy is
  // chosen twice in a row.
  selection->searchController()->didSelectRow(results, {0, 0});
  EXPECT_EQ(chosen(), std::vector<std::string>{"alice"});
  // Unchoosing in the results unchooses in the list too.
  tapRow(results, {0, 0});
  EXPECT_TRUE(chosen().empty());
  EXPECT_TRUE(selection->tableView()->indexPathsForSelectedRows().empty());
  EXPECT_EQ(selection->searchBar()->cancelButton().currentTitle(), "确定");
}

// With nobody to take the names, done must keep the screen open, with no hand-over and no way back
// taken.
TEST_F(ContactSelectionTest, WithoutADelegateDoneDoesNothing) {
  pushSelection({}, false);
  tapRow(*selection->tableView(), pathOf("bob"));
  screen.tap("#done");
  settle();
  EXPECT_EQ(screen.top(), selection);
  EXPECT_TRUE(receiver->handed.empty());
}

// Sections count from A as 0, so "bob" is upper-cased and lands in 1. A text that starts with no
// letter goes to 26, just after Z at 25, and -1 means there is no first character to file by.
TEST(ChoiceListTest, SectionForStringUpperCasesAndRefusesTheEmptyText) {
  EXPECT_EQ(EMChooseViewController::sectionForString(""), -1);
  EXPECT_EQ(EMChooseViewController::sectionForString("bob"), 1);
  EXPECT_EQ(EMChooseViewController::sectionForString("9"), 26);
}

}  // namespace
}  // namespace qzv::test
