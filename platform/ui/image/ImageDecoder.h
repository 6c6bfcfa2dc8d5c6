// Turns encoded picture bytes (PNG, JPEG, GIF: the first frame) into an
// Image. Other formats, broken data and pictures too large to draw are
// refused. Stateless; any thread.
#pragma once

#include "platform/ui/image/Image.h"

#include <filesystem>
#include <string_view>

namespace qzv {

class ImageDecoder {
 public:
  // Largest side accepted, in pixels (the drawing surface's own limit).
  static constexpr int maxSide = 16384;
  // Largest picture accepted, in pixels.
  static constexpr long long maxPixels = 48LL * 1024 * 1024;

  // The picture in `bytes` at `scale`, or nullptr when the bytes are no
  // picture of a known format or it is too large.
  static ImagePtr decode(std::string_view bytes, double scale = 1);
  // The same for a file; nullptr also when it cannot be read.
  static ImagePtr decodeFile(const std::filesystem::path& file, double scale = 1);
  // Whether `bytes` start like a PNG, JPEG or GIF file.
  static bool isKnownFormat(std::string_view bytes);
};

}  // namespace qzv
