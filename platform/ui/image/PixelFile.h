// A large picture kept as the pixels the screen draws from (Image's own
// premultiplied 32-bit words) in a file beside its picture file, made at
// build time: mapping it gives the picture without decoding it and without
// fresh memory for its pixels, which the system's file cache already holds.
// The file names the picture file it was made from by that file's size and
// CRC-32; one made from other bytes, cut short or of another layout is not
// used. Stateless; any thread.
#pragma once

#include "platform/ui/image/Image.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace qzv {

class PixelFile {
 public:
  // A picture whose pixels take fewer bytes decodes quickly: it gets no file.
  static constexpr std::size_t smallestPicture = std::size_t{1} << 20;

  // The pixel file's name for the picture file `pictureFile` ("a@2x.png"
  // gives "a@2x.png.pixels").
  static std::string nameFor(std::string_view pictureFile);
  // The bytes of the pixel file holding `image`, made from the picture file
  // whose bytes are `source`.
  static std::string bytesOf(const Image& image, std::string_view source);
  // The picture stored in `file` at `scale`, its pixels mapped from the file,
  // when the file is a sound pixel file made from `source`; nullptr when it
  // is missing, damaged or made from other bytes.
  static ImagePtr map(const std::filesystem::path& file, std::string_view source, double scale);
};

}  // namespace qzv
