// A screenshot's PNG holds every row once and in order, whether its rows are
// compressed as one band or cut into several: the chunks' checks hold, the
// image data is one zlib stream whose own check holds, and the file reads
// back as the pixels written.
#include "platform/render/ScreenPng.h"
#include "platform/ui/image/ImageDecoder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace qzv {
namespace {

using test::bigEndianAt;
using test::fileBytes;

// Every row differs from its neighbours, so a lost, doubled or moved row shows.
std::uint32_t patternPixel(int x, int y) {
  return static_cast<std::uint32_t>((y & 0xff) << 16 | ((x + (y >> 8)) & 0xff) << 8 | ((x * 3 + y) & 0xff));
}

// The image data of a PNG file, joined from its IDAT chunks; fails the test
// on a chunk whose check does not hold.
std::string imageData(const std::string& png) {
  std::string data;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = bigEndianAt(png, at);
    const std::string type = png.substr(at + 4, 4);
    const std::string body = png.substr(at + 8, length);
    const std::string typeAndBody = type + body;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typeAndBody.data()), static_cast<uInt>(typeAndBody.size()));
    EXPECT_EQ(bigEndianAt(png, at + 8 + length), crc) << "the check of chunk " << type;
    if (type == "IDAT") data += body;
    at += 12 + length;
  }
  return data;
}

TEST(ScreenPngTest, EveryRowIsWrittenOnceInOrderInOneStreamWhateverTheBands) {
  test::TempDir shots;
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {21, 13}, {300, 129}, {5, 600}, {640, 1136}, {641, 1137}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    // Rows a little longer than their pixels, as a drawing surface's stride is.
    const int rowBytes = size.width * 4 + 8;
    std::vector<unsigned char> rows(static_cast<std::size_t>(rowBytes) * size.height, 0xee);
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        const std::uint32_t pixel = patternPixel(x, y);
        std::memcpy(rows.data() + static_cast<std::size_t>(y) * rowBytes + x * 4, &pixel, 4);
      }
    const std::filesystem::path file = shots.path() / "shot.png";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(out);
    const bool written = ScreenPng::write(out, rows.data(), rowBytes, size.width, size.height);
    ASSERT_EQ(std::fclose(out), 0);
    ASSERT_TRUE(written);

    const std::string png = fileBytes(file);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bigEndianAt(png, 16), static_cast<std::uint32_t>(size.width));
    EXPECT_EQ(bigEndianAt(png, 20), static_cast<std::uint32_t>(size.height));
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
    // zlib checks the stream's own Adler-32 while it inflates.
    const std::string data = imageData(png);
    const std::size_t lineSize = 1 + static_cast<std::size_t>(size.width) * 3;
    std::string inflated(lineSize * size.height + 1, '\0');
    uLongf inflatedSize = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflatedSize,
                         reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size())),
              Z_OK);
    ASSERT_EQ(inflatedSize, lineSize * size.height);
    int differing = 0;
    for (int y = 0; y < size.height; ++y) {
      const unsigned char* line = reinterpret_cast<const unsigned char*>(inflated.data()) + lineSize * y;
      if (line[0] != 0 && differing++ == 0) ADD_FAILURE() << "row " << y << " has filter " << int(line[0]);
      for (int x = 0; x < size.width; ++x) {
        const std::uint32_t pixel = patternPixel(x, y);
        const unsigned char* rgb = line + 1 + x * 3;
        if ((rgb[0] != (pixel >> 16 & 0xff) || rgb[1] != (pixel >> 8 & 0xff) || rgb[2] != (pixel & 0xff)) &&
            differing++ == 0)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
      }
    }
    EXPECT_EQ(differing, 0);
    ImagePtr read = ImageDecoder::decodeFile(file);
    ASSERT_TRUE(read) << "a reader refuses the file";
    EXPECT_EQ(read->pixel(size.width - 1, size.height - 1),
              0xff000000u | patternPixel(size.width - 1, size.height - 1));
  }
}

TEST(ScreenPngTest, AnEmptyPictureIsNotWritten) {
  test::TempDir shots;
  std::FILE* out = std::fopen((shots.path() / "empty.png").c_str(), "wb");
  ASSERT_TRUE(out);
  const unsigned char row[4] = {};
  EXPECT_FALSE(ScreenPng::write(out, row, 4, 0, 1));
  EXPECT_FALSE(ScreenPng::write(out, row, 4, 1, 0));
  std::fclose(out);
}

}  // namespace
}  // namespace qzv
