/*
 * Converts between encoded pictures and pixels, with stb_image and a faster PNG path for decoding
 * and stb_image_write for encoding. Reading goes from read() through decode() to decodePixels(),
 * where the checks on channels, signature, byte count and dimensions stand before the actual
 * decoding. decode() copies the codec's buffer into a Bitmap, while direct callers of
 * decodePixels() take over the buffer itself. Writing encodes wholly in memory first, so a failed
 * encoding never touches the target file.
 */
#include "platform/device/ImageFile.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/PngFastDecoder.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>

namespace qzv {
namespace {

// The writer may deliver its output in several pieces, so each is appended to the string passed as
// context.
void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Input shorter than the signature gives a shorter substr and compares unequal, so empty bytes are
// handled too.
bool startsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

}  // namespace

std::optional<PictureFormat> ImageFile::formatOf(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (startsWith(bytes, "\x89PNG\r\n\x1a\n"sv)) return PictureFormat::png;
  if (startsWith(bytes, "\xFF\xD8\xFF"sv)) return PictureFormat::jpeg;
  if (startsWith(bytes, "GIF87a"sv) || startsWith(bytes, "GIF89a"sv)) return PictureFormat::gif;
  if (startsWith(bytes, "BM"sv)) return PictureFormat::bmp;
  return std::nullopt;
}

// Decoding errors gain the file's name here, because decode() sees just bytes.
DeviceResult<Bitmap> ImageFile::read(const std::filesystem::path& file, int channels) {
  auto content = AtomicFile::read(file);
  if (!content) return DeviceError{content.error()};
  auto bitmap = decode(content.value(), channels);
  if (!bitmap) return DeviceError{file.string() + " is no picture: " + bitmap.error()};
  return bitmap;
}

DeviceResult<Bitmap> ImageFile::decode(std::string_view bytes, int channels) {
  auto decoded = decodePixels(bytes, channels);
  if (!decoded) return DeviceError{decoded.error()};
  const DecodedPixels& pixels = decoded.value();
  const std::uint8_t* first = pixels.bytes.get();
  // The vector takes width * height * channels bytes: 100 x 50 in RGBA is 20000. The codec's
  // buffer is released when decoded goes out of scope.
  return Bitmap(pixels.width, pixels.height, channels,
                std::vector<std::uint8_t>(first, first + static_cast<std::size_t>(pixels.width) * pixels.height * channels));
}

DeviceResult<ImageFile::DecodedPixels> ImageFile::decodePixels(std::string_view bytes, int channels) {
  if (channels != 1 && channels != 3 && channels != 4) return DeviceError{"channels must be 1, 3 or 4"};
  // The codec would also guess formats that have no signature: only known
  // signatures reach it.
  if (!formatOf(bytes)) return DeviceError{"not a PNG, JPEG, GIF or BMP picture"};
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return DeviceError{"too many bytes"};
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, stored = 0;  // stored: the file's own channel count
  // The header alone first, so an absurd size is refused before any allocation.
  if (!stbi_info_from_memory(data, length, &width, &height, &stored))
    return DeviceError{stbi_failure_reason() ? stbi_failure_reason() : "unreadable header"};
  // Both limits are needed: 16384 x 16384 passes the side limit but has 268435456 pixels, over the
  // 50331648 allowed. 8192 x 6144 is exactly at that limit and passes.
  if (width <= 0 || height <= 0 || width > maxSide || height > maxSide ||
      static_cast<long long>(width) * height > maxPixels)
    return DeviceError{"a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels is too large"};
  // When the fast decoder gives no result, stb_image decodes the same bytes. This stays below the
  // size checks so that they cover both decoders.
  if (auto quick = PngFastDecoder::decode(bytes, channels)) return std::move(*quick);
  // stored receives the channel count of the file, while the buffer has the count asked for in
  // channels. The deleter is stbi_image_free, since stb_image allocated the memory.
  DecodedPixels pixels{{stbi_load_from_memory(data, length, &width, &height, &stored, channels), &stbi_image_free},
                       width, height};
  if (!pixels.bytes) return DeviceError{stbi_failure_reason() ? stbi_failure_reason() : "broken picture data"};
  pixels.width = width;
  pixels.height = height;
  return pixels;
}

DeviceResult<std::string> ImageFile::encodePng(const Bitmap& bitmap) {
  if (bitmap.empty()) return DeviceError{"cannot encode an empty bitmap"};
  std::string out;
  // The last argument is the stride, the bytes from one row to the next; rows are packed without
  // padding, so a 10 pixel wide RGB bitmap has 30.
  if (!stbi_write_png_to_func(appendBytes, &out, bitmap.width(), bitmap.height(), bitmap.channels(),
                              bitmap.bytes().data(), bitmap.width() * bitmap.channels()))
    return DeviceError{"PNG encoding failed"};
  return out;
}

DeviceResult<std::string> ImageFile::encodeJpeg(const Bitmap& bitmap, double quality) {
  if (bitmap.empty()) return DeviceError{"cannot encode an empty bitmap"};
  // Maps the quality to the writer's scale of 1 to 100: 0.85 becomes 85, 0.0 is raised to 1 and
  // 1.5 is cut to 100.
  int level = std::clamp(static_cast<int>(std::lround(quality * 100.0)), 1, 100);
  std::string out;
  if (!stbi_write_jpg_to_func(appendBytes, &out, bitmap.width(), bitmap.height(), bitmap.channels(),
                              bitmap.bytes().data(), level))
    return DeviceError{"JPEG encoding failed"};
  return out;
}

DeviceResult<std::filesystem::path> ImageFile::writePng(const std::filesystem::path& file, const Bitmap& bitmap) {
  auto bytes = encodePng(bitmap);
  if (!bytes) return DeviceError{bytes.error()};
  return AtomicFile::write(file, bytes.value());
}

DeviceResult<std::filesystem::path> ImageFile::writeJpeg(const std::filesystem::path& file, const Bitmap& bitmap,
                                                          double quality) {
  auto bytes = encodeJpeg(bitmap, quality);
  if (!bytes) return DeviceError{bytes.error()};
  return AtomicFile::write(file, bytes.value());
}

// Judges the name alone, ignoring case, so "A.JPG" passes. The content is not opened;
// decodePixels() goes by the signature instead.
bool ImageFile::hasPictureExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".bmp" ||
         extension == ".gif";
}

}  // namespace qzv
