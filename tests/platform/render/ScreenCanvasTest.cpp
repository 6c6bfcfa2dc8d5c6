// A screenshot file holds exactly the pixels drawn, as an 8-bit RGB PNG; a
// file that cannot be written is reported and not left behind.
#include "platform/render/ScreenCanvas.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/image/ImageDecoder.h"
#include "platform/ui/view/View.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <string>

namespace qzv {
namespace {

using test::bigEndianAt;
using test::fileBytes;

TEST(ScreenCanvasTest, TheWrittenPngHoldsEveryDrawnPixelInItsChannels) {
  test::TestApp app;
  test::TempDir shots;
  ViewRenderer renderer{app.app()};
  // An odd width: rows of 3-byte pixels are not cairo's 4-byte stride.
  ScreenCanvas canvas{Size{21, 13}};
  auto root = View::make<View>();
  root->setFrame({0, 0, 21, 13});
  // Each channel apart and a colour with all three, so that a swapped or
  // shifted channel shows.
  const struct {
    Rect frame;
    Color color;
  } boxes[] = {
      {{0, 0, 7, 13}, Color::rgb(250, 10, 20)},
      {{7, 0, 7, 13}, Color::rgb(5, 240, 30)},
      {{14, 0, 7, 6.5}, Color::rgb(12, 34, 230)},
      {{14, 6.5, 7, 6.5}, Color::rgb(18, 52, 86)},
  };
  for (const auto& box : boxes) {
    auto view = View::make<View>();
    view->setFrame(box.frame);
    view->setBackgroundColor(box.color);
    root->addSubview(view);
  }
  canvas.draw(renderer, *root);
  const std::filesystem::path file = shots.path() / "shot.png";
  ASSERT_TRUE(canvas.writePng(file));

  const std::string bytes = fileBytes(file);
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(bigEndianAt(bytes, 16), 42u);  // width, from the header chunk
  EXPECT_EQ(bigEndianAt(bytes, 20), 26u);  // height
  EXPECT_EQ(bytes[24], 8);                 // bits per channel
  EXPECT_EQ(bytes[25], 2);                 // RGB, no alpha
  ImagePtr read = ImageDecoder::decodeFile(file);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->pixelWidth(), canvas.pixelWidth());
  ASSERT_EQ(read->pixelHeight(), canvas.pixelHeight());
  int differing = 0;
  for (int y = 0; y < canvas.pixelHeight(); ++y)
    for (int x = 0; x < canvas.pixelWidth(); ++x)
      if (read->pixel(x, y) != canvas.pixel(x, y) && differing++ == 0)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << read->pixel(x, y) << ", drawn "
                      << canvas.pixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(canvas.pixel(2, 2), 0xfffa0a14u) << "the drawing itself";
}

TEST(ScreenCanvasTest, AFileThatCannotBeMadeIsReportedAndNothingIsLeft) {
  test::TempDir shots;
  ScreenCanvas canvas{Size{4, 4}};
  EXPECT_FALSE(canvas.writePng(shots.path() / "no-such-folder" / "shot.png"));
  EXPECT_TRUE(std::filesystem::is_empty(shots.path()));
}

}  // namespace
}  // namespace qzv
