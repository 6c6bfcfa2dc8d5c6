// A list of 10,000 items in two columns: the full layout of a reload beside a
// plain loop that places the same item sizes into the shorter of two columns
// (the floor the list's own work stands on), in the same run; and one scroll
// step.
#include "bench/support/SideBySide.h"
#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace qzv {
namespace {

constexpr std::size_t kItems = 10'000;

// A row built in code, as light as a real one with a label and a picture.
class BenchCell : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "BenchCell";
  explicit BenchCell(Application& app) : TemplateCell(app) {
    declareClass(declaredClass);
    setTemplateOptional();
  }
};

Size sizeOf(std::size_t i) { return {160, 80 + static_cast<double>(i % 5) * 20}; }

struct ListFixture {
  ListFixture() : list(View::make<ListView>(app.app())) {
    app->shared<CellClasses>().add<BenchCell>();
    list->setFrame({0, 0, 320, 568});
    list->setLineCount(2);
    list->whileReloading([](ListView& l) {
      l.setTotal(kItems);
      for (std::size_t i = 0; i < kItems; ++i) l.setItem(i, {"BenchCell", nullptr, sizeOf(i), ListRule::shortestLine, {}});
    });
  }
  test::TestApp app;
  std::shared_ptr<ListView> list;
};

// The plain loop the list's own layout stands on: each item into the
// shorter of two columns.
void placeInTwoColumns(std::vector<Rect>& frames) {
  std::array<Points, 2> ends{0, 0};
  for (std::size_t i = 0; i < kItems; ++i) {
    Size size = sizeOf(i);
    std::size_t column = ends[1] < ends[0] ? 1 : 0;
    frames[i] = {static_cast<Points>(column) * 160, ends[column], size.width, size.height};
    ends[column] += size.height;
  }
  benchmark::DoNotOptimize(frames.data());
}

void BM_ListLayoutBesidePlainLoop(benchmark::State& state) {
  ListFixture fixture;
  std::vector<Rect> frames(kItems);
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] {
      fixture.list->reloadData();
      benchmark::DoNotOptimize(fixture.list->contentSize());
    });
    sides.baseline([&] { placeInTwoColumns(frames); });
  }
  sides.report();
}
BENCHMARK(BM_ListLayoutBesidePlainLoop)->Unit(benchmark::kMillisecond);

void BM_ListScrollStep(benchmark::State& state) {
  ListFixture fixture;
  fixture.list->reloadData();
  Points maximum = fixture.list->maximumOffset().y;
  Points y = 0;
  for (auto _ : state) {
    y += 100;
    if (y > maximum) y = 0;
    fixture.list->setContentOffset({0, y});
    benchmark::DoNotOptimize(fixture.list->visibleCells().size());
  }
}
BENCHMARK(BM_ListScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qzv
