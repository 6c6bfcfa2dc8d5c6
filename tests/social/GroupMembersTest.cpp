/*
 * Drives the group's member lists on a simulated screen against a fake server: cell layout, manage
 * mode, the choice sheet and search. The fixture scripts a reply with three role sections, pushes
 * a board over a plain page and lets it settle before a test taps anything. From there a tap is
 * followed to the cells' buttons, to the fields of the last request and to the number of list
 * reads. The layout test needs no board and works on a single cell.
 */
#include "social/GroupMemberBoard_iPhone.h"

#include "social/ChatGroupBoard_iPhone.h"

#include "platform/ui/table/SearchDisplayController.h"
#include "platform/ui/image/RemoteImageView.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/view/Button.h"
#include "social/FindModel.h"
#include "social/GroupMemberTableViewCell.h"
#include "tests/social/GroupScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

Json member(int id, const std::string& nick) { return {{"user", {{"user_id", id}, {"user_nick", nick}}}}; }

// Tests address rows by section and index: {0, 0} is the owner, {1, 0} the admin, {2, 0} and {2,
// 1} the plain members 3 and 4.
class GroupMembersTest : public GroupScreens {
 protected:
  // The replies are scripted before a board exists because opening one already reads the list.
  GroupMembersTest() {
    server.answerJson("qzv.group.member.get",
                      success({{"groupRoleArray",
                                Json::array({{{"role_id", 1}, {"role_name", "群主"}, {"group_members", {member(10001, "小青")}}},
                                             {{"role_id", 2}, {"role_name", "管理员"}, {"group_members", {member(2, "小明")}}},
                                             {{"role_id", 3},
                                              {"role_name", "成员"},
                                              {"group_members", {member(3, "阿珍"), member(4, "大明")}}}})}}));
    server.answerJson("qzv.groupmember.role.set", success());
  }
  GroupMemberBoard_iPhone* openMembers(int role) {
    open<PageBelow>();
    return push<GroupMemberBoard_iPhone>("501", role);
  }
  // Pushes a new B and lets it settle twice.
  template <class B, class... Args>
  B* push(Args&&... args) {
    // The base class has to be named: this template hides the base's push, so an unqualified call
    // would find itself and recurse without end.
    AccountScreens::push<B>(std::forward<Args>(args)...);
    settle();
    return top<B>();
  }
  // Gives null when the cell is of another class, so a test that needs the cell should assert on
  // it first.
  GroupMemberTableViewCell* row(GroupMemberBoard_iPhone& board, int section, int index) {
    return dynamic_cast<GroupMemberTableViewCell*>(board.table()->cellForRow({section, index}));
  }
};

TEST_F(GroupMembersTest, ARowShowsTheGenderBadgeWithTheAgeAfterTheNick) {
  struct Case {
    const char* nick;
    int gender;
    const char* badge;
    const char* sign;
  };
  const Case cases[] = {
      {"小明", 1, "man_1.png", "/images/man.png"},
      {"阿珍", 2, "woman_1.png", "/images/woman.png"},
      {"一个非常非常非常非常非常非常非常非常长的昵称", 1, "man_1.png", "/images/man.png"},
  };
  // One cell serves all the cases, so the man, woman, man order also shows that setRow replaces
  // the badge and sign left by the row before.
  auto cell = View::make<GroupMemberTableViewCell>(app(), GroupMemberTableViewCell::Manage{});
  cell->setFrame({0, 0, 320, GroupMemberTableViewCell::height});
  const TextMetrics& metrics = TextMeasure::of(app());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nick);
    Json user = {{"user_id", 7}, {"user_nick", c.nick}, {"user_age", "27"},
                 {"user_gender", {{"gender_id", c.gender}}}};
    cell->setRow({user, 3, c.nick}, false);
    // The cell is laid out by hand here, before its frames are read.
    cell->layoutSubviews();
    View* nick = cell->findById("nick");
    View* badge = cell->findById("sexBg");
    View* age = cell->findById("birth");
    auto* sign = dynamic_cast<RemoteImageView*>(cell->findById("sexImg"));
    ASSERT_TRUE(nick && badge && age && sign);
    // The nick is as wide as its text at size 13, but at most 180. The badge follows 5 points
    // after it, so at the cap it starts at 55 + 180 + 5 = 240 and ends at 280, inside the
    // 320-point cell.
    const double width = std::min(180.0, metrics.sizeOf(c.nick, Font{.size = 13}).width);
    EXPECT_EQ(nick->frame(), (Rect{55, 25, width, 10}));
    EXPECT_EQ(badge->frame(), (Rect{55 + width + 5, 20, 40, 20}));
    EXPECT_EQ(badge->image().value, c.badge);
    EXPECT_EQ(age->text(), "27");
    // Age and sign are placed relative to the view before them, so the whole chain moves with the
    // width of the nick.
    EXPECT_EQ(age->frame().x, badge->frame().x + 4);
    EXPECT_EQ(age->frame().y, 25);
    EXPECT_EQ(sign->frame().x, age->frame().x + age->frame().width + 2);
    EXPECT_EQ(sign->address(), app().settings().serverBase() + c.sign);
  }
}

