#include "platform/device/ImageFile.h"

#include "platform/device/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

// The codecs stay private to this file, so no other user of them can clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace qzv {
namespace {

void appendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

DeviceResult<Bitmap> ImageFile::read(const std::filesystem::path& file) {
  auto content = AtomicFile::read(file);
  if (!content) return DeviceError{content.error()};
  auto bitmap = decode(content.value());
  if (!bitmap) return DeviceError{file.string() + " is no picture: " + bitmap.error()};
  return bitmap;
}

DeviceResult<Bitmap> ImageFile::decode(std::string_view bytes) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) return DeviceError{stbi_failure_reason() ? stbi_failure_reason() : "unknown format"};
  std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return Bitmap(width, height, 4, std::move(rgba));
}

DeviceResult<std::string> ImageFile::encodePng(const Bitmap& bitmap) {
  if (bitmap.empty()) return DeviceError{"cannot encode an empty bitmap"};
  std::string out;
  if (!stbi_write_png_to_func(appendBytes, &out, bitmap.width(), bitmap.height(), bitmap.channels(),
                              bitmap.bytes().data(), bitmap.width() * bitmap.channels()))
    return DeviceError{"PNG encoding failed"};
  return out;
}

DeviceResult<std::string> ImageFile::encodeJpeg(const Bitmap& bitmap, double quality) {
  if (bitmap.empty()) return DeviceError{"cannot encode an empty bitmap"};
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

bool ImageFile::hasPictureExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".bmp" ||
         extension == ".gif";
}

}  // namespace qzv
