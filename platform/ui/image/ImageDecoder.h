// Turns encoded picture bytes (PNG, JPEG, GIF: the first frame) into an
// Image at a scale, through the client's picture codec (ImageFile). Other
// formats, broken data and pictures too large to draw are refused.
// Stateless; any thread.
#pragma once

#include "platform/ui/image/Image.h"

#include <filesystem>
#include <string_view>

namespace qzv {

class ImageDecoder {
 public:
  // The picture in `bytes` at `scale`, or nullptr when the bytes are no
  // picture of a known format or it is too large.
  static ImagePtr decode(std::string_view bytes, double scale = 1);
  // The same for a file; nullptr also when it cannot be read.
  static ImagePtr decodeFile(const std::filesystem::path& file, double scale = 1);
  // Whether `bytes` start like a PNG, JPEG or GIF file.
  static bool isKnownFormat(std::string_view bytes);
};

}  // namespace qzv
