#include "platform/im/ImPicture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace qzv {

namespace {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

bool writeJpeg(const std::filesystem::path& file, const Pixels& pixels, double quality) {
  int level = std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
  return stbi_write_jpg(file.c_str(), pixels.width, pixels.height, 3, pixels.rgb.data(), level) != 0;
}

Pixels fitted(const Pixels& source, int side) {
  double scale = std::min(1.0, static_cast<double>(side) / std::max(source.width, source.height));
  Pixels result;
  result.width = std::max(1, static_cast<int>(std::lround(source.width * scale)));
  result.height = std::max(1, static_cast<int>(std::lround(source.height * scale)));
  result.rgb.resize(static_cast<std::size_t>(result.width) * result.height * 3);
  stbir_resize_uint8(source.rgb.data(), source.width, source.height, 0, result.rgb.data(), result.width,
                     result.height, 0, 3);
  return result;
}

}  // namespace

ImResult<ImPreparedPicture> ImPicture::prepare(const std::filesystem::path& source, double quality,
                                               const std::filesystem::path& picture,
                                               const std::filesystem::path& thumbnail) {
  Pixels pixels;
  int channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> decoded(
      stbi_load(source.c_str(), &pixels.width, &pixels.height, &channels, 3), stbi_image_free);
  if (!decoded)
    return ImError::make(ImErrorCode::fileMissing, "not a picture file: " + source.filename().string());
  pixels.rgb.assign(decoded.get(), decoded.get() + static_cast<std::size_t>(pixels.width) * pixels.height * 3);
  Pixels small = fitted(pixels, thumbnailSide);
  if (!writeJpeg(picture, pixels, quality) || !writeJpeg(thumbnail, small, 0.8))
    return ImError::make(ImErrorCode::storeFailed, "cannot write the picture files");
  return ImPreparedPicture{ImSize{pixels.width, pixels.height}, ImSize{small.width, small.height}};
}

}  // namespace qzv
