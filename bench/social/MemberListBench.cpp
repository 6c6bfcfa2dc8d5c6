// A group of 2,000 members in three role sections: taking the reply into
// the member list's sections and laying out its table, and one search
// keystroke over the names, beside a plain substring loop over the same
// names (the floor the search stands on).
#include "platform/ui/table/TableView.h"
#include "social/GroupMemberSections.h"
#include "social/GroupMemberTableViewCell.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace qzv {
namespace {

// Builds one synthetic reply and feeds it to GroupMemberSections, which the timed loops then
// either show through a table or search. SectionsSource reads the sections by reference, so a
// reload works from whatever the last take left there. The nicknames in the reply and in the plain
// loop both come from nickOf, so both searches are given the same strings. Each benchmark counts
// kMembers items per iteration, which makes the reported rates comparable per member.
constexpr int kMembers = 2'000;

// Indexes divisible by 7 get the ending that the searches look for: 0, 7 and so on up to 1995, so
// 286 of the 2,000 names contain it.
std::string nickOf(int i) { return "成员" + std::to_string(i) + (i % 7 == 0 ? "小明" : "阿珍"); }

Json reply() {
  Json sections = Json::array();
  // The last size is the remainder, 2000 - 41 = 1959, so the sections always add up to kMembers,
  // which must not drop below 41.
  const int sizes[] = {1, 40, kMembers - 41};
  // Runs on across the roles so that no id repeats: role 1 holds 10000, role 2 holds 10001 to
  // 10040 and role 3 holds 10041 to 11999.
  int next = 0;
  for (int role = 1; role <= 3; ++role) {
    Json members = Json::array();
    for (int k = 0; k < sizes[role - 1]; ++k, ++next)
      members.push_back({{"user", {{"user_id", 10000 + next}, {"user_nick", nickOf(next)}, {"user_age", "25"}}}});
    sections.push_back({{"role_id", role}, {"role_name", "角色"}, {"group_members", members}});
  }
  return sections;
}

// The member board's table: the sections as rows of 60 points.
class SectionsSource : public TableDataSource, public TableDelegate {
 public:
  // Keeps references only, so the application and the sections must outlive the source.
  SectionsSource(Application& app, const GroupMemberSections& sections) : app_(app), sections_(sections) {}
  int numberOfSections(TableView&) override { return static_cast<int>(sections_.sectionCount()); }
  int numberOfRows(TableView&, int section) override {
    return static_cast<int>(sections_.rows(static_cast<std::size_t>(section)).size());
  }
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override {
    // The cast gives null both for no cell and for a cell of another class, and either way a new
    // one is made; setRow then fills new and reused cells alike.
    auto cell = std::dynamic_pointer_cast<GroupMemberTableViewCell>(
        table.dequeueReusableCell(GroupMemberTableViewCell::identifier));
    if (!cell) cell = View::make<GroupMemberTableViewCell>(app_, nullptr);
    cell->setRow(sections_.rows(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row)), false);
    return cell;
  }
  Points heightForRow(TableView&, IndexPath) override { return GroupMemberTableViewCell::height; }

 private:
  Application& app_;
  const GroupMemberSections& sections_;
};

void BM_MemberReplyToLaidOutTable(benchmark::State& state) {
  test::TestApp app;
  const Json groupRoleArray = reply();
  GroupMemberSections sections;
  SectionsSource source(app.app(), sections);
  auto table = View::make<TableView>(app.app(), TableStyle::plain);
  table->setFrame({0, 64, 320, 504});
  table->setDataSource(&source);
  table->setDelegate(&source);
  for (auto _ : state) {
    // Must come before the reload, since the table asks the source for its counts and rows out of
    // these sections.
    sections.take(groupRoleArray);
    table->reloadData();
    table->layoutIfNeeded();
    benchmark::DoNotOptimize(table->visibleCells().size());
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_MemberReplyToLaidOutTable)->Unit(benchmark::kMillisecond);

void BM_MemberSearchKeystroke(benchmark::State& state) {
  GroupMemberSections sections;
  sections.take(reply());
  for (auto _ : state) benchmark::DoNotOptimize(sections.search("小明").size());
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_MemberSearchKeystroke)->Unit(benchmark::kMicrosecond);

void BM_PlainMemberSubstringLoop(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < kMembers; ++i) names.push_back(nickOf(i));
  for (auto _ : state) {
    std::size_t found = 0;
    // A match adds 1 and a miss 0, so found ends at 286.
    for (const auto& name : names) found += name.find("小明") != std::string::npos;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_PlainMemberSubstringLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qzv
