// Nine 12-megapixel library photos of a claim statement encoded for the
// upload (JPEG at quality 0.2, in Base64) the way the composers do it: one
// job on the background queue while the main loop keeps turning, beside
// encoding them one after another in a bare loop on this thread. The
// counter "longest_turn_ms" is the longest the main loop went without a
// turn while the photos were encoded off it; in the bare loop the main
// thread is held for the whole encoding.
#include "bench/support/SideBySide.h"
#include "common/ComposerPhotoStrip.h"
#include "common/PhotoPick.h"
#include "platform/core/Application.h"
#include "platform/core/BackgroundQueue.h"
#include "platform/core/MainLoop.h"
#include "platform/device/Bitmap.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace qzv {
namespace {

constexpr int kPhotos = 9;

// A 4000 x 3000 photo with smooth gradients and some fine detail, so that
// the encoder has real work.
std::shared_ptr<const Bitmap> photo(int seed) {
  auto picture = std::make_shared<Bitmap>(4000, 3000, 3);
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x) {
      std::uint8_t* p = picture->pixel(x, y);
      p[0] = static_cast<std::uint8_t>((x / 16 + seed * 37) & 0xff);
      p[1] = static_cast<std::uint8_t>((y / 12 + ((x ^ y) & 7)) & 0xff);
      p[2] = static_cast<std::uint8_t>(((x + y) / 28 + seed * 11) & 0xff);
    }
  return picture;
}

void BM_NineLibraryPhotosEncodedOffTheMainLoop(benchmark::State& state) {
  test::TestApp app;
  std::vector<std::shared_ptr<const Bitmap>> pictures;
  for (int i = 0; i < kPhotos; ++i) pictures.push_back(photo(i));
  using Clock = std::chrono::steady_clock;
  Clock::duration longestTurn{};
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] {
      bool done = false;
      app->shared<BackgroundQueue>().async(
          [&pictures] {
            std::vector<std::string> uploads;
            for (const auto& picture : pictures)
              uploads.push_back(jpegBase64(*picture, ComposerPhotoStrip::jpegQuality).value_or(""));
            return uploads;
          },
          [&done](std::vector<std::string> uploads) {
            benchmark::DoNotOptimize(uploads.data());
            done = true;
          });
      auto last = Clock::now();
      while (!done) {
        app->loop().post([] {});
        app->loop().runUntilIdle();
        const auto now = Clock::now();
        longestTurn = std::max(longestTurn, now - last);
        last = now;
      }
    });
    sides.baseline([&] {
      for (const auto& picture : pictures)
        benchmark::DoNotOptimize(jpegBase64(*picture, ComposerPhotoStrip::jpegQuality));
    });
  }
  sides.report();
  state.counters["longest_turn_ms"] = std::chrono::duration<double, std::milli>(longestTurn).count();
  state.SetItemsProcessed(state.iterations() * kPhotos);
}
BENCHMARK(BM_NineLibraryPhotosEncodedOffTheMainLoop)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace qzv