TEST_F(GroupMembersTest, OnlyOwnerAndAdminsGetTheManageModeAndItsButtons) {
  for (int role : {1, 2, 3, 4}) {
    SCOPED_TRACE(role);
    auto* board = openMembers(role);
    ASSERT_TRUE(board);
    ASSERT_EQ(board->sections().sectionCount(), 3u);
    const bool may = role <= 2;
    EXPECT_EQ(board->navigationItem().button(BarSide::right).has_value(), may);
    // The result is not asserted because roles 3 and 4 have no button to tap; for them the mode
    // must simply stay off.
    tapBar(BarSide::right);
    settle();
    EXPECT_EQ(board->isManaging(), may);
    ASSERT_TRUE(row(*board, 2, 0));
    EXPECT_EQ(!row(*board, 2, 0)->manageButton().isHidden(), may);
    // The owner's row offers the button to nobody, and the admin's row offers it to role 1 alone:
    // an admin manages plain members but not other admins.
    EXPECT_TRUE(row(*board, 0, 0)->manageButton().isHidden());
    EXPECT_EQ(!row(*board, 1, 0)->manageButton().isHidden(), role == 1);
  }
}

TEST_F(GroupMembersTest, TheOwnersChoiceSendsTheRoleAndRefetchesInManageMode) {
  auto* board = openMembers(1);
  ASSERT_TRUE(board);
  // The flag is set first so that finding it cleared at the end proves that the role change did
  // it.
  app().shared<FindModel>().setLoaded(true);
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  auto* target = row(*board, 2, 0);
  ASSERT_TRUE(target);
  screen.tapAt(target->manageButton().frameInWindow().center());
  settle();
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"设置/取消群管理", "移出群", "取消"}));
  ASSERT_TRUE(screen.chooseSheet("设置/取消群管理"));
  settle();
  // The list is read again after the role change, so a second round is needed before the checks.
  settle();
  // Row {2, 0} is member 3 with role 3, so the switch asks for the admin role with state "1".
  EXPECT_EQ(lastField("qzv.groupmember.role.set", "uid"), "3");
  EXPECT_EQ(lastField("qzv.groupmember.role.set", "state"), "1");
  // One read came from opening the board, the other from the successful change.
  EXPECT_EQ(sent("qzv.group.member.get"), 2u);
  EXPECT_FALSE(app().shared<FindModel>().loaded());
  EXPECT_TRUE(board->isManaging());
  EXPECT_FALSE(loading());
}

TEST_F(GroupMembersTest, TheGiftPickersListOffersEveryRowBothChoicesAndKeepsTheLoadedFlag) {
  open<PageBelow>();
  // This board gets no viewer role, unlike the member board, and its buttons show without any
  // manage mode.
  auto* board = push<ChatGroupBoard_iPhone>("501");
  ASSERT_TRUE(board);
  settle();
  EXPECT_FALSE(board->navigationItem().button(BarSide::right).has_value());
  auto* owner = row(*board, 0, 0);
  ASSERT_TRUE(owner);
  EXPECT_FALSE(owner->manageButton().isHidden());
  EXPECT_FALSE(row(*board, 1, 0)->manageButton().isHidden());
  app().shared<FindModel>().setLoaded(true);
  // The tap point comes from the button's frame in the window, so pending layout has to be done
  // first.
  screen.window().layoutIfNeeded();
  screen.tapAt(owner->manageButton().frameInWindow().center());
  settle();
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"设置/取消群管理", "移出群", "取消"}));
  ASSERT_TRUE(screen.chooseSheet("设置/取消群管理"));
  settle();
  settle();
  // The tapped row is the owner's, role 1, and the switch sends "0" for it.
  EXPECT_EQ(lastField("qzv.groupmember.role.set", "state"), "0");
  EXPECT_EQ(sent("qzv.group.member.get"), 2u);
  // The list is read again as on the member board, but here the flag stays set.
  EXPECT_TRUE(app().shared<FindModel>().loaded());
}

TEST_F(GroupMembersTest, SearchFindsMembersOfEverySectionWithTheirRole) {
  auto* board = openMembers(2);
  ASSERT_TRUE(board);
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  ASSERT_TRUE(screen.type("#searchField", "明"));
  settle();
  // Matches from all sections are listed together in section 0 of a separate table, in section
  // order: 小明, then 大明.
  auto& results = board->searchDisplay()->searchResultsTableView();
  ASSERT_EQ(results.numberOfRows(0), 2);
  auto* admin = dynamic_cast<GroupMemberTableViewCell*>(results.cellForRow({0, 0}));
  auto* plain = dynamic_cast<GroupMemberTableViewCell*>(results.cellForRow({0, 1}));
  ASSERT_TRUE(admin && plain);
  EXPECT_EQ(admin->row().state, 2);
  // Manage mode carries over into the results. The viewer is an admin, so the button is hidden on
  // the admin found and shown on the plain member, which works because each match keeps its
  // section's role.
  EXPECT_TRUE(admin->manageButton().isHidden());
  EXPECT_FALSE(plain->manageButton().isHidden());
}

}  // namespace
}  // namespace qzv::test
