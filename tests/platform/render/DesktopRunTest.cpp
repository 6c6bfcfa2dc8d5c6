#include "platform/ui/image/ImageDecoder.h"
#include "generated/BuildPaths.h"
#include "tests/support/TestApp.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qzv {
namespace {

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// The qzv program in a real window on a virtual display, driven by a script
// as a person would: it swipes through the introduction pages, opens the
// sign-in board, types a phone number and takes a screenshot.
TEST(DesktopRunTest, AScriptedRunInAWindowTapsTypesAndTakesAScreenshot) {
  if (!test::VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
  test::VirtualDisplay display;
  std::string error;
  ASSERT_TRUE(display.start(error)) << error;
  test::TempDir folder;
  std::filesystem::path script = folder.path() / "sign-in.script";
  std::ofstream(script) << "swipe left #banner\nswipe left #banner\nswipe left #banner\n"
                           "expect-text 立即体验\n"
                           "tap #login\n"
                           "type #phoneName 13800000000\n"
                           "expect-text 13800000000\n"
                           "shot sign-in\n";
  std::filesystem::path shots = folder.path() / "shots";
  std::filesystem::path log = folder.path() / "log.txt";
  std::string command = "DISPLAY=" + display.name() + " timeout 240 " + quoted(QZV_PROGRAM) + " --data " +
                        quoted(folder.path() / "data") + " --script " + quoted(script) + " --shots " + quoted(shots) +
                        " > " + quoted(log) + " 2>&1";
  int status = std::system(command.c_str());
  std::stringstream output;
  output << std::ifstream(log).rdbuf();
  ASSERT_EQ(status, 0) << output.str();

  ImagePtr shot = ImageDecoder::decodeFile(shots / "sign-in.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->pixelWidth(), 640);
  EXPECT_EQ(shot->pixelHeight(), 1136);
  // The sign-in button is drawn in the client's purple below the fields.
  int purple = 0;
  for (int y = 680; y < 740; ++y)
    for (int x = 0; x < 640; ++x) {
      std::uint32_t p = shot->pixel(x, y);
      int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      purple += r > 150 && g < 150 && b > 180;
    }
  EXPECT_GT(purple, 200);
}

}  // namespace
}  // namespace qzv
