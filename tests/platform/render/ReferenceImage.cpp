/*
 * Compares a drawn canvas pixel by pixel with a stored PNG, forgiving small colour differences and
 * a limited number of pixels beyond them. In update mode it writes the canvas as the new reference
 * and compares nothing. When the reference cannot be read or too many pixels differ, the drawn
 * picture is saved so that the two can be looked at side by side.
 */
#include "tests/platform/render/ReferenceImage.h"

#include "generated/BuildPaths.h"
#include "platform/ui/image/ImageDecoder.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace qzv::test {
namespace {

// Points into the source tree, so an update rewrites the reference kept beside the tests.
std::filesystem::path referenceFile(const std::string& name) {
  return std::filesystem::path(QZV_SOURCE_DIR) / "tests" / "platform" / "render" / "reference" / (name + ".png");
}

// Takes one byte out of a pixel: for 0xff8040c0 a shift of 8 gives 0x40, which is 64.
int channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xff); }

}  // namespace

::testing::AssertionResult matchesReference(const ScreenCanvas& canvas, const std::string& name) {
  std::filesystem::path file = referenceFile(name);
  // Only the exact value "1" turns updating on; an unset variable or any other text leads to the
  // normal comparison.
  if (const char* update = std::getenv("QZV_UPDATE_REFERENCES"); update && std::string_view(update) == "1") {
    if (!canvas.writePng(file)) return ::testing::AssertionFailure() << "cannot write " << file;
    return ::testing::AssertionSuccess() << "rewrote " << file;
  }
  ImagePtr reference = ImageDecoder::decodeFile(file);
  std::filesystem::path actual = std::filesystem::current_path() / (name + ".actual.png");
  if (!reference) {
    canvas.writePng(actual);
    return ::testing::AssertionFailure() << "no reference " << file << "; the drawn screen is in " << actual;
  }
  // Sizes must agree before the loop, which reads both pictures at the same coordinates.
  if (reference->pixelWidth() != canvas.pixelWidth() || reference->pixelHeight() != canvas.pixelHeight())
    return ::testing::AssertionFailure() << name << ": the reference is " << reference->pixelWidth() << "x"
                                         << reference->pixelHeight() << ", the screen " << canvas.pixelWidth() << "x"
                                         << canvas.pixelHeight();
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < canvas.pixelHeight(); ++y)
    for (int x = 0; x < canvas.pixelWidth(); ++x) {
      std::uint32_t drawn = canvas.pixel(x, y), wanted = reference->pixel(x, y);
      bool differs = false;
      // Shifts 0, 8 and 16 are blue, green and red; alpha is not compared. One channel beyond the
      // tolerance is enough to count the pixel, and it counts once.
      for (int shift : {0, 8, 16})
        differs = differs || std::abs(channel(drawn, shift) - channel(wanted, shift)) > referenceChannelTolerance;
      if (!differs) continue;
      // Remembers the first differing pixel, going row by row from the top, for the failure
      // message.
      if (differing++ == 0) firstX = x, firstY = y;
    }
  // The limit grows with the picture and is rounded down: a share of 0.001 would allow 727 of the
  // 727040 pixels of a 640 x 1136 screen.
  long allowed = static_cast<long>(referenceDifferingShare * canvas.pixelWidth() * canvas.pixelHeight());
  if (differing <= allowed) return ::testing::AssertionSuccess();
  canvas.writePng(actual);
  return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ (at most " << allowed
                                       << " may), the first at pixel (" << firstX << ", " << firstY
                                       << "); the drawn screen is in " << actual;
}

}  // namespace qzv::test
