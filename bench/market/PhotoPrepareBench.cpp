// A photo of 12 megapixels picked on the product editor while publishing:
// made ready as the seller waits under the loading tip (the upload form, a
// JPEG at 0.6 in Base64, and the PNG copy the photo row shows), beside a
// bare JPEG encode of the same pixels, the floor of that wait.
#include "market/WearsPhotoList.h"
#include "platform/device/ImageFile.h"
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

void BM_MadeReadyToPublish(benchmark::State& state) {
  test::TestApp app;
  const auto file = app->cachesDir() / "wearsEditor" / "wearsTopPhoto1.png";
  for (auto _ : state) {
    auto image64 = WearsPhotoList::prepare(picked(), file);
    if (!image64) state.SkipWithError("the photo was not made ready");
    benchmark::DoNotOptimize(image64);
  }
}
BENCHMARK(BM_MadeReadyToPublish)->Unit(benchmark::kMillisecond);

void BM_BareJpegEncode(benchmark::State& state) {
  for (auto _ : state) {
    auto jpeg = ImageFile::encodeJpeg(picked(), WearsPhotoList::jpegQuality);
    if (!jpeg) state.SkipWithError("the photo was not encoded");
    benchmark::DoNotOptimize(jpeg);
  }
}
BENCHMARK(BM_BareJpegEncode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
