// The one picture codec of the client: decodes PNG, JPEG, GIF (the first
// frame) and BMP bytes or files into bitmaps (RGBA unless asked otherwise),
// and encodes bitmaps as PNG or JPEG, written to files atomically. Bytes that do not start like one of
// those formats, broken data and pictures too large to hold are refused
// before any pixel is allocated. Stateless; any thread.
#pragma once

#include "platform/device/Bitmap.h"
#include "platform/device/DeviceResult.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

enum class PictureFormat { png, jpeg, gif, bmp };

class ImageFile {
 public:
  // Largest side decoded, in pixels (what a drawing surface takes).
  static constexpr int maxSide = 16384;
  // Largest picture decoded, in pixels.
  static constexpr long long maxPixels = 48LL * 1024 * 1024;

  // The format whose signature `bytes` start with, or nullopt.
  static std::optional<PictureFormat> formatOf(std::string_view bytes);

  // The pixels of a picture file as RGBA, or why it is no picture.
  // `channels` 3 asks for RGB instead (alpha dropped), 1 for grey.
  static DeviceResult<Bitmap> read(const std::filesystem::path& file, int channels = 4);
  // The pixels of encoded picture bytes, as read() gives them, or why they
  // are refused.
  static DeviceResult<Bitmap> decode(std::string_view bytes, int channels = 4);
  // Pixels as the codec decoded them: rows of width * channels bytes in the
  // codec's own buffer, which the deleter gives back to the codec.
  struct DecodedPixels {
    std::unique_ptr<std::uint8_t, void (*)(void*)> bytes{nullptr, nullptr};
    int width = 0;
    int height = 0;
  };
  // Decodes as decode() does, but hands over the codec's buffer instead of
  // copying it into a bitmap, for a caller that makes it its final buffer.
  static DeviceResult<DecodedPixels> decodePixels(std::string_view bytes, int channels);

  // PNG bytes of a bitmap of any channel count.
  static DeviceResult<std::string> encodePng(const Bitmap& bitmap);
  // JPEG bytes at `quality` from 0.0 to 1.0 (alpha is dropped).
  static DeviceResult<std::string> encodeJpeg(const Bitmap& bitmap, double quality);

  static DeviceResult<std::filesystem::path> writePng(const std::filesystem::path& file, const Bitmap& bitmap);
  static DeviceResult<std::filesystem::path> writeJpeg(const std::filesystem::path& file, const Bitmap& bitmap,
                                                       double quality);

  // True when the file name's extension is one that read() understands.
  static bool hasPictureExtension(const std::filesystem::path& file);
};

}  // namespace qzv
