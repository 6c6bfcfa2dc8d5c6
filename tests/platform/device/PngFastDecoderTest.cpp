/*
 * Holds PngFastDecoder against stb_image, the general codec, whose output is the reference for
 * every picture. Small builders assemble PNG files from chunks, with chosen filters, chunk sizes
 * and damage, and three decoding helpers reduce each path to an optional byte vector. For each
 * picture the tests ask whether the quick path takes it and whether its bytes equal the reference.
 * They also ask whether ImageFile::decode gives the reference result either way, so that a refusal
 * by the quick path stays invisible to callers.
 */
#include "platform/device/PngFastDecoder.h"

#include "platform/device/ImageFile.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qzv {
namespace {

using Pixels = std::vector<std::uint8_t>;

// What the general codec alone gives: the reference every decode must equal.
std::optional<Pixels> stbPixels(const std::string& png, int channels) {
  int width = 0, height = 0, stored = 0;
  stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                           &width, &height, &stored, channels);
  if (!decoded) return std::nullopt;
  // The buffer is sized by the requested channel count, because stb_image converts to it; the
  // count stored in the file does not matter here.
  Pixels pixels(decoded, decoded + static_cast<std::size_t>(width) * height * channels);
  stbi_image_free(decoded);
  return pixels;
}

std::optional<Pixels> imageFilePixels(const std::string& png, int channels) {
  // This goes through the entry that may use either path, so its result has to match the reference
  // even where the quick path refuses.
  auto decoded = ImageFile::decode(png, channels);
  if (!decoded) return std::nullopt;
  return decoded.value().bytes();
}

std::optional<Pixels> quickPixels(const std::string& png, int channels) {
  // An empty result means that the quick path left the picture to the general codec, which is not
  // an error in itself.
  auto decoded = PngFastDecoder::decode(png, channels);
  if (!decoded) return std::nullopt;
  // The decoder hands over a bare buffer without its length; rows follow each other without
  // padding.
  std::size_t size = static_cast<std::size_t>(decoded->width) * decoded->height * channels;
  return Pixels(decoded->bytes.get(), decoded->bytes.get() + size);
}

