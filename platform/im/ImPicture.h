// Prepares a picture for an image message: the JPEG copy at the requested
// compression quality and a thumbnail that fits in 200 x 200 pixels.
// Stateless; any thread.
#pragma once

#include "platform/im/ImError.h"
#include "platform/im/ImMessage.h"

#include <filesystem>

namespace qzv {

struct ImPreparedPicture {
  ImSize size;
  ImSize thumbnailSize;
};

class ImPicture {
 public:
  static constexpr int thumbnailSide = 200;

  // Reads a PNG, JPEG, BMP or GIF file and writes `picture` (JPEG at
  // `quality`, 0..1) and `thumbnail` (JPEG). fileMissing when the source
  // cannot be read as a picture (or is too large to decode); storeFailed
  // when a file cannot be written.
  static ImResult<ImPreparedPicture> prepare(const std::filesystem::path& source, double quality,
                                             const std::filesystem::path& picture,
                                             const std::filesystem::path& thumbnail);
};

}  // namespace qzv
