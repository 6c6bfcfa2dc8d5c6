#include "platform/device/Bitmap.h"
#include "platform/device/ImageFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace qzv {
namespace {

using Rgba = std::array<int, 4>;

constexpr Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};

// Four quadrants of one colour each: top left red, top right green, bottom
// left blue, bottom right white.
Bitmap quadrants(int width, int height) {
  Bitmap bitmap(width, height, 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba& colour = y < height / 2 ? (x < width / 2 ? red : green) : (x < width / 2 ? blue : white);
      for (int c = 0; c < 4; ++c) bitmap.pixel(x, y)[c] = static_cast<std::uint8_t>(colour[c]);
    }
  return bitmap;
}

Rgba at(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

void expectNear(const Rgba& actual, const Rgba& expected, int tolerance, const char* where) {
  for (int c = 0; c < 4; ++c)
    EXPECT_LE(std::abs(actual[c] - expected[c]), tolerance) << where << ", channel " << c << ": " << actual[c];
}

TEST(BitmapResizeTest, TheProportionalHeightTruncatesThroughAWholePercentage) {
  struct Case {
    int width, height, newWidth, expected;
  };
  const Case cases[] = {
      {640, 480, 103, 77},    // 64000 / 103 = 621 %; 48000 / 621 = 77
      {480, 640, 103, 137},   // 466 %; 64000 / 466 = 137 (exactly 137.3)
      {103, 300, 103, 300},   // 100 %: the height is kept
      {51, 51, 103, 104},     // 49 %: 5100 / 49 = 104, one more than the exact 103
      {3264, 2448, 103, 77},  // 3168 %; 244800 / 3168 = 77
      {1000, 1, 103, 1},      // 0 rows would be no picture: one row at least
      {1, 500, 103, ImageFile::maxSide},  // under 1 %: counts as 1 %, 50000 capped
      {0, 10, 103, 0},
      {10, 0, 103, 0},
      {10, 10, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Bitmap::proportionalHeight(c.width, c.height, c.newWidth), c.expected)
        << c.width << " x " << c.height << " at " << c.newWidth;
}

TEST(BitmapResizeTest, AResizedCheckerKeepsTheColoursOfItsQuadrants) {
  // Up from 2 x 2 and down from 200 x 100 (the thumbnail case).
  struct Case {
    Bitmap source;
    int width, height;
  };
  const Case cases[] = {{quadrants(2, 2), 40, 40}, {quadrants(200, 100), 103, 51}, {quadrants(200, 100), 20, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Bitmap scaled = c.source.resized(c.width, c.height);
    ASSERT_EQ(scaled.width(), c.width);
    ASSERT_EQ(scaled.height(), c.height);
    int left = c.width / 4, right = c.width * 3 / 4, top = c.height / 4, bottom = c.height * 3 / 4;
    expectNear(at(scaled, left, top), red, 8, "top left");
    expectNear(at(scaled, right, top), green, 8, "top right");
    expectNear(at(scaled, left, bottom), blue, 8, "bottom left");
    expectNear(at(scaled, right, bottom), white, 8, "bottom right");
    // Where the quadrants meet the colours mix.
    Rgba seam = at(scaled, c.width / 2, top);
    EXPECT_GT(seam[0], 20) << "seam";
    EXPECT_GT(seam[1], 20) << "seam";
  }
}

TEST(BitmapResizeTest, ResizedToWidthUsesTheProportionalHeight) {
  Bitmap thumbnail = quadrants(640, 480).resizedToWidth(103);
  EXPECT_EQ(thumbnail.width(), 103);
  EXPECT_EQ(thumbnail.height(), 77);
  expectNear(at(thumbnail, 20, 20), red, 8, "top left");
  expectNear(at(thumbnail, 80, 60), white, 8, "bottom right");
  EXPECT_TRUE(Bitmap().resizedToWidth(103).empty());
  EXPECT_TRUE(quadrants(4, 4).resizedToWidth(0).empty());
}

TEST(BitmapResizeTest, ClearPixelsDoNotDarkenTheColourBesideThem) {
  // Opaque red beside clear black: the mix is half-covered red, not dark red.
  Bitmap edge(2, 1, 4, {255, 0, 0, 255, 0, 0, 0, 0});
  Rgba mixed = at(edge.resized(1, 1), 0, 0);
  EXPECT_GT(mixed[0], 245) << "red";
  EXPECT_NEAR(mixed[3], 128, 10) << "alpha";
}

}  // namespace
}  // namespace qzv