std::string bigEndian(std::uint32_t value) {
  // Each cast keeps the low eight bits: 640 is 0x280 and gives the bytes 00 00 02 80.
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

std::string chunk(const std::string& type, const std::string& data) {
  std::string typed = type + data;
  // The length counts the data alone, while the CRC covers type and data. An empty chunk is
  // therefore 4 + 4 + 4 = 12 bytes long, which the cuts in the damage test rely on.
  return bigEndian(static_cast<std::uint32_t>(data.size())) + typed +
         bigEndian(libdeflate_crc32(0, typed.data(), typed.size()));
}

std::string header(std::uint32_t width, std::uint32_t height, int depth, int colour, int interlace = 0) {
  // The data is 4 + 4 + 1 + 1 + 2 + 1 = 13 bytes, the two zeros being the compression and filter
  // methods. Together with the 8-byte signature, a file's first 33 bytes end with this chunk.
  return chunk("IHDR", bigEndian(width) + bigEndian(height) + static_cast<char>(depth) + static_cast<char>(colour) +
                           std::string(2, '\0') + static_cast<char>(interlace));
}

std::string zlib(const std::string& raw) {
  std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor{libdeflate_alloc_compressor(6),
                                                                                      &libdeflate_free_compressor};
  // The bound is large enough for any input of this size, so the compression cannot run out of
  // room; the string is then cut to the bytes written.
  std::string stream(libdeflate_zlib_compress_bound(compressor.get(), raw.size()), '\0');
  stream.resize(libdeflate_zlib_compress(compressor.get(), raw.data(), raw.size(), stream.data(), stream.size()));
  return stream;
}

// The IDAT chunks of `stream`, `piece` bytes each (the last one shorter).
std::string idat(const std::string& stream, std::size_t piece) {
  std::string chunks;
  // A stream of 12 bytes with a piece of 5 gives chunks of 5, 5 and 2 bytes; an empty stream gives
  // none.
  for (std::size_t at = 0; at < stream.size(); at += piece) chunks += chunk("IDAT", stream.substr(at, piece));
  return chunks;
}

// The end chunk is added here, so callers pass just what comes between the signature and it.
std::string png(const std::string& chunks) { return std::string("\x89PNG\r\n\x1a\n", 8) + chunks + chunk("IEND", ""); }

// The concatenated data of every IDAT chunk of `png`.
std::string idatStream(const std::string& png) {
  std::string stream;
  // Starts behind the signature and goes on while a length and a type can still be read.
  for (std::size_t at = 8; at + 8 <= png.size();) {
    // The bytes are made unsigned before the shift, since a negative char would set the higher
    // bits as well.
    std::uint32_t length = (static_cast<std::uint8_t>(png[at]) << 24) | (static_cast<std::uint8_t>(png[at + 1]) << 16) |
                           (static_cast<std::uint8_t>(png[at + 2]) << 8) | static_cast<std::uint8_t>(png[at + 3]);
    if (png.compare(at + 4, 4, "IDAT") == 0) stream += png.substr(at + 8, length);
    // Twelve bytes of length, type and CRC surround the data of each chunk.
    at += 12 + length;
  }
  return stream;
}

// Bytes from a small alphabet of extremes and neighbours, so the predictors
// meet ties and wrap around, mixed with plain noise.
std::string pixelBytes(std::size_t size, unsigned seed) {
  // The standard fixes this generator's sequence, so a seed gives the same picture on every
  // platform and a failure can be repeated.
  std::minstd_rand random(seed);
  static constexpr std::uint8_t alphabet[] = {0, 1, 2, 127, 128, 129, 253, 254, 255};
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    unsigned pick = random() % 12;
    // Picks 0 to 8 select from the alphabet and 9 to 11 draw a noise byte, so about a quarter of
    // the bytes are noise.
    byte = static_cast<char>(pick < 9 ? alphabet[pick] : random() & 0xff);
  }
  return bytes;
}

// Filtered rows of `width` pixels of `pixelSize` bytes, each row's filter
// type chosen by `filterOf`.
template <class FilterOf>
std::string rawRows(int width, int height, int pixelSize, unsigned seed, FilterOf filterOf) {
  std::string raw;
  // The bytes stand for rows that are already filtered. Undoing a filter works modulo 256, so any
  // byte values form a valid picture and nothing has to be filtered first.
  std::string bytes = pixelBytes(static_cast<std::size_t>(width) * pixelSize * height, seed);
  for (int y = 0; y < height; ++y)
    raw += static_cast<char>(filterOf(y)) + bytes.substr(static_cast<std::size_t>(y) * width * pixelSize,
                                                         static_cast<std::size_t>(width) * pixelSize);
  return raw;
}

std::string stbWritten(int width, int height, int channels, int filter, unsigned seed) {
  std::string pixels = pixelBytes(static_cast<std::size_t>(width) * height * channels, seed);
  std::string out;
  // This is a global of stb_image_write: -1 lets the writer choose a filter for each row, and 0 to
  // 4 force one for all rows.
  stbi_write_force_png_filter = filter;
  stbi_write_png_to_func([](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  }, &out, width, height, channels, pixels.data(), width * channels);
  // Put back, because the setting would otherwise apply to every later picture.
  stbi_write_force_png_filter = -1;
  return out;
}

