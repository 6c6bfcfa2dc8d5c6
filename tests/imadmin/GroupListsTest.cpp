/*
 * Checks two lists of groups: the joined ones, which open conversations, and the public ones,
 * which open a detail screen. Groups are put into the scripted client with a flag that says
 * whether the member has joined, and rows are compared as "text|icon" strings. Both lists send a
 * fetch when pulled down, and the tests follow what success, failure and held answers do to the
 * rows, the hints and the progress display. The public list shares its fetch through an app-wide
 * ObjectWeakContainer, so one request can serve several pulls and even a screen opened later.
 */
#include "imadmin/BaseTableViewCell.h"
#include "imadmin/EMSearchBar.h"
#include "imadmin/EMSearchDisplayController.h"
#include "imadmin/GroupListViewController.h"
#include "imadmin/ObjectWeakContainer.h"
#include "imadmin/PublicGroupDetailViewController.h"
#include "imadmin/PublicGroupListViewController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/tips/ProgressHud.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "tests/imadmin/ImAdminScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// The style follows from isPublic, so the two fields cannot disagree. The sole occupant is the
// owner, who is not the signed-in member.
ImGroup group(const std::string& id, const std::string& subject, bool isPublic) {
  ImGroup g;
  g.groupId = ImGroupId(id);
  g.subject = subject;
  g.isPublic = isPublic;
  g.style = isPublic ? ImGroupStyle::publicOpenJoin : ImGroupStyle::privateOnlyOwnerInvite;
  g.owner = ImUserName("owner");
  g.occupants = {ImUserName("owner")};
  return g;
}

class ImGroupListsTest : public ImAdminScreens {
 protected:
  // The rows' texts and icons, "text|icon".
  std::vector<std::string> rows(TableView& table) {
    std::vector<std::string> out;
    // Only section 0 is read. A row whose cell cannot be had is left out, so the result can be
    // shorter than the table.
    for (int r = 0; r < table.numberOfRows(0); ++r) {
      TableViewCell* cell = row(table, {0, r});
      if (!cell) continue;
      out.push_back(cell->textLabel().text() + "|" + cell->imageView().image().value);
    }
    return out;
  }
  // The keys go to the field that was tapped, and the shared search utility has to finish before
  // the results are looked at.
  void search(const std::string& text) {
    screen.tap("#searchField");
    screen.typeKeys(text);
    app().shared<RealtimeSearchUtil>().drain();
    settle();
  }
  // The drag runs 195 points down from just inside the view's top edge.
  bool pull(const std::string& selector) {
    const Rect frame = screen.frame(selector);
    screen.drag({frame.center().x, frame.y + 5}, {frame.center().x, frame.y + 200}, 0.5);
    settle();
    return true;
  }
};

TEST_F(ImGroupListsTest, JoinedListShowsIconBySubjectOrIdAndOpensTheConversation) {
  im->addGroup(group("g1", "读书会", false), true);
  im->addGroup(group("g2", "", true), true);
  // g3 is known to the client but not joined, so it has no row. g2 has no subject and shows its id
  // instead.
  im->addGroup(group("g3", "外面", true), false);
  auto* list = open(std::make_shared<GroupListViewController>(app()));
  EXPECT_EQ(rows(*list->tableView()),
            (std::vector<std::string>{"读书会|groupPrivateHeader", "g2|groupPublicHeader"}));
  tapRow(*list->tableView(), {0, 0});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].chatter, "g1");
  EXPECT_TRUE(opened[0].isGroup);
  EXPECT_EQ(opened[0].title, "读书会");
}

TEST_F(ImGroupListsTest, ASearchResultShowsTheSubjectAloneAndOpensAnUntitledConversation) {
  im->addGroup(group("g1", "读书会", false), true);
  im->addGroup(group("g2", "", true), true);
  auto* list = open(std::make_shared<GroupListViewController>(app()));
  search("读");
  auto& results = list->searchController()->searchResultsTableView();
  ASSERT_EQ(list->searchController()->resultsSource().size(), 1u);
  EXPECT_EQ(rows(results), std::vector<std::string>{"读书会|groupPrivateHeader"});
  tapRow(results, {0, 0});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].chatter, "g1");
  // The title stays empty although the group has a subject; opening the same group from the list
  // itself passes 读书会.
  EXPECT_EQ(opened[0].title, "");
}

TEST_F(ImGroupListsTest, OnlyAnErrorFreeFetchReplacesTheJoinedList) {
  im->addGroup(group("g1", "读书会", false), true);
  auto* list = open(std::make_shared<GroupListViewController>(app()));
  // The failed fetch is silent: the old row stays and no hint appears, unlike in the public list.
  im->failNext("fetchMyGroups", ImError::make(ImErrorCode::transferFailed, "down"));
  pull("#groupList");
  ASSERT_EQ(im->callsOf("fetchMyGroups").size(), 1u);
  EXPECT_EQ(list->dataSource().size(), 1u);
  EXPECT_TRUE(hints().empty());
  // The new group waits in the client until the second pull succeeds and brings the list to two
  // rows.
  im->addGroup(group("g2", "新群", false), true);
  pull("#groupList");
  ASSERT_EQ(im->callsOf("fetchMyGroups").size(), 2u);
  EXPECT_EQ(list->dataSource().size(), 2u);
}

