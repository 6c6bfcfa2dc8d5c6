// What a person feels of drawing: a full screen of the densest test board
// at 2x next to a plain Cairo fill of the same surface (the floor of any
// frame; a frame should fit well inside 16 ms), and a 100 KB JPEG: decoded
// from bytes in memory, taken from the memory cache, and read back from the
// disk cache and decoded; and the launch's first picture decoded by the
// client's picture codec beside stb alone.
#include "platform/render/ScreenCanvas.h"
#include "bench/support/SideBySide.h"
#include "generated/BuildPaths.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/ImageFile.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/image/ImageCache.h"
#include "platform/ui/image/ImageDecoder.h"
#include "platform/ui/window/Screen.h"
#include "tests/support/TestApp.h"
#include "tests/support/render/FakeWebServer.h"
#include "tests/support/render/SamplePictures.h"
#include "tests/support/ui/ScreenHarness.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <stb_image.h>

namespace qzv {
namespace {

class ProbeBoard : public Board {
 public:
  ProbeBoard(Application& app, std::string className) : Board(app) { declareClass(std::move(className)); }
};

void drawDensestBoard(benchmark::State& state) {
  test::ScreenHarness screen({std::filesystem::path(QZV_SOURCE_DIR) / "tests/platform/render/templates"});
  screen.open<ProbeBoard>("RenderListProbe_iPhone");
  screen.advance(1);
  ViewRenderer renderer(screen.app());
  ScreenCanvas canvas(screen.app().shared<Screen>().size());
  screen.window().layoutIfNeeded();
  for (auto _ : state) {
    canvas.draw(renderer, screen.window().rootView());
    benchmark::DoNotOptimize(canvas.data());
  }
}
BENCHMARK(drawDensestBoard)->Unit(benchmark::kMillisecond);

void cairoFillOfTheSameSurface(benchmark::State& state) {
  ScreenCanvas canvas(Size{Screen::width, Screen::tallHeight});
  for (auto _ : state) {
    cairo_t* cairo = cairo_create(canvas.surface());
    cairo_set_source_rgb(cairo, 0.95, 0.95, 0.95);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    cairo_surface_flush(canvas.surface());
    benchmark::DoNotOptimize(canvas.data());
  }
}
BENCHMARK(cairoFillOfTheSameSurface)->Unit(benchmark::kMillisecond);

// A JPEG of about 100 KB.
const std::string& jpeg() {
  static const std::string bytes = test::patternJpeg(720, 540, 92);
  return bytes;
}

void decodeJpegFromMemory(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ImageDecoder::decode(jpeg()));
  state.counters["jpeg_bytes"] = static_cast<double>(jpeg().size());
}
BENCHMARK(decodeJpegFromMemory)->Unit(benchmark::kMillisecond);

// An image cache that has fetched the JPEG once; `memoryBytes` 0 keeps
// nothing in memory, so every look-up reads the disk cache and decodes.
void lookUp(benchmark::State& state, std::size_t memoryBytes) {
  test::TestApp app;
  const std::string address = "http://img.qzv.example/photo.jpg";
  auto& server = app->install<HttpTransport>(std::make_shared<test::FakeWebServer>(app.app()));
  server.answer(address, 200, jpeg());
  auto& cache = app->install<ImageCache>(std::make_shared<ImageCache>(app.app(), ImageCacheLimits{memoryBytes, 64u << 20}));
  cache.load(address, [](ImagePtr) {});
  app.runUntilIdle();
  if (!cache.cachedImage(address)) state.SkipWithError("the picture was not cached");
  for (auto _ : state) benchmark::DoNotOptimize(cache.cachedImage(address));
}

void jpegFromTheMemoryCache(benchmark::State& state) { lookUp(state, 64u << 20); }
BENCHMARK(jpegFromTheMemoryCache)->Unit(benchmark::kMicrosecond);

void jpegFromTheDiskCache(benchmark::State& state) { lookUp(state, 0); }
BENCHMARK(jpegFromTheDiskCache)->Unit(benchmark::kMillisecond);

void BM_LaunchPictureDecodeBesideStb(benchmark::State& state) {
  auto read = AtomicFile::read(std::filesystem::path(QZV_SOURCE_DIR) / "resources/images/newHome1@2x.png");
  if (!read) return state.SkipWithError("the picture cannot be read");
  const std::string& png = read.value();
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] { benchmark::DoNotOptimize(ImageFile::decodePixels(png, 4)); });
    sides.baseline([&] {
      int width = 0, height = 0, stored = 0;
      stbi_image_free(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                            &width, &height, &stored, 4));
    });
  }
  sides.report();
}
BENCHMARK(BM_LaunchPictureDecodeBesideStb)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
