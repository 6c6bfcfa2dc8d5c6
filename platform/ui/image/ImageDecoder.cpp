/*
 * Checks the format first, then decodes to four-channel pixels and wraps them in an Image; a file
 * is read whole and takes the same path.
 */
#include "platform/ui/image/ImageDecoder.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/ImageFile.h"

namespace qzv {

bool ImageDecoder::isKnownFormat(std::string_view bytes) {
  auto format = ImageFile::formatOf(bytes);
  // BMP is refused here although formatOf() can name it.
  return format && *format != PictureFormat::bmp;
}

ImagePtr ImageDecoder::decode(std::string_view bytes, double scale) {
  if (!isKnownFormat(bytes)) return nullptr;
  auto decoded = ImageFile::decodePixels(bytes, 4);
  if (!decoded) return nullptr;
  // The codec's buffer becomes the picture's own: decoded once, converted in place.
  ImageFile::DecodedPixels pixels = std::move(decoded).value();
  // Taken before release() gives up the buffer, because the picture must free it with the codec's
  // own deleter.
  auto release = pixels.bytes.get_deleter();
  return Image::adoptRgba(pixels.bytes.release(), pixels.width, pixels.height, scale, release);
}

ImagePtr ImageDecoder::decodeFile(const std::filesystem::path& file, double scale) {
  auto bytes = AtomicFile::read(file);
  return bytes ? decode(bytes.value(), scale) : nullptr;
}

}  // namespace qzv