TEST_F(ImGroupListsTest, AGroupListReportRebuildsAndAFailedInfoReportDoesNot) {
  auto* list = open(std::make_shared<GroupListViewController>(app()));
  EXPECT_TRUE(list->dataSource().empty());
  im->addGroup(group("g1", "读书会", false), true);
  // The group is in the client by now, so the list would grow if this report led to a rebuild.
  im->raise([](ImClientDelegate& d) { d.didUpdateGroupInfo(ImError::make(ImErrorCode::transferFailed, "x")); });
  settle();
  EXPECT_TRUE(list->dataSource().empty());
  // The list report carries an error as well and still rebuilds, so for this report the error
  // makes no difference.
  im->raise([](ImClientDelegate& d) { d.didUpdateGroupList(ImError::make(ImErrorCode::transferFailed, "x")); });
  settle();
  EXPECT_EQ(list->dataSource().size(), 1u);
}

TEST_F(ImGroupListsTest, TwoPullsStartOneFetchAndItsAnswerFillsTheListAndEndsTheHint) {
  for (int i = 0; i < 3; ++i) im->addGroup(group("p" + std::to_string(i), "公开" + std::to_string(i), true), false);
  im->setTiming(ScriptedImClient::Timing::held);
  auto* list = open(std::make_shared<PublicGroupListViewController>(app()));
  // Opening the list has already sent the request, and with its answer held both pulls find it
  // under way. The count therefore stays at 1.
  pull("#groupList");
  pull("#groupList");
  EXPECT_EQ(im->callsOf("fetchPublicGroups").size(), 1u);
  EXPECT_TRUE(app().shared<ScreenHud>().hud(*list));
  im->releaseHeld();
  settle();
  EXPECT_EQ(list->dataSource().size(), 3u);
  // Two outcomes are accepted: the screen has no progress display left, or it has one that is not
  // showing.
  EXPECT_FALSE(app().shared<ScreenHud>().hud(*list) && app().shared<ScreenHud>().hud(*list)->isShowing());
  EXPECT_FALSE(app().shared<ObjectWeakContainer>().isFetching());
  EXPECT_EQ(rows(*list->tableView())[0], "公开0|groupPublicHeader");
}

TEST_F(ImGroupListsTest, AReopenedPublicListReceivesTheOlderAnswer) {
  im->addGroup(group("p1", "公开", true), false);
  im->setTiming(ScriptedImClient::Timing::held);
  auto* root = open(std::make_shared<GroupListViewController>(app()));
  auto first = std::make_shared<PublicGroupListViewController>(app());
  screen.stack().push(first, false);
  settle();
  screen.stack().pop(false);
  // Dropping the test's own reference after the pop lets the first list go while its request is
  // still unanswered.
  first.reset();
  settle();
  auto second = std::make_shared<PublicGroupListViewController>(app());
  screen.stack().push(second, false);
  settle();
  // The second list sends nothing of its own. It joins the pending request and must get the rows
  // and the end of the progress display from that answer.
  EXPECT_EQ(im->callsOf("fetchPublicGroups").size(), 1u);
  im->releaseHeld();
  settle();
  EXPECT_EQ(second->dataSource().size(), 1u);
  auto* hud = app().shared<ScreenHud>().hud(*second);
  EXPECT_FALSE(hud && hud->isShowing());
}

TEST_F(ImGroupListsTest, AFailedPublicFetchKeepsTheRowsAndShowsTheError) {
  im->addGroup(group("p1", "公开", true), false);
  auto* list = open(std::make_shared<PublicGroupListViewController>(app()));
  ASSERT_EQ(list->dataSource().size(), 1u);
  im->failNext("fetchPublicGroups", ImError::make(ImErrorCode::transferFailed, "连接超时"));
  pull("#groupList");
  // One fetch comes from opening the list and one from the pull; the failure was set in between,
  // so it hits the second.
  EXPECT_EQ(im->callsOf("fetchPublicGroups").size(), 2u);
  EXPECT_EQ(list->dataSource().size(), 1u);
  EXPECT_EQ(hints(), std::vector<std::string>{"连接超时"});
  // A failure has to end the fetching state too, because a pull made while it lasts starts no new
  // request.
  EXPECT_FALSE(app().shared<ObjectWeakContainer>().isFetching());
}

TEST_F(ImGroupListsTest, APublicRowOpensTheDetailTitledWithTheSubject) {
  im->addGroup(group("p1", "公开", true), false);
  auto* list = open(std::make_shared<PublicGroupListViewController>(app()));
  tapRow(*list->tableView(), {0, 0});
  auto* detail = dynamic_cast<PublicGroupDetailViewController*>(screen.top());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->groupId().text(), "p1");
  EXPECT_EQ(detail->navigationItem().title(), "公开");
}

}  // namespace
}  // namespace qzv::test
