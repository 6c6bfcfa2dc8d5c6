// The QR camera preview draws the picture the camera captured, covering the
// view, veils what lies outside the scan square, and stays on the picture
// with the code once the capture has stopped.
#include "platform/device/FolderQrScanner.h"
#include "platform/device/ImageFile.h"
#include "platform/device/QrCode.h"
#include "platform/render/ScreenCanvas.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/camera/QrPreviewView.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <array>

namespace qzv {
namespace {

using Rgb = std::array<int, 3>;

class QrPreviewViewTest : public ::testing::Test {
 protected:
  QrPreviewViewTest() {
    std::filesystem::create_directories(camera);
    preview->setFrame({0, 0, 100, 100});
  }

  // A picture 64 x 48 pixels, red above and green below.
  void writeRedOverGreen(const std::string& name) {
    Bitmap picture(64, 48, 3);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        std::uint8_t* p = picture.pixel(x, y);
        p[0] = y < 24 ? 255 : 0;
        p[1] = y < 24 ? 0 : 255;
      }
    ASSERT_TRUE(ImageFile::writePng(camera / name, picture));
  }

  // The colour drawn at a point of the preview.
  Rgb drawnAt(double x, double y) {
    canvas.draw(renderer, *preview);
    std::uint32_t pixel = canvas.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    return {int(pixel >> 16 & 0xff), int(pixel >> 8 & 0xff), int(pixel & 0xff)};
  }

  test::TestApp app;
  std::filesystem::path camera = app.dataDir() / "Camera";
  FolderQrScanner& scanner = app->install<QrScanner>(std::make_shared<FolderQrScanner>(app.app(), camera));
  std::shared_ptr<QrPreviewView> preview = View::make<QrPreviewView>(app.app());
  ViewRenderer renderer{app.app()};
  ScreenCanvas canvas{Size{100, 100}};
};

TEST_F(QrPreviewViewTest, ShowsTheCapturedPictureCoveringTheView) {
  writeRedOverGreen("a.png");
  ASSERT_TRUE(scanner.start({}));
  preview->start();
  Rgb dark = drawnAt(50, 25);
  EXPECT_LT(dark[0], 60) << "a dark surface until the camera has a picture";
  EXPECT_LT(dark[1], 60);

  app.runUntilIdle();  // the capture reads the picture
  app.advance(QrPreviewView::refreshSeconds);
  EXPECT_EQ(preview->shownFrame(), camera / "a.png");
  EXPECT_EQ(drawnAt(50, 25), (Rgb{255, 0, 0}));
  EXPECT_EQ(drawnAt(50, 75), (Rgb{0, 255, 0}));
  // A wide picture in a square view: covered top to bottom, its sides cut.
  EXPECT_EQ(drawnAt(50, 2), (Rgb{255, 0, 0}));
  EXPECT_EQ(drawnAt(50, 98), (Rgb{0, 255, 0}));
}

TEST_F(QrPreviewViewTest, OutsideTheScanSquareThePictureIsVeiled) {
  writeRedOverGreen("a.png");
  scanner.start({});
  preview->start();
  app.runUntilIdle();
  preview->setScanSquare(Rect{20, 10, 60, 60});
  app.advance(QrPreviewView::refreshSeconds);
  EXPECT_EQ(drawnAt(50, 20), (Rgb{255, 0, 0}));
  Rgb veiled = drawnAt(10, 20);
  EXPECT_GT(veiled[0], 40) << "the picture still shows through";
  EXPECT_LT(veiled[0], 160);
  Rgb below = drawnAt(50, 90);
  EXPECT_LT(below[1], 160);
  preview->setScanSquare(std::nullopt);
  EXPECT_EQ(drawnAt(10, 20), (Rgb{255, 0, 0}));
}

TEST_F(QrPreviewViewTest, AStoppedPreviewStaysOnThePictureWithTheCode) {
  writeRedOverGreen("a-blank.png");
  ASSERT_TRUE(ImageFile::writePng(camera / "b-card.png", QrCode::encode("qzv900").value().render(4, 4)));
  std::string found;
  scanner.start({[&](const std::string& text) { found = text; }, nullptr});
  preview->start();
  app.runUntilIdle();
  ASSERT_EQ(found, "qzv900");
  preview->stop();  // at once, as the scanner screen does on the code
  EXPECT_FALSE(preview->isRunning());
  EXPECT_EQ(preview->shownFrame(), camera / "b-card.png");

  scanner.start({});  // a new capture has no picture yet; the stopped preview keeps its own
  app.advance(1);
  EXPECT_EQ(preview->shownFrame(), camera / "b-card.png");
}

}  // namespace
}  // namespace qzv