// Checks that `png` takes the quick path and gives the general codec's bytes
// for both channel counts, whole and with its IDAT cut into small chunks.
void expectQuickAndSame(const std::string& name, const std::string& whole, int width, int height, int colour) {
  // The same compressed stream is cut into pieces of 5 bytes, so that its parts run across chunk
  // borders and have to be joined correctly.
  std::string split = png(header(width, height, 8, colour) + idat(idatStream(whole), 5));
  for (const std::string* bytes : {&whole, static_cast<const std::string*>(&split)}) {
    for (int channels : {3, 4}) {
      SCOPED_TRACE(name + (bytes == &split ? ", split" : ", whole") + ", channels " + std::to_string(channels));
      std::optional<Pixels> expected = stbPixels(*bytes, channels);
      // A fatal failure leaves just this function, which is why callers in loops check
      // HasFatalFailure afterwards.
      ASSERT_TRUE(expected);
      std::optional<Pixels> quick = quickPixels(*bytes, channels);
      ASSERT_TRUE(quick) << "left to the general codec";
      EXPECT_EQ(*quick, *expected);
      EXPECT_EQ(imageFilePixels(*bytes, channels), expected);
    }
  }
}

TEST(PngFastDecoderTest, GivesTheGeneralCodecsBytesForEveryFilterSizeAndChannelCount) {
  for (int colour : {2, 6}) {
    // Colour type 2 is RGB with 3 bytes a pixel, type 6 is RGBA with 4. Asking for 3 and 4
    // channels of each covers dropping and adding alpha as well as plain copies.
    const int stored = colour == 2 ? 3 : 4;
    // More than 64 widths in a row leave every possible remainder for steps of 16, 32 or 64
    // pixels, so the end of a row is tried at each offset.
    for (int width = 1; width <= 70; ++width) {
      for (int height : {1, 2, 5, 16}) {
        const unsigned seed = static_cast<unsigned>(width * 131 + height * 7 + colour);
        for (int filter = -1; filter <= 4; ++filter) {
          std::string name = "stb_image_write filter " + std::to_string(filter) + ", colour " +
                             std::to_string(colour) + ", " + std::to_string(width) + " x " + std::to_string(height);
          expectQuickAndSame(name, stbWritten(width, height, stored, filter, seed), width, height, colour);
          if (HasFatalFailure()) return;
        }
        // Every filter type in turn over the rows, each from noise.
        std::string raw = rawRows(width, height, stored, seed, [&](int y) { return (y + width) % 5; });
        expectQuickAndSame("rows cycling the filters, colour " + std::to_string(colour) + ", " +
                               std::to_string(width) + " x " + std::to_string(height),
                           png(header(width, height, 8, colour) + idat(zlib(raw), 1 << 20)), width, height, colour);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// A screen-sized picture's buffer lies on huge pages: its rows must be
// rebuilt the same, and it must be released through the same deleter.
TEST(PngFastDecoderTest, AScreenSizedPictureGivesTheGeneralCodecsBytes) {
  // Even with 3 channels the picture takes 640 x 1136 x 3 = 2181120 bytes, more than the 2097152
  // of a 2 MiB page.
  const int width = 640, height = 1136;
  for (int colour : {2, 6}) {
    const int stored = colour == 2 ? 3 : 4;
    std::string raw = rawRows(width, height, stored, 11, [](int y) { return y % 5; });
    expectQuickAndSame("a screen, colour " + std::to_string(colour),
                       png(header(width, height, 8, colour) + idat(zlib(raw), 1 << 16)), width, height, colour);
  }
}

TEST(PngFastDecoderTest, LeavesOtherKindsOfPngToTheGeneralCodec) {
  // Callers give the size in bytes and not in real pixels: a 16-bit row of 4 RGB pixels has 24
  // bytes and is built as 8 pixels of 3.
  auto rows = [](int width, int height, int pixelSize) {
    return zlib(rawRows(width, height, pixelSize, 5, [](int y) { return y % 5; }));
  };
  // An interlaced 3 x 3 RGB picture: the rows of its passes hold 1 (pass 1),
  // 1 (pass 4), 2 (pass 5), 1 and 1 (pass 6) and 3 pixels (pass 7).
  std::string interlaced;
  for (int pixels : {1, 1, 2, 1, 1, 3})
    interlaced += '\0' + pixelBytes(static_cast<std::size_t>(pixels) * 3, static_cast<unsigned>(interlaced.size()));
  std::string stream = zlib(rawRows(4, 3, 3, 9, [](int y) { return y; }));
  // Drops the 2-byte zlib header and the 4-byte Adler-32 at the end, which leaves the raw deflate
  // data that a CgBI file holds.
  std::string bare = stream.substr(2, stream.size() - 6);
  // The palette has all 256 entries and its rows use filter 0, so every byte is a valid index. The
  // transparent colour contains zero bytes and needs its explicit length of 6.
  const std::pair<const char*, std::string> cases[] = {
      {"grey", png(header(4, 3, 8, 0) + idat(rows(4, 3, 1), 64))},
      {"grey and alpha", png(header(4, 3, 8, 4) + idat(rows(4, 3, 2), 64))},
      {"palette", png(header(4, 3, 8, 3) + chunk("PLTE", pixelBytes(256 * 3, 3)) +
                      idat(zlib(rawRows(4, 3, 1, 2, [](int) { return 0; })), 64))},
      {"16-bit RGB", png(header(4, 3, 16, 2) + idat(rows(8, 3, 3), 64))},
      {"16-bit RGBA", png(header(4, 3, 16, 6) + idat(rows(8, 3, 4), 64))},
      {"RGB with a transparent colour",
       png(header(4, 3, 8, 2) + chunk("tRNS", std::string("\0\0\0\x80\0\xff", 6)) + idat(rows(4, 3, 3), 64))},
      {"interlaced RGB", png(header(3, 3, 8, 2, 1) + idat(zlib(interlaced), 64))},
      {"RGB with a palette it ignores", png(header(4, 3, 8, 2) + chunk("PLTE", pixelBytes(9, 3)) + idat(stream, 64))},
      {"an unknown critical chunk", png(header(4, 3, 8, 2) + chunk("QZVX", "x") + idat(stream, 64))},
      {"a second header", png(header(4, 3, 8, 2) + header(4, 3, 8, 2) + idat(stream, 64))},
      {"CgBI, raw deflate", std::string("\x89PNG\r\n\x1a\n", 8) + chunk("CgBI", std::string(4, '\0')) +
                                header(4, 3, 8, 2).append(idat(bare, 64)) + chunk("IEND", "")},
  };
  for (const auto& [name, bytes] : cases) {
    for (int channels : {3, 4}) {
      SCOPED_TRACE(std::string(name) + ", channels " + std::to_string(channels));
      EXPECT_FALSE(PngFastDecoder::decode(bytes, channels));
      // Two empty results count as equal, so a picture that the general codec rejects has to be
      // rejected by ImageFile too.
      EXPECT_EQ(imageFilePixels(bytes, channels), stbPixels(bytes, channels));
    }
  }
  // The cases are real pictures: the general codec reads the first eight.
  for (std::size_t i = 0; i < 8; ++i) EXPECT_TRUE(stbPixels(cases[i].second, 4)) << cases[i].first;
}

TEST(PngFastDecoderTest, DamagedPicturesGiveWhatTheGeneralCodecGives) {
  const int width = 9, height = 6;
  std::string raw = rawRows(width, height, 3, 11, [](int y) { return y % 5; });
  std::string stream = zlib(raw);
  std::string head = header(width, height, 8, 2);
  std::string whole = png(head + idat(stream, 16));
  std::string wrongAdler = stream;
  // Flipping one bit is sure to change the checksum, while the compressed data before it stays
  // intact.
  wrongAdler.back() = static_cast<char>(wrongAdler.back() ^ 1);
  std::string badFilter = raw;
  // A row takes 1 + 9 x 3 = 28 bytes, so index 56 is the filter byte of the third row; the valid
  // types end at 4.
  badFilter[2 * (1 + width * 3)] = 5;
  std::string wrongCrc = whole;
  // Behind the signature (8), the length and type (8) and the header data (13), index 29 is the
  // first CRC byte.
  wrongCrc[8 + 8 + 13] ^= 0x40;  // the header's CRC
  struct Case {
    const char* name;
    std::string bytes;
    // False just means that the quick path refuses; the general codec may still make a picture of
    // the same bytes.
    bool quick;  // whether the quick path takes it
  };
  // The cuts count from the end chunk's 12 bytes: 4 remove its CRC, 6 reach into its type, 12
  // remove it whole, and 40 take 28 bytes of the data part too. The rows hold 6 x 28 = 168 bytes,
  // while a width of 10 would need 186, a width of 8 needs 150 and a height of 7 needs 196. The
  // chunk that is too long starts right after the first 33 bytes.
  const Case cases[] = {
      {"sound", whole, true},
      {"a wrong chunk CRC, which neither codec checks", wrongCrc, true},
      {"ancillary chunks around the data", png(head + chunk("bKGD", std::string(6, '\0')) + idat(stream, 16) +
                                               chunk("tEXt", std::string("Comment\0x", 9))),
       true},
      {"cut in the data", whole.substr(0, whole.size() - 40), false},
      {"no CRC after the end chunk, which neither codec reads", whole.substr(0, whole.size() - 4), true},
      {"cut in the end chunk", whole.substr(0, whole.size() - 6), false},
      {"no end chunk", whole.substr(0, whole.size() - 12), false},
      {"no data chunk", png(head), false},
      {"no header", png(idat(stream, 16)), false},
      {"a wrong Adler-32", png(head + idat(wrongAdler, 16)), false},
      {"a filter type 5", png(head + idat(zlib(badFilter), 16)), false},
      {"a stream longer than the rows", png(head + idat(zlib(raw + std::string(7, '\0')), 16)), false},
      {"a stream shorter than the rows", png(head + idat(zlib(raw.substr(0, raw.size() - 1)), 16)), false},
      {"a header wider than the data", png(header(width + 1, height, 8, 2) + idat(stream, 16)), false},
      {"a header narrower than the data", png(header(width - 1, height, 8, 2) + idat(stream, 16)), false},
      {"a header taller than the data", png(header(width, height + 1, 8, 2) + idat(stream, 16)), false},
      {"data chunks parted by another chunk",
       png(head + idat(stream.substr(0, 10), 16) + chunk("tEXt", "a") + idat(stream.substr(10), 16)), false},
      {"a chunk longer than the file", whole.substr(0, 33) + bigEndian(1u << 20) + "IDAT" + stream, false},
      {"a zero width", png(header(0, height, 8, 2) + idat(stream, 16)), false},
      {"a width beyond the limit", png(header(ImageFile::maxSide + 1, 1, 8, 2) + idat(stream, 16)), false},
  };
  for (const Case& c : cases) {
    for (int channels : {3, 4}) {
      SCOPED_TRACE(std::string(c.name) + ", channels " + std::to_string(channels));
      std::optional<Pixels> quick = quickPixels(c.bytes, channels);
      EXPECT_EQ(quick.has_value(), c.quick);
      std::optional<Pixels> expected = stbPixels(c.bytes, channels);
      // A picture is compared whenever one comes back, even if the case expected a refusal.
      if (quick) {
        EXPECT_EQ(quick, expected);
      }
      EXPECT_EQ(imageFilePixels(c.bytes, channels), expected);
    }
  }
}

TEST(PngFastDecoderTest, TakesOnlyThreeOrFourChannels) {
  std::string rgb = stbWritten(3, 2, 3, -1, 1);
  // Shows that the picture itself suits the quick path, so the refusals below can be due to the
  // channel count alone.
  ASSERT_TRUE(PngFastDecoder::decode(rgb, 4));
  for (int channels : {0, 1, 2, 5}) EXPECT_FALSE(PngFastDecoder::decode(rgb, channels)) << channels;
  // One channel is refused by the quick path but still decodes here, with the general codec's
  // bytes.
  auto grey = ImageFile::decode(rgb, 1);
  ASSERT_TRUE(grey) << grey.error();
  EXPECT_EQ(grey.value().bytes(), stbPixels(rgb, 1));
}

}  // namespace
}  // namespace qzv
