/*
 * Fills a tightly packed RGBA buffer, four bytes a pixel, and has stb_image_write encode it into a
 * string through append(). The patterned pictures depend only on their size, since even the noise
 * is computed from x and y, so equal calls start from equal pixels.
 */
#include "tests/support/render/SamplePictures.h"

#include <stb_image_write.h>

#include <vector>

namespace qzv::test {
namespace {

// context is the string being filled. The encoder may hand over its output in pieces, so each is
// added to the end.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::vector<std::uint8_t> pattern(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      // Unsigned arithmetic, so the large products wrap instead of overflowing.
      unsigned noise = (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y) * 40503u);
      // Runs from 0 at the left edge to 255 at the right; a width of 1 divides by 1 instead of 0.
      p[0] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
      // The shift leaves 0 to 31, so blue lies in 0 to 31 or 160 to 191 on alternating 8-pixel
      // squares and fits a byte.
      p[2] = static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) * 160 + (noise >> 27));
      p[3] = 255;
    }
  return pixels;
}

}  // namespace

std::string solidPng(int width, int height, Rgba color) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = color.red;
    pixels[i + 1] = color.green;
    pixels[i + 2] = color.blue;
    pixels[i + 3] = color.alpha;
  }
  std::string bytes;
  stbi_write_png_to_func(&append, &bytes, width, height, 4, pixels.data(), width * 4);
  return bytes;
}

std::string patternPng(int width, int height) {
  std::string bytes;
  std::vector<std::uint8_t> pixels = pattern(width, height);
  stbi_write_png_to_func(&append, &bytes, width, height, 4, pixels.data(), width * 4);
  return bytes;
}

std::string patternJpeg(int width, int height, int quality) {
  std::string bytes;
  std::vector<std::uint8_t> pixels = pattern(width, height);
  stbi_write_jpg_to_func(&append, &bytes, width, height, 4, pixels.data(), quality);
  return bytes;
}

}  // namespace qzv::test
