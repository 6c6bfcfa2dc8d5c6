// A photo of 12 megapixels picked on the product editor while publishing:
// made ready as the seller waits (the upload form, a JPEG at 0.6 in Base64),
// beside a bare JPEG encode of the same pixels, the floor of that wait.
#include "bench/support/SideBySide.h"
#include "market/WearsPhotoList.h"
#include "platform/core/BackgroundQueue.h"
#include "platform/device/ImageFile.h"
#include "platform/ui/image/PictureCopies.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace qzv {
namespace {

// A 4000 x 3000 picture with gradients and a little texture, so that the
// codecs see something like a photo rather than a flat field.
Bitmap photo() {
  constexpr int width = 4000, height = 3000;
  Bitmap picture(width, height, 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = picture.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 255 / width);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 64 + 96);
      p[3] = 255;
    }
  return picture;
}

const Bitmap& picked() {
  static const Bitmap picture = photo();
  return picture;
}

// Each iteration makes the photo ready as the editor does (the member waits
// for the upload form; the PNG copy is handed to the background queue, which
// is drained outside the timing) beside one bare encode of the same pixels.
void BM_MadeReadyToPublish(benchmark::State& state) {
  test::TestApp app;
  const auto file = app->cachesDir() / "wearsEditor" / "wearsTopPhoto1.png";
  bench::SideBySide sides(state);
  for (auto _ : state) {
    Bitmap picture = picked();  // the picker hands its picture over
    sides.ours([&] {
      auto image64 = WearsPhotoList::prepare(std::move(picture), file, app->shared<PictureCopies>());
      if (!image64) state.SkipWithError("the photo was not made ready");
      benchmark::DoNotOptimize(image64);
    });
    app->shared<BackgroundQueue>().drain();
    app->loop().runUntilIdle();
    sides.baseline([&] {
      auto jpeg = ImageFile::encodeJpeg(picked(), WearsPhotoList::jpegQuality);
      if (!jpeg) state.SkipWithError("the photo was not encoded");
      benchmark::DoNotOptimize(jpeg);
    });
  }
  sides.report();
}
BENCHMARK(BM_MadeReadyToPublish)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
