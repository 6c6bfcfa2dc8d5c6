/*
 * Checks that PixelFile stores the pixels of a decoded picture and gives them back only while they
 * fit the picture file they were made from. bytesOf packs an image together with its source bytes,
 * the test writes the result to a file, and map takes that file, the source bytes and a scale.
 * Anything that does not fit gives null, which leaves the caller to decode the picture itself.
 */
#include "platform/ui/image/PixelFile.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

namespace qzv {
namespace {

// Straight-alpha RGBA of `width` x `height` with translucent and clear pixels among opaque ones.
ImagePtr mixedPicture(int width, int height, double scale) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) {
    // The test for 7 comes first: pixel 5 is translucent, but pixel 35, which both numbers divide,
    // is clear.
    const auto alpha = static_cast<std::uint8_t>(i % 7 == 0 ? 0 : i % 5 == 0 ? 128 : 255);
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
                             static_cast<std::uint8_t>(255 - i), alpha});
  }
  return Image::fromRgba(rgba.data(), width, height, scale);
}

void expectSamePixels(const Image& mapped, const Image& original) {
  // A failed ASSERT leaves only this helper, not the test that called it; stopping here keeps the
  // loop from reading past a smaller picture.
  ASSERT_EQ(mapped.pixelWidth(), original.pixelWidth());
  ASSERT_EQ(mapped.pixelHeight(), original.pixelHeight());
  EXPECT_EQ(mapped.size(), original.size());
  for (int y = 0; y < original.pixelHeight(); ++y)
    for (int x = 0; x < original.pixelWidth(); ++x)
      ASSERT_EQ(mapped.pixel(x, y), original.pixel(x, y)) << x << "," << y;
}

class PixelFileTest : public ::testing::Test {
 protected:
  void writeFile(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  test::TempDir folder;
  // Built from folder, so it has to stay declared after it.
  std::filesystem::path file = folder.path() / PixelFile::nameFor("page@2x.png");
  const std::string source = "the picture file's bytes";
};

TEST_F(PixelFileTest, APictureComesBackFromItsFileWithEveryPixelAndItsScale) {
  EXPECT_EQ(PixelFile::nameFor("page@2x.png"), "page@2x.png.pixels");
  for (int width : {1, 37, 64}) {
    ImagePtr picture = mixedPicture(width, 5, 2);
    ASSERT_TRUE(picture);
    writeFile(PixelFile::bytesOf(*picture, source));
    ImagePtr mapped = PixelFile::map(file, source, 2);
    ASSERT_TRUE(mapped) << width;
    EXPECT_EQ(mapped->scale(), 2);
    EXPECT_EQ(mapped->byteSize(), picture->byteSize());
    expectSamePixels(*mapped, *picture);
  }
}

TEST_F(PixelFileTest, AFileThatIsDamagedOrMadeFromOtherBytesIsNotUsed) {
  ImagePtr picture = mixedPicture(9, 4, 1);
  ASSERT_TRUE(picture);
  const std::string sound = PixelFile::bytesOf(*picture, source);
  // Each call starts from the sound bytes again, so a case differs from a good file in one byte
  // only.
  auto changed = [&](std::size_t at, char value) {
    std::string bytes = sound;
    bytes[at] = value;
    return bytes;
  };
  std::string otherSource = source;
  otherSource[3] = 'X';
  struct Case {
    const char* name;
    std::string bytes;
    std::string source;
  };
  // The picture is 9 x 4, so 10 and 5 claim a column or a row too many, and 40 is not the 36 bytes
  // that nine pixels of 4 bytes take.
  const Case cases[] = {
      {"made from a picture file changed since", sound, otherSource},
      {"made from a picture file grown since", sound, source + "!"},
      {"cut by one byte", sound.substr(0, sound.size() - 1), source},
      {"one byte too long", sound + "x", source},
      {"another kind of file", changed(0, 'P'), source},
      {"claims a wider picture", changed(8, 10), source},
      {"claims a taller picture", changed(12, 5), source},
      {"rows of another stride", changed(16, 40), source},
      {"only the header", sound.substr(0, 64), source},
      {"shorter than a header", sound.substr(0, 20), source},
      {"empty", "", source},
  };
  for (const Case& c : cases) {
    writeFile(c.bytes);
    EXPECT_EQ(PixelFile::map(file, c.source, 1), nullptr) << c.name;
  }
  std::filesystem::remove(file);
  EXPECT_EQ(PixelFile::map(file, source, 1), nullptr) << "missing";
  // A folder exists at the path but has no bytes to map, so it must give null just as a missing
  // file does.
  std::filesystem::create_directory(file);
  EXPECT_EQ(PixelFile::map(file, source, 1), nullptr) << "a folder";
}

}  // namespace
}  // namespace qzv
