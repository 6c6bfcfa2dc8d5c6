// The quick path for the PNGs the client shows most (non-interlaced 8-bit
// RGB and RGBA): the pixels exactly as ImageFile's general codec decodes
// them, or nothing when the bytes are anything else (other colour types or
// depths, interlace, transparency or unknown critical chunks, damage of any
// kind), which the general codec then decodes or refuses. Stateless; any
// thread.
#pragma once

#include "platform/device/ImageFile.h"

#include <optional>
#include <string_view>

namespace qzv {

class PngFastDecoder {
 public:
  // Rows of width * `channels` bytes (3: RGB, 4: RGBA, alpha 255 for an RGB
  // picture) in one buffer given back through its own deleter (a buffer of
  // 2 MB or more is on huge pages), or nullopt when the
  // bytes are not a sound picture of the kind above, `channels` is neither
  // 3 nor 4 or the picture exceeds ImageFile's size limits (checked before
  // any allocation).
  static std::optional<ImageFile::DecodedPixels> decode(std::string_view bytes, int channels);
};

}  // namespace qzv
