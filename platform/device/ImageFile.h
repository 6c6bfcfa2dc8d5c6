// Reads picture files (PNG, JPEG, BMP, GIF) into bitmaps and writes bitmaps
// as PNG or JPEG files, atomically. Stateless; any thread.
#pragma once

#include "platform/device/Bitmap.h"
#include "platform/device/DeviceResult.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace qzv {

class ImageFile {
 public:
  // The pixels of a picture file as RGBA, or why it is no picture.
  static DeviceResult<Bitmap> read(const std::filesystem::path& file);
  // The pixels of encoded picture bytes as RGBA.
  static DeviceResult<Bitmap> decode(std::string_view bytes);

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
