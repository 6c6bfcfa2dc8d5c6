// The group screens at size: 2,000 public groups from the client's answer
// to a laid-out table (the list replaced, the visible rows bound and laid
// out) and one live-search keystroke over their subjects, beside a plain
// loop over the same names; and the detail grid of a group of 500
// occupants rebuilt from its fetch.
#include "imadmin/ChatGroupDetailViewController.h"
#include "imadmin/PublicGroupListViewController.h"
#include "imadmin/RealtimeSearchUtil.h"
#include "platform/im/ImClient.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/ui/ScreenHarness.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace qzv {
namespace {

// The fixture, the search source and the plain loop share this count, so their items-per-second
// figures are all per group over equal input.
constexpr int kPublicGroups = 2'000;
constexpr int kOccupants = 500;

// The topic repeats every 8 indexes and the index ends the name, so each subject is distinct: 2
// gives "摄影交流群2", 10 gives "摄影交流群10". Of 2,000 subjects, 250 contain "摄影".
std::string subject(int i) {
  static const char* const topics[] = {"跑步", "读书", "摄影", "围棋", "travel", "coding", "电影", "音乐"};
  return std::string(topics[i % 8]) + "交流群" + std::to_string(i);
}

// The scripted client is installed and filled before a benchmark opens its screen. The pointer
// `im` owns nothing and relies on the application to keep the installed client alive.
struct Screens {
  Screens() {
    auto client = std::make_shared<test::ScriptedImClient>(screen.app());
    im = client.get();
    screen.app().install<ImClient>(client);
    im->setSignedIn(ImUserName("me"));
    for (int i = 0; i < kPublicGroups; ++i) {
      ImGroup group;
      group.groupId = ImGroupId("p" + std::to_string(i));
      group.subject = subject(i);
      group.isPublic = true;
      group.style = ImGroupStyle::publicOpenJoin;
      group.owner = ImUserName("owner");
      group.occupants = {group.owner};
      im->addGroup(group, false);
    }
    ImGroup big;
    big.groupId = ImGroupId("big");
    big.owner = ImUserName("me");
    big.maxUsers = 2000;
    // Index 0 is the owner "me" and the others run from "m1" to "m499", so the 500 occupants
    // include the owner and stay below the limit of 2,000.
    for (int i = 0; i < kOccupants; ++i) big.occupants.push_back(ImUserName(i == 0 ? "me" : "m" + std::to_string(i)));
    im->addGroup(big, true);
  }
  // Layout comes last, so that it takes in what the advanced clock and the drained loop have
  // changed.
  void settle() {
    screen.advance(0.5);
    screen.runUntilIdle();
    screen.window().layoutIfNeeded();
  }
  test::ScreenHarness screen;
  test::ScriptedImClient* im = nullptr;
};

void BM_PublicGroupsFromTheAnswerToLaidOutRows(benchmark::State& state) {
  Screens screens;
  auto list = std::make_shared<PublicGroupListViewController>(screens.screen.app());
  screens.screen.open(list);
  // Settling here keeps the first opening of the screen out of the timing; the loop measures
  // reloads of a list already on screen.
  screens.settle();
  for (auto _ : state) {
    list->reloadDataSource();
    screens.settle();
    benchmark::DoNotOptimize(list->dataSource().size());
  }
  state.SetItemsProcessed(state.iterations() * kPublicGroups);
}
BENCHMARK(BM_PublicGroupsFromTheAnswerToLaidOutRows)->Unit(benchmark::kMillisecond);

// Only the id and subject are filled in, as the selector reads nothing but the subject.
RealtimeSearchUtil::Items groupItems() {
  RealtimeSearchUtil::Items items;
  for (int i = 0; i < kPublicGroups; ++i) {
    ImGroup group;
    group.groupId = ImGroupId("p" + std::to_string(i));
    group.subject = subject(i);
    items.push_back(group);
  }
  return items;
}

void BM_PublicGroupSearchKeystroke(benchmark::State& state) {
  const RealtimeSearchUtil::Items source = groupItems();
  const RealtimeSearchUtil::Selector bySubject = [](const std::any& item) -> std::optional<std::string> {
    // The pointer form of any_cast yields null for another type, so such an item has no text
    // instead of raising an exception.
    if (const auto* group = std::any_cast<ImGroup>(&item)) return group->subject;
    return std::nullopt;
  };
  for (auto _ : state) benchmark::DoNotOptimize(RealtimeSearchUtil::filter(source, "摄影", bySubject));
  state.SetItemsProcessed(state.iterations() * kPublicGroups);
}
BENCHMARK(BM_PublicGroupSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_PlainLoopOverTheSubjects(benchmark::State& state) {
  std::vector<std::string> subjects;
  for (int i = 0; i < kPublicGroups; ++i) subjects.push_back(subject(i));
  for (auto _ : state) {
    // The pointers stay valid because `subjects` no longer changes, and no string is copied.
    std::vector<const std::string*> found;
    for (const std::string& s : subjects)
      if (s.find("摄影") != std::string::npos) found.push_back(&s);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kPublicGroups);
}
BENCHMARK(BM_PlainLoopOverTheSubjects)->Unit(benchmark::kMillisecond);

void BM_DetailGridOf500Occupants(benchmark::State& state) {
  Screens screens;
  for (auto _ : state) {
    // Each iteration makes and opens a new controller, so its construction is timed too, while
    // filling the client is not.
    auto detail = ChatGroupDetailViewController::withGroupId(screens.screen.app(), ImGroupId("big"));
    screens.screen.open(detail);
    screens.settle();
    benchmark::DoNotOptimize(detail->dataSource().size());
  }
  state.SetItemsProcessed(state.iterations() * kOccupants);
}
BENCHMARK(BM_DetailGridOf500Occupants)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
