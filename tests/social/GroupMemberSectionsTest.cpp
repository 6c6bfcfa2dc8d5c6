/*
 * Checks the rules that decide who may manage which group member, and the model that turns the
 * server's role sections into rows. The rule tests call static functions with a viewer's role and
 * a row's role, then compare the button, the sheet's choices and the request fields. The last test
 * feeds whole section arrays to one object and reads back titles, rows and search results. No
 * screen or server takes part.
 */
#include "social/GroupMemberSections.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

using Row = GroupMemberSections::Row;
using Change = GroupMemberSections::Change;

// The role sits on the section and not on its members, so a row's state has to come from the
// section that holds it.
Json section(int role, const std::string& name, const std::vector<std::pair<int, std::string>>& members) {
  Json list = Json::array();
  for (const auto& [id, nick] : members) list.push_back({{"user", {{"user_id", id}, {"user_nick", nick}}}});
  return {{"role_id", role}, {"role_name", name}, {"group_members", list}};
}

TEST(GroupMemberSectionsTest, TheManageButtonFollowsModeViewerAndRow) {
  struct Case {
    bool managing;
    int viewer;
    std::optional<int> state;
    bool shown;
  };
  // In manage mode a viewer of role 1 or 2 gets the button on rows with a higher role number:
  // viewer 2 gets it for state 3 but not for 2. A row without a role still shows it to viewer 1,
  // although the next test expects no request from such a row.
  const std::vector<Case> cases = {
      {false, 1, 3, false}, {false, 2, 3, false},  {true, 1, 1, false}, {true, 1, 2, true},
      {true, 1, 3, true},   {true, 2, 1, false},   {true, 2, 2, false}, {true, 2, 3, true},
      {true, 3, 3, false},  {true, 4, 3, false},   {true, 1, std::nullopt, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(::testing::Message() << row.managing << " viewer " << row.viewer << " state "
                                      << row.state.value_or(0));
    EXPECT_EQ(GroupMemberSections::showsManage(row.managing, row.viewer, row.state), row.shown);
  }
}

TEST(GroupMemberSectionsTest, TheSheetAndItsIndexesSendWhatTheViewerMay) {
  struct Case {
    std::string label;
    int viewer;
    std::optional<int> state;
    int index;
    std::optional<Change> change;
    std::string sentState;  // "" when no "state" is sent
  };
  // An index means different things to different viewers. Index 0 is the role switch for viewer 1
  // but removal for viewer 2, whose sheet lacks the switch, so cancel moves from index 2 to 1. The
  // switch sends the opposite of the row's role: state 3 sends "1", state 2 sends "0".
  const std::vector<Case> cases = {
      {"owner makes a member admin", 1, 3, 0, Change::setRole, "1"},
      {"owner removes a member", 1, 3, 1, Change::remove, ""},
      {"owner takes the admin role", 1, 2, 0, Change::setRole, "0"},
      {"owner removes an admin", 1, 2, 1, Change::remove, ""},
      {"owner's cancel", 1, 3, 2, std::nullopt, ""},
      {"admin removes a member", 2, 3, 0, Change::remove, ""},
      {"admin's index 1 is cancel", 2, 3, 1, std::nullopt, ""},
      {"admin on an admin", 2, 2, 0, std::nullopt, ""},
      {"owner's own row", 1, 1, 0, std::nullopt, ""},
      {"a row without a role sends nothing", 1, std::nullopt, 0, std::nullopt, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    Row member{{{"user_id", 20001}, {"user_nick", "阿杰"}}, row.state};
    auto action = GroupMemberSections::actionFor(row.viewer, member, row.index, "501");
    // A mismatch ends the test here, so below this line both values are present or both are
    // absent.
    ASSERT_EQ(action.has_value(), row.change.has_value());
    if (!action) continue;
    EXPECT_EQ(action->change, *row.change);
    EXPECT_EQ(textAt(action->dict, "gid"), "501");
    EXPECT_EQ(textAt(action->dict, "uid"), "20001");
    EXPECT_EQ(textAt(action->dict, "state"), row.sentState);
  }
  EXPECT_EQ(GroupMemberSections::choices(2, 3), (std::vector<std::string>{"移出群"}));
  EXPECT_EQ(GroupMemberSections::choices(1, 2), (std::vector<std::string>{"设置/取消群管理", "移出群"}));
}

TEST(GroupMemberSectionsTest, TheGiftPickersRulesOfferEveryRowBothChoices) {
  using Rules = GroupMemberSections::Rules;
  // No manage mode, a viewer of 0 and the owner's row: the default rules refuse each of these,
  // while everyRow ignores them all.
  EXPECT_TRUE(GroupMemberSections::showsManage(false, 0, 1, Rules::everyRow));
  Row owner{{{"user_id", 1}}, 1};
  auto role = GroupMemberSections::actionFor(0, owner, 0, "501", Rules::everyRow);
  ASSERT_TRUE(role);
  EXPECT_EQ(role->change, Change::setRole);
  EXPECT_EQ(textAt(role->dict, "state"), "0");
  auto removal = GroupMemberSections::actionFor(0, owner, 1, "501", Rules::everyRow);
  ASSERT_TRUE(removal);
  EXPECT_EQ(removal->change, Change::remove);
  EXPECT_FALSE(GroupMemberSections::actionFor(0, owner, 2, "501", Rules::everyRow));
  // A missing role still stops the request under these rules.
  EXPECT_FALSE(GroupMemberSections::actionFor(0, Row{{{"user_id", 1}}, std::nullopt}, 0, "501", Rules::everyRow));
}

TEST(GroupMemberSectionsTest, ThreeSectionsAreShownAndSearchedWithTheirRoles) {
  GroupMemberSections sections;
  // The fourth section is dropped although its role is 3 like the third's, and its member goes
  // with it.
  sections.take(Json::array({section(1, "群主", {{1, "小青"}}), section(2, "管理员", {{2, "小明"}, {3, "阿珍"}}),
                             section(3, "成员", {{4, "大明"}, {5, "小美"}}), section(3, "更多", {{6, "明明"}})}));
  ASSERT_EQ(sections.sectionCount(), 3u);
  EXPECT_EQ(sections.title(1), "管理员");
  EXPECT_EQ(sections.rows(2).size(), 2u);

  // One match comes from the second section and one from the third, each with its own section's
  // role. The dropped 明明 would match too, so a count of 2 shows that search covers just the kept
  // sections.
  auto found = sections.search("明");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(textAt(found[0].user, "user_id"), "2");
  EXPECT_EQ(found[0].state, 2);
  EXPECT_EQ(textAt(found[1].user, "user_id"), "4");
  EXPECT_EQ(found[1].state, 3);
  EXPECT_TRUE(sections.search("无此人").empty());
  // Empty text matches every kept row: 1 + 2 + 2 = 5.
  EXPECT_EQ(sections.search("").size(), 5u);

  // A second take replaces the earlier sections; if it added to them, the count would not fall to
  // 1.
  sections.take(Json::array({section(3, "成员", {{7, "新人"}})}));
  EXPECT_EQ(sections.sectionCount(), 1u);
}

}  // namespace
}  // namespace qzv::test
