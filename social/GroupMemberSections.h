// What the member list of a group decides, apart from drawing it: the first
// three role sections of a "groupRoleArray" reply, the search over their
// members by nickname (each result keeps its section's role), whether a
// row shows its manage button, which choices the manage sheet offers and
// what a chosen index sends.
//
// A plain value type. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace qzv {

class GroupMemberSections {
 public:
  static constexpr std::size_t shownSections = 3;
  static constexpr const char* roleChoice = "设置/取消群管理";
  static constexpr const char* removeChoice = "移出群";

  // One row: a member summary, its section's role_id (nullopt: none) and
  // its nick, kept apart for the search.
  struct Row {
    Json user;
    std::optional<int> state;
    std::string nick;
  };
  // What a sheet choice sends: the operation and its input "dict".
  enum class Change { setRole, remove };
  struct Action {
    Change change;
    Json dict;
  };

  // Takes the sections of a reply (more than three: the first three).
  void take(const Json& groupRoleArray);

  std::size_t sectionCount() const { return titles_.size(); }
  const std::string& title(std::size_t section) const { return titles_.at(section); }
  const std::vector<Row>& rows(std::size_t section) const { return rows_.at(section); }
  // The rows of every section whose nick contains `text` (plain,
  // case-sensitive), in section order; each keeps its role.
  std::vector<Row> search(const std::string& text) const;

  // Whose rights decide the manage buttons and the sheet: the viewer's role
  // (the member list), or none (the gift picker's list: every row, both
  // choices; the server decides).
  enum class Rules { byViewerRole, everyRow };

  // The manage button of a row with `state`, in `managing` mode, for a
  // viewer of `viewerRole`.
  static bool showsManage(bool managing, int viewerRole, std::optional<int> state, Rules rules = Rules::byViewerRole);
  // The sheet's choices for a row (empty: no sheet).
  static std::vector<std::string> choices(int viewerRole, std::optional<int> state, Rules rules = Rules::byViewerRole);
  // What choosing `index` of that sheet sends for `row` of group `gid`;
  // nullopt for the cancel index, an unknown one or a row without a role.
  static std::optional<Action> actionFor(int viewerRole, const Row& row, int index, const std::string& gid,
                                         Rules rules = Rules::byViewerRole);

 private:
  std::vector<std::string> titles_;
  std::vector<std::vector<Row>> rows_;
};

}  // namespace qzv
