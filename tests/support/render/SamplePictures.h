// Encoded pictures made on the spot for tests and benchmarks: PNG and JPEG
// bytes of a given size, a gradient with a pattern so that JPEG cannot
// squeeze it to nothing. Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace qzv::test {

struct Rgba {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
};

// A picture of one colour.
std::string solidPng(int width, int height, Rgba color);
// A patterned picture.
std::string patternPng(int width, int height);
std::string patternJpeg(int width, int height, int quality = 90);

}  // namespace qzv::test
