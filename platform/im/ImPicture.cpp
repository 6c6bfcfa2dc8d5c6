/*
 * Reads the source once, writes it out again as a JPEG together with a reduced copy, and returns
 * the pixel sizes of both.
 */
#include "platform/im/ImPicture.h"

#include "platform/device/ImageFile.h"

#include <algorithm>
#include <cmath>

namespace qzv {

namespace {

// The picture scaled down, never up, to fit in `side` x `side` pixels.
Bitmap fitted(const Bitmap& source, int side) {
  // The longer side sets the scale: 1000 x 500 with side 200 gives 0.2, so 200 x 100.
  double scale = std::min(1.0, static_cast<double>(side) / std::max(source.width(), source.height()));
  // Rounding could turn a thin side into zero: 3000 x 4 scales to 200 x 0.27, and the height is
  // held at 1.
  return source.resized(std::max(1, static_cast<int>(std::lround(source.width() * scale))),
                        std::max(1, static_cast<int>(std::lround(source.height() * scale))));
}

}  // namespace

ImResult<ImPreparedPicture> ImPicture::prepare(const std::filesystem::path& source, double quality,
                                               const std::filesystem::path& picture,
                                               const std::filesystem::path& thumbnail) {
  // RGB: both files are JPEG, which keeps no alpha.
  auto pixels = ImageFile::read(source, 3);
  if (!pixels)
    return ImError::make(ImErrorCode::fileMissing, "not a picture file: " + source.filename().string());
  const Bitmap& full = pixels.value();
  Bitmap small = fitted(full, thumbnailSide);
  // The thumbnail is written only after the picture succeeded.
  if (!ImageFile::writeJpeg(picture, full, quality) || !ImageFile::writeJpeg(thumbnail, small, 0.8))
    return ImError::make(ImErrorCode::storeFailed, "cannot write the picture files");
  return ImPreparedPicture{ImSize{full.width(), full.height()}, ImSize{small.width(), small.height()}};
}

}  // namespace qzv
