/*
 * Checks how Image turns raw bitmap or RGBA bytes into premultiplied 32-bit pixels, which read
 * back as 0xAARRGGBB. The expected values follow from known input pixels: one colour for each kind
 * of bitmap, two rows for their order, and rows of several widths for the premultiplying itself.
 */
#include "platform/device/Bitmap.h"
#include "platform/ui/image/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace qzv {
namespace {

TEST(ImageTest, ABitmapOfEveryChannelCountBecomesPremultipliedPixels) {
  struct Case {
    int channels;
    std::vector<std::uint8_t> pixel;
    std::uint32_t argb;
  };
  const Case cases[] = {
      {1, {128}, 0xff808080u},                // grey
      {3, {255, 0, 64}, 0xffff0040u},         // RGB, opaque
      {4, {255, 0, 0, 128}, 0x80800000u},     // half-transparent red
      {4, {200, 100, 50, 0}, 0x00000000u},    // clear
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 6; ++i) bytes.insert(bytes.end(), c.pixel.begin(), c.pixel.end());
    ImagePtr image = Image::fromBitmap(Bitmap(3, 2, c.channels, bytes), 2);
    ASSERT_TRUE(image) << c.channels;
    EXPECT_EQ(image->pixelWidth(), 3);
    EXPECT_EQ(image->pixelHeight(), 2);
    // Three by two pixels at scale 2 measure 1.5 x 1; the size is not rounded to whole units.
    EXPECT_EQ(image->size(), (Size{1.5, 1}));
    EXPECT_EQ(image->pixel(2, 1), c.argb) << c.channels << " channels";
  }
}

TEST(ImageTest, TheRowsKeepTheirOrder) {
  // A 1 x 2 RGB bitmap: red above blue.
  ImagePtr image = Image::fromBitmap(Bitmap(1, 2, 3, {255, 0, 0, 0, 0, 255}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixel(0, 0), 0xffff0000u);
  EXPECT_EQ(image->pixel(0, 1), 0xff0000ffu);
}

// Rows of several widths, so that pixels fall in the four-at-a-time part and
// in the rest, each opaque and with one translucent pixel at each place.
TEST(ImageTest, AnOpaqueRowWithOneTranslucentPixelIsPremultipliedWhereverThatPixelIs) {
  for (int width : {1, 4, 5, 11}) {
    // Starting at -1 adds a row in which no pixel is translucent.
    for (int translucent = -1; translucent < width; ++translucent) {
      std::vector<std::uint8_t> rgba;
      std::vector<std::uint32_t> expected;
      for (int x = 0; x < width; ++x) {
        const bool half = x == translucent;
        rgba.insert(rgba.end(),
                    {200, 100, static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(half ? 128 : 255)});
        // Half alpha: 200 and 100 premultiply to 100 (0x64) and 50 (0x32).
        const auto blue = static_cast<std::uint32_t>(half ? (x * 10 * 128 + 127) / 255 : x * 10);
        expected.push_back((half ? 0x80643200u : 0xffc86400u) | blue);
      }
      // adoptRgba takes over this memory and gives it back through std::free, so it has to come
      // from malloc and must not be freed here.
      auto* adopted = static_cast<std::uint8_t*>(std::malloc(rgba.size()));
      std::memcpy(adopted, rgba.data(), rgba.size());
      const ImagePtr images[] = {Image::fromRgba(rgba.data(), width, 1, 1),
                                 Image::adoptRgba(adopted, width, 1, 1, &std::free)};
      for (const ImagePtr& image : images) {
        ASSERT_TRUE(image);
        for (int x = 0; x < width; ++x)
          EXPECT_EQ(image->pixel(x, 0), expected[x])
              << "width " << width << ", translucent pixel " << translucent << ", pixel " << x;
      }
    }
  }
}

}  // namespace
}  // namespace qzv
