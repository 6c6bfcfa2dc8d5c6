/*
 * Runs writeBundlePixels() over temporary folders and checks which pixel files it writes, which it
 * removes and how it reports failure. The first test also maps a written file and compares its
 * pixels with a direct decode of the same picture. The outcome comes back in BundlePixelsResult:
 * error is empty on success, and written lists the file names.
 */
#include "tools/bundle-pixels/BundlePixels.h"

#include "platform/ui/image/ImageDecoder.h"
#include "platform/ui/image/PixelFile.h"
#include "tests/support/TestApp.h"
#include "tests/support/render/SamplePictures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv {
namespace {

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(BundlePixelsTest, OnlyTheLargePicturesGetPixelFilesAndLeftOversGo) {
  test::TempDir pictures, out;
  const std::string large = test::patternPng(640, 480);  // 1.2 MB of pixels
  writeFile(pictures.path() / "large@2x.png", large);
  writeFile(pictures.path() / "small.png", test::solidPng(20, 20, test::Rgba{}));
  writeFile(pictures.path() / "broken.png", "no picture");
  writeFile(pictures.path() / "notes.txt", "not a picture");
  // One left-over has no picture any more; the other has one that is too small to get a pixel
  // file.
  for (const char* left : {"gone.png.pixels", "small.png.pixels"}) writeFile(out.path() / left, "old");
  writeFile(out.path() / "made", "");

  const BundlePixelsResult result = writeBundlePixels(pictures.path(), out.path());
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.written, std::vector<std::string>{"large@2x.png.pixels"});
  EXPECT_FALSE(std::filesystem::exists(out.path() / "gone.png.pixels"));
  EXPECT_FALSE(std::filesystem::exists(out.path() / "small.png.pixels"));
  EXPECT_TRUE(std::filesystem::exists(out.path() / "made"));

  // Both readers get the same picture bytes and the scale 2 that matches the @2x name.
  ImagePtr mapped = PixelFile::map(out.path() / "large@2x.png.pixels", large, 2);
  ImagePtr decoded = ImageDecoder::decode(large, 2);
  ASSERT_TRUE(mapped);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(mapped->size(), decoded->size());
  // Every seventh row is compared in full.
  for (int y = 0; y < decoded->pixelHeight(); y += 7)
    for (int x = 0; x < decoded->pixelWidth(); ++x) ASSERT_EQ(mapped->pixel(x, y), decoded->pixel(x, y));
}

TEST(BundlePixelsTest, AFolderThatCannotBeReadOrWrittenIsAnError) {
  test::TempDir pictures, out;
  EXPECT_NE(writeBundlePixels(pictures.path() / "missing", out.path()).error, "");
  writeFile(pictures.path() / "large.png", test::patternPng(640, 480));
  // A plain file stands where the output folder should be.
  writeFile(out.path() / "file", "");
  const BundlePixelsResult result = writeBundlePixels(pictures.path(), out.path() / "file");
  EXPECT_NE(result.error, "");
  EXPECT_TRUE(result.written.empty());
}

}  // namespace
}  // namespace qzv
