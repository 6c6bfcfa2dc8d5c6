/*
 * Takes text through the whole QR path: encoded to modules, rendered to a Bitmap, written as a PNG
 * and read back. Other tests pin the pixel layout of a rendering, reading from a partly
 * transparent picture, and the answers to input that holds no code or cannot become one. The
 * scanner tests use the same encoder and PNG writer to fill a folder that plays the camera. There,
 * start only begins a capture, and the pictures are gone through as the app's loop runs.
 */
#include "platform/device/FolderQrScanner.h"
#include "platform/device/ImageFile.h"
#include "platform/device/QrCode.h"
#include "platform/device/QrCodeReader.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv {
namespace {

TEST(QrCodeTest, GeneratedCodesReadBackToTheirTextThroughAPngFile) {
  test::TempDir dir;
  // Short ASCII, multi-byte UTF-8 and a long address give codes of different content and size;
  // each text must come back unchanged.
  for (std::string text : {std::string("qzv10086"), std::string("拾青禾 会员 qzv42"),
                           "http://127.0.0.1:8080/index.html?uid=" + std::string(120, '7')}) {
    auto code = QrCode::encode(text);
    ASSERT_TRUE(code) << code.error();
    auto file = dir.path() / "code.png";
    // Every round writes to the same name, so the new picture has to replace the last one or the
    // reader would return the previous text.
    ASSERT_TRUE(ImageFile::writePng(file, code.value().render(4, 4)));
    auto read = QrCodeReader::readFile(file);
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read.value().size(), 1u) << text;
    EXPECT_EQ(read.value()[0], text);
  }
}

TEST(QrCodeTest, RenderingIsOneSharpBlockPerModule) {
  auto code = QrCode::encode("qzv7").value();
  Bitmap once = code.render(1);
  Bitmap scaled = code.render(3, 2);
  ASSERT_EQ(once.width(), code.width());
  // The margin is counted in modules and lies on both sides: scale 3 and margin 2 give (width + 2
  // + 2) * 3 pixels. Without a second argument there is no margin.
  ASSERT_EQ(scaled.width(), (code.width() + 4) * 3);
  for (int y = 0; y < code.width(); ++y)
    for (int x = 0; x < code.width(); ++x) {
      std::uint8_t expected = code.isDark(x, y) ? 0 : 255;
      ASSERT_EQ(*once.pixel(x, y), expected);
      for (int d = 0; d < 3; ++d) {
        // Module (x, y) starts at pixel ((x + 2) * 3, (y + 2) * 3). As d goes from 0 to 2 the
        // samples are (0, 2), (1, 1) and (2, 0) within the block, so each of its rows and columns
        // is touched once and a blurred edge would show.
        ASSERT_EQ(*scaled.pixel((x + 2) * 3 + d, (y + 2) * 3 + 2 - d), expected);
      }
    }
  EXPECT_EQ(*scaled.pixel(0, 0), 255);  // the quiet zone is light
}

TEST(QrCodeTest, ACodeWithTransparentLightModulesStillReads) {
  // Recoloured as the member card does it: dark modules coloured, light ones transparent.
  auto code = QrCode::encode("qzv5566").value();
  Bitmap grey = code.render(6, 4);
  Bitmap card(grey.width(), grey.height(), 4);
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) {
      std::uint8_t* p = card.pixel(x, y);
      // Light pixels are never painted white, so the reader has to take transparency as light and
      // cannot go by their colour bytes.
      if (*grey.pixel(x, y) == 0) p[0] = 60, p[1] = 74, p[2] = 89, p[3] = 255;
    }
  EXPECT_EQ(QrCodeReader::read(card), std::vector<std::string>{"qzv5566"});
}

