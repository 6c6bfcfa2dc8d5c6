/*
 * Builds small pictures in memory, from hand-made bytes, patched PNG headers or ImageFile's own
 * encoders, and checks which of them decode accepts, what pixels and channels come out and what
 * the refusal says. The format is told by the leading bytes, and the size limits apply to the
 * header before pixels are read. Reading from disk adds the file's name to the error. The last
 * test leaves the codecs aside and resizes bitmaps directly.
 */
#include "platform/device/ImageFile.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qzv {
namespace {

// A 2 x 2 uncompressed 24-bit BMP (rows bottom-up, BGR): top row red, green;
// bottom row blue, white.
std::string smallBmp() {
  // The 54 bytes are a 14-byte file header and a 40-byte info header. Fields not set below stay
  // zero, among them the compression, where zero means none.
  std::string bytes(54, '\0');
  // BMP numbers are little-endian, low byte first: 54 is stored as 36 00 00 00 in hex.
  auto put32 = [&](std::size_t at, unsigned value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
  };
  bytes[0] = 'B', bytes[1] = 'M';
  // The file size: each row has 6 colour bytes and 2 of padding, since rows fill up to a multiple
  // of four, so two rows take 16.
  put32(2, 54 + 16);
  // Where the pixel data starts, right after both headers.
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  // A positive height means the bottom row is stored first, so the rows are appended in that
  // order.
  put32(22, 2);
  // One plane and 24 bits per pixel; both fields are 16 bits wide and their high bytes stay zero.
  bytes[26] = 1, bytes[28] = 24;
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes inside the literal; a plain C string would end at the first
  // of them.
  bytes += "\xFF\x00\x00" "\xFF\xFF\xFF" "\x00\x00"s;  // bottom: blue, white, padding
  bytes += "\x00\x00\xFF" "\x00\xFF\x00" "\x00\x00"s;  // top: red, green, padding
  return bytes;
}

// A 1 x 1 GIF whose one pixel is the first colour of its table, red.
std::string redGif() {
  using namespace std::string_literals;
  return "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00"
         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;"s;
}

// PNG bytes whose header announces `width` x `height` pixels.
std::string pngAnnouncing(unsigned width, unsigned height) {
  // Starts from a real 4 x 4 PNG and changes nothing but the announced size, so the pixel data and
  // the header's checksum no longer fit it.
  std::string png = ImageFile::encodePng(test::MediaFixtures::pattern(4, 4)).value();
  for (int i = 0; i < 4; ++i) {
    // The width is at byte 16, after the 8-byte signature and the chunk's length and type of 4
    // bytes each; the height follows at 20. PNG stores the high byte first, so 100000 becomes 00
    // 01 86 A0 in hex.
    png[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xff);
    png[20 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xff);
  }
  return png;
}

// Reads four bytes per pixel, so the bitmap must have four channels.
std::vector<int> rgbaAt(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

TEST(ImageFileTest, DecodesEachKnownFormatToRgba) {
  Bitmap pattern = test::MediaFixtures::pattern(5, 3);
  auto png = ImageFile::decode(ImageFile::encodePng(pattern).value());
  ASSERT_TRUE(png) << png.error();
  // PNG is lossless, so the whole bitmap can be compared exactly.
  EXPECT_EQ(png.value(), pattern);

  auto bmp = ImageFile::decode(smallBmp());
  ASSERT_TRUE(bmp) << bmp.error();
  EXPECT_EQ(bmp.value().channels(), 4);
  EXPECT_EQ(rgbaAt(bmp.value(), 0, 0), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(rgbaAt(bmp.value(), 1, 0), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(rgbaAt(bmp.value(), 0, 1), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(rgbaAt(bmp.value(), 1, 1), (std::vector<int>{255, 255, 255, 255}));

  auto gif = ImageFile::decode(redGif());
  ASSERT_TRUE(gif) << gif.error();
  EXPECT_EQ(gif.value().width(), 1);
  EXPECT_EQ(rgbaAt(gif.value(), 0, 0), (std::vector<int>{255, 0, 0, 255}));

  // The source has three channels, so the alpha of 255 checked below is added in decoding.
  Bitmap teal(16, 8, 3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) teal.pixel(x, y)[1] = 128, teal.pixel(x, y)[2] = 128;
  auto jpeg = ImageFile::decode(ImageFile::encodeJpeg(teal, 0.95).value());
  ASSERT_TRUE(jpeg) << jpeg.error();
  EXPECT_EQ(jpeg.value().width(), 16);
  EXPECT_EQ(jpeg.value().height(), 8);
  // JPEG is lossy, so the colour of this flat picture is compared with a tolerance of 8.
  std::vector<int> middle = rgbaAt(jpeg.value(), 8, 4);
  EXPECT_LE(middle[0], 8);
  EXPECT_NEAR(middle[1], 128, 8);
  EXPECT_NEAR(middle[2], 128, 8);
  EXPECT_EQ(middle[3], 255);
}

TEST(ImageFileTest, GivesRgbOrGreyOnRequest) {
  auto rgb = ImageFile::decode(smallBmp(), 3);
  ASSERT_TRUE(rgb) << rgb.error();
  EXPECT_EQ(rgb.value().channels(), 3);
  EXPECT_EQ(rgb.value(), Bitmap(2, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));

  auto grey = ImageFile::decode(smallBmp(), 1);
  ASSERT_TRUE(grey) << grey.error();
  ASSERT_EQ(grey.value().channels(), 1);
  EXPECT_EQ(*grey.value().pixel(1, 1), 255);  // white
  // Checks the order of the two greys and not their values, so the exact weighting of the colours
  // stays open.
  EXPECT_LT(*grey.value().pixel(0, 1), *grey.value().pixel(1, 0));  // blue is darker than green

  // Of the counts from 0 to 5, the tests accept 1, 3 and 4; zero does not stand for the file's own
  // channel count.
  for (int channels : {0, 2, 5}) {
    EXPECT_FALSE(ImageFile::decode(smallBmp(), channels)) << channels;
  }
}

TEST(ImageFileTest, TellsTheFormatByTheFirstBytes) {
  using namespace std::string_literals;
  // A bare "GIF87a" is enough, as nothing after the signature is looked at. The near misses must
  // give no format: a PNG signature cut to four bytes, a GIF version that does not exist, a PNM
  // picture and no bytes.
  const std::pair<std::string, std::optional<PictureFormat>> cases[] = {
      {ImageFile::encodePng(test::MediaFixtures::pattern(2, 2)).value(), PictureFormat::png},
      {ImageFile::encodeJpeg(test::MediaFixtures::pattern(2, 2), 0.5).value(), PictureFormat::jpeg},
      {redGif(), PictureFormat::gif},
      {"GIF87a"s, PictureFormat::gif},
      {smallBmp(), PictureFormat::bmp},
      {"\x89PNG"s, std::nullopt},
      {"GIF88a"s, std::nullopt},
      {"P6\n1 1\n255\n"s, std::nullopt},
      {""s, std::nullopt},
  };
  for (const auto& [bytes, format] : cases) {
    EXPECT_EQ(ImageFile::formatOf(bytes), format) << bytes.substr(0, 6);
  }
}

TEST(ImageFileTest, RefusesWhatIsNoSupportedPicture) {
  using namespace std::string_literals;
  // Cut below to its 8-byte signature and to half its length, so that decoding starts well and
  // then runs out of data.
  std::string png = ImageFile::encodePng(test::MediaFixtures::pattern(4, 4)).value();
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "<html>404 Not Found</html>"},
      {"PNG signature, nothing after", png.substr(0, 8)},
      {"PNG cut in half", png.substr(0, png.size() / 2)},
      {"JPEG marker and noise", "\xFF\xD8\xFF\xE0"s + std::string(200, 'x')},
      {"BMP signature and zeros", "BM"s + std::string(100, '\0')},
      // Well-formed pictures of formats the client does not take.
      {"PNM", "P6\n1 1\n255\n\x10\x20\x30"s},
      {"TGA", "\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x01\x00\x18\x00\x10\x20\x30"s},
  };
  for (const auto& [name, bytes] : cases) {
    auto decoded = ImageFile::decode(bytes);
    EXPECT_FALSE(decoded) << name;
    EXPECT_FALSE(decoded.error().empty()) << name;
  }
}

TEST(ImageFileTest, RefusesPicturesTooLargeBeforeReadingTheirPixels) {
  // The side limit is inclusive: exactly maxSide passes and one more is refused. One channel and a
  // single row or column keep these pictures small.
  auto widest = ImageFile::decode(ImageFile::encodePng(Bitmap(ImageFile::maxSide, 1, 1)).value());
  ASSERT_TRUE(widest) << widest.error();
  EXPECT_EQ(widest.value().width(), ImageFile::maxSide);
  EXPECT_FALSE(ImageFile::decode(ImageFile::encodePng(Bitmap(1, ImageFile::maxSide + 1, 1)).value()));

  // The product is ten thousand million pixels, more than 32 bits can hold, so a wrapped count
  // must not slip under the limit.
  EXPECT_FALSE(ImageFile::decode(pngAnnouncing(100000, 100000)));
  // Headers alone, so the message shows the size was refused, not the missing pixels.
  const std::pair<unsigned, unsigned> announced[] = {
      {ImageFile::maxSide + 1, 1}, {ImageFile::maxSide, ImageFile::maxPixels / ImageFile::maxSide + 1}};
  // The first size breaks the side limit. The second stays at full width, where maxPixels /
  // maxSide rows are the most that fit, and asks for one row more.
  for (const auto& [width, height] : announced) {
    auto decoded = ImageFile::decode(pngAnnouncing(width, height));
    ASSERT_FALSE(decoded) << width << " x " << height;
    EXPECT_NE(decoded.error().find("too large"), std::string::npos) << decoded.error();
  }
}

TEST(ImageFileTest, ReadNamesTheFileThatIsNoPicture) {
  test::TempDir temp;
  const std::filesystem::path& folder = temp.path();
  test::MediaFixtures::writeText(folder / "notes.png", "not a picture");
  auto read = ImageFile::read(folder / "notes.png");
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().find("notes.png"), std::string::npos) << read.error();
  EXPECT_FALSE(ImageFile::read(folder / "missing.png"));

  Bitmap pattern = test::MediaFixtures::pattern(6, 4);
  ASSERT_TRUE(ImageFile::writePng(folder / "kept.png", pattern));
  auto kept = ImageFile::read(folder / "kept.png");
  ASSERT_TRUE(kept) << kept.error();
  EXPECT_EQ(kept.value(), pattern);
}

TEST(BitmapTest, ResizedFiltersEachChannelOnItsOwn) {
  // Left half red, right half blue, opaque.
  Bitmap halves(8, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      std::uint8_t* p = halves.pixel(x, y);
      p[x < 4 ? 0 : 2] = 255;
      p[3] = 255;
    }
  // Each of the two result pixels stands for four columns of one colour. The bounds of 200 and 55
  // leave room for a filter that reaches a little across the middle.
  Bitmap small = halves.resized(2, 1);
  ASSERT_EQ(small.width(), 2);
  ASSERT_EQ(small.height(), 1);
  ASSERT_EQ(small.channels(), 4);
  std::vector<int> left = rgbaAt(small, 0, 0), right = rgbaAt(small, 1, 0);
  EXPECT_GT(left[0], 200);
  EXPECT_LT(left[2], 55);
  EXPECT_LT(right[0], 55);
  EXPECT_GT(right[2], 200);
  // Both halves are opaque, so filtering must leave the alpha at exactly 255.
  EXPECT_EQ(left[3], 255);
  EXPECT_EQ(right[3], 255);

  // A flat grey stays that grey at any size, up or down.
  Bitmap grey(10, 10, 1, std::vector<std::uint8_t>(100, 77));
  // The first size shrinks both sides; the second widens one and shrinks the other. The exact
  // comparison fails if the filter's weights lose even one step to rounding.
  for (auto [width, height] : {std::pair{3, 7}, std::pair{25, 1}}) {
    Bitmap scaled = grey.resized(width, height);
    EXPECT_EQ(scaled, Bitmap(width, height, 1,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 77)));
  }

  // A zero side or an empty source gives an empty bitmap, so callers can test for that.
  EXPECT_TRUE(grey.resized(0, 5).empty());
  EXPECT_TRUE(Bitmap().resized(4, 4).empty());
}

}  // namespace
}  // namespace qzv
