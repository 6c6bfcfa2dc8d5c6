// The contact list of 5,000 instant-messaging buddies, Chinese and Latin
// names mixed: rebuilding its sections (pinyin of each name, filing, sort
// within the sections) beside a plain sort of the same names, the floor
// that rebuilding stands on; and one live-search keystroke over them (the
// filter of one search) beside a plain substring loop.
#include "imadmin/ContactsViewController.h"
#include "imadmin/RealtimeSearchUtil.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qzv {
namespace {

constexpr int kBuddies = 5'000;

std::vector<ImBuddy> buddies() {
  static const char* const given[] = {"张", "王", "李", "赵", "刘", "陈", "alice", "bob", "carol", "dave"};
  static const char* const family[] = {"伟", "芳", "娜", "敏", "静", "_x", "smith", "lee", "国强", "2046"};
  std::vector<ImBuddy> list;
  list.reserve(kBuddies);
  for (int i = 0; i < kBuddies; ++i)
    list.push_back(ImBuddy{ImUserName(std::string(given[i % 10]) + family[(i / 10) % 10] + std::to_string(i)),
                           ImFollowState::linked, false});
  return list;
}

void BM_RebuildContactSections(benchmark::State& state) {
  const std::vector<ImBuddy> list = buddies();
  for (auto _ : state) benchmark::DoNotOptimize(ContactsViewController::sortDataArray(list));
  state.SetItemsProcessed(state.iterations() * kBuddies);
}
BENCHMARK(BM_RebuildContactSections)->Unit(benchmark::kMillisecond);

void BM_PlainSortOfTheNames(benchmark::State& state) {
  const std::vector<ImBuddy> list = buddies();
  for (auto _ : state) {
    std::vector<std::string> names;
    names.reserve(list.size());
    for (const ImBuddy& b : list) names.push_back(b.username.text());
    std::sort(names.begin(), names.end());
    benchmark::DoNotOptimize(names);
  }
  state.SetItemsProcessed(state.iterations() * kBuddies);
}
BENCHMARK(BM_PlainSortOfTheNames)->Unit(benchmark::kMillisecond);

RealtimeSearchUtil::Items items() {
  const std::vector<ImBuddy> list = buddies();
  return RealtimeSearchUtil::Items(list.begin(), list.end());
}

RealtimeSearchUtil::Selector byName() {
  return [](const std::any& item) -> std::optional<std::string> {
    if (const auto* buddy = std::any_cast<ImBuddy>(&item)) return buddy->username.text();
    return std::nullopt;
  };
}

void BM_LiveSearchKeystroke(benchmark::State& state) {
  const RealtimeSearchUtil::Items source = items();
  const RealtimeSearchUtil::Selector selector = byName();
  for (auto _ : state) benchmark::DoNotOptimize(RealtimeSearchUtil::filter(source, "Li", selector));
  state.SetItemsProcessed(state.iterations() * kBuddies);
}
BENCHMARK(BM_LiveSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_PlainContactSubstringLoop(benchmark::State& state) {
  const std::vector<ImBuddy> list = buddies();
  for (auto _ : state) {
    std::vector<const ImBuddy*> found;
    for (const ImBuddy& b : list)
      if (b.username.text().find("li") != std::string::npos) found.push_back(&b);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kBuddies);
}
BENCHMARK(BM_PlainContactSubstringLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
