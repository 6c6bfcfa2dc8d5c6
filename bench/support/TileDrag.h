// One update of a drag in a photo swap grid, timed: the grid cell of
// `cellClass` is laid out over `photos` at 320 points wide and `height`
// high, its second tile follows a finger moving a point at a time (coming to
// the front of its grid), and the grid lays out again. Skips with an error
// when the grid shows no second tile. Header-only, for the benchmarks.
#pragma once

#include "common/PhotoSwapTile.h"
#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qzv::bench {

inline void timeTileDrags(benchmark::State& state, test::TestApp& app, const std::string& cellClass, const Json& photos,
                          Points height) {
  auto grid = app->shared<CellClasses>().make(cellClass);
  grid->setFrame({0, 0, 320, height});
  grid->setData(photos);
  grid->layoutIfNeeded();
  app.advance(1);
  grid->layoutIfNeeded();
  auto* tiles = dynamic_cast<ListView*>(grid->query("#photoEditLibrary").view());
  auto* tile = tiles ? dynamic_cast<PhotoSwapTile*>(tiles->cellAt(1)) : nullptr;
  if (!tile) {
    state.SkipWithError("no tile in the grid");
    return;
  }
  double step = 0;
  for (auto _ : state) {
    step = step > 100 ? 0 : step + 1;
    tile->dragged({step, step / 2}, false);
    grid->layoutIfNeeded();
    benchmark::DoNotOptimize(tile->center());
  }
}

}  // namespace qzv::bench
