#include "platform/ui/image/ImageDecoder.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/ImageFile.h"

namespace qzv {

bool ImageDecoder::isKnownFormat(std::string_view bytes) {
  auto format = ImageFile::formatOf(bytes);
  return format && *format != PictureFormat::bmp;
}

ImagePtr ImageDecoder::decode(std::string_view bytes, double scale) {
  if (!isKnownFormat(bytes)) return nullptr;
  ImagePtr image;
  ImageFile::decodeInPlace(bytes, 4, [&](const std::uint8_t* rgba, int width, int height) {
    image = Image::fromRgba(rgba, width, height, scale);
  });
  return image;
}

ImagePtr ImageDecoder::decodeFile(const std::filesystem::path& file, double scale) {
  auto bytes = AtomicFile::read(file);
  return bytes ? decode(bytes.value(), scale) : nullptr;
}

}  // namespace qzv
