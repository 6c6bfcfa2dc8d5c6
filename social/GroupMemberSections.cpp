/*
 * Turns a role-grouped member reply into titled row lists and answers what a member list asks
 * about them. take() replaces the kept sections and search() reads them, while the three static
 * rules work from their arguments alone, so a copied Row can still be judged after the sections
 * were replaced. actionFor() looks its index up in choices(), so the sheet must have been built
 * with the same role, state and rules.
 */
#include "social/GroupMemberSections.h"

namespace qzv {

namespace {

constexpr int owner = 1;
constexpr int admin = 2;
constexpr int plainMember = 3;

}  // namespace

void GroupMemberSections::take(const Json& groupRoleArray) {
  // Cleared before the type check, so a reply that is not an array leaves no sections instead of
  // the former ones.
  titles_.clear();
  rows_.clear();
  if (!groupRoleArray.is_array()) return;
  for (const Json& section : groupRoleArray) {
    if (titles_.size() == shownSections) break;
    titles_.push_back(textAt(section, "role_name"));
    std::optional<long long> role = intAt(section, "role_id");
    std::vector<Row> rows;
    const Json* members = member(section, "group_members");
    if (members && members->is_array())
      for (const Json& entry : *members) {
        const Json* user = member(entry, "user");
        // An entry without "user" still makes a row, with an empty object and an empty nick, so
        // row indexes match the reply's entries.
        rows.push_back({user ? *user : Json::object(),
                        role ? std::optional<int>(static_cast<int>(*role)) : std::nullopt,
                        user ? textAt(*user, "user_nick") : std::string()});
      }
    // Pushed even when the section has no members, which keeps rows_ and titles_ aligned by index.
    rows_.push_back(std::move(rows));
  }
}

// An empty text is found at position 0 of every nick, so it returns all rows.
std::vector<GroupMemberSections::Row> GroupMemberSections::search(const std::string& text) const {
  std::vector<Row> found;
  for (const auto& section : rows_)
    for (const Row& row : section)
      if (row.nick.find(text) != std::string::npos) found.push_back(row);
  return found;
}

bool GroupMemberSections::showsManage(bool managing, int viewerRole, std::optional<int> state, Rules rules) {
  if (rules == Rules::everyRow) return true;
  if (!managing || (viewerRole != owner && viewerRole != admin)) return false;
  if (state == owner) return false;
  // With an admin viewing (2), a row of state 2 gives false here, while a row of state 3 goes on
  // to true.
  if (state == admin) return viewerRole == owner;
  return true;
}

std::vector<std::string> GroupMemberSections::choices(int viewerRole, std::optional<int> state, Rules rules) {
  if (rules == Rules::everyRow) return {roleChoice, removeChoice};
  if (state == plainMember && viewerRole == owner) return {roleChoice, removeChoice};
  if (state == plainMember && viewerRole == admin) return {removeChoice};
  if (state == admin && viewerRole == owner) return {roleChoice, removeChoice};
  return {};
}

std::optional<GroupMemberSections::Action> GroupMemberSections::actionFor(int viewerRole, const Row& row, int index,
                                                                           const std::string& gid, Rules rules) {
  const std::vector<std::string> offered = choices(viewerRole, row.state, rules);
  if (!row.state || index < 0 || static_cast<std::size_t>(index) >= offered.size()) return std::nullopt;
  Json dict = {{"gid", gid}, {"uid", textAt(row.user, "user_id")}};
  // Compared by text because the same index means different things: for a plain member, index 0 is
  // the role choice when the owner views and the removal when an admin does.
  if (offered[static_cast<std::size_t>(index)] == removeChoice) return Action{Change::remove, dict};
  // Sends the state wanted, not the present one: a plain member (3) gives "1", an admin (2) gives
  // "0".
  dict["state"] = row.state == plainMember ? "1" : "0";
  return Action{Change::setRole, dict};
}

}  // namespace qzv