TEST(QrCodeTest, PicturesWithoutACodeAndBadInputsGiveNothingOrAnError) {
  test::TempDir dir;
  // A blank picture is no error: the result is simply an empty list.
  EXPECT_TRUE(QrCodeReader::read(Bitmap(64, 64, 1, std::vector<std::uint8_t>(64 * 64, 255))).empty());
  EXPECT_FALSE(QrCode::encode(""));
  // The largest QR code holds 7089 characters, and only if they are digits, so 8000 letters must
  // be refused rather than cut short.
  EXPECT_FALSE(QrCode::encode(std::string(8000, 'x')));
  auto missing = QrCodeReader::readFile(dir.path() / "none.png");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("none.png"), std::string::npos);
}

// The camera folder is not created here because its absence is one of the cases. `app` must stay
// declared before `camera`, whose initialiser reads it.
class FolderQrScannerTest : public ::testing::Test {
 protected:
  test::TestApp app;
  std::filesystem::path camera = app.dataDir() / "Camera";
};

TEST_F(FolderQrScannerTest, ReportsTheFirstCodeTheCameraSeesOnce) {
  std::filesystem::create_directories(camera);
  // The name prefixes set the order the test relies on: the blank picture is passed over, b-card
  // gives the result and c-other must not be reported.
  ImageFile::writePng(camera / "a-blank.png", Bitmap(40, 40, 1, std::vector<std::uint8_t>(1600, 255)));
  ImageFile::writePng(camera / "b-card.png", QrCode::encode("qzv900").value().render(4, 4));
  ImageFile::writePng(camera / "c-other.png", QrCode::encode("qzv901").value().render(4, 4));
  FolderQrScanner scanner(app.app(), camera);
  std::vector<std::string> found;
  ASSERT_TRUE(scanner.start({[&](const std::string& text) { found.push_back(text); }, nullptr}));
  app.runUntilIdle();
  EXPECT_EQ(found, std::vector<std::string>{"qzv900"});
  // The first code ends the capture without a call to stop.
  EXPECT_FALSE(scanner.isRunning());
  EXPECT_EQ(scanner.currentFrame(), camera / "b-card.png") << "the preview stays on the picture with the code";
}

TEST_F(FolderQrScannerTest, WithoutACodeTheCameraStaysOnItsLastReadablePicture) {
  std::filesystem::create_directories(camera);
  ImageFile::writePng(camera / "a-blank.png", Bitmap(40, 40, 1, std::vector<std::uint8_t>(1600, 255)));
  // This one cannot be decoded, so it never becomes the current frame although it sorts after the
  // blank picture.
  std::ofstream(camera / "b-broken.png") << "not a picture";
  FolderQrScanner scanner(app.app(), camera);
  ASSERT_TRUE(scanner.start({}));
  EXPECT_TRUE(scanner.currentFrame().empty()) << "nothing captured yet";
  app.runUntilIdle();
  // Running out of pictures does not end the capture; the scanner goes on waiting for a code.
  EXPECT_TRUE(scanner.isRunning());
  EXPECT_EQ(scanner.currentFrame(), camera / "a-blank.png");
  // Starting again while running is accepted, and it clears the frame before the loop has had a
  // turn.
  ASSERT_TRUE(scanner.start({}));
  EXPECT_TRUE(scanner.currentFrame().empty()) << "a new capture starts without the old picture";
}

TEST_F(FolderQrScannerTest, NoCameraFolderFailsAndAStoppedCaptureReportsNothing) {
  FolderQrScanner scanner(app.app(), camera);
  std::string error;
  EXPECT_FALSE(scanner.isCameraAvailable());
  // The reason arrives within start itself: `error` is checked without running the loop.
  EXPECT_FALSE(scanner.start({nullptr, [&](const std::string& why) { error = why; }}));
  EXPECT_NE(error.find("no camera"), std::string::npos);

  std::filesystem::create_directories(camera);
  ImageFile::writePng(camera / "card.png", QrCode::encode("qzv1").value().render(4, 4));
  bool reported = false;
  ASSERT_TRUE(scanner.start({[&](const std::string&) { reported = true; }, nullptr}));
  // Stopped before the loop has run, so whatever start set going must not report the readable card
  // afterwards.
  scanner.stop();
  app.runUntilIdle();
  EXPECT_FALSE(reported);
}

}  // namespace
}  // namespace qzv
