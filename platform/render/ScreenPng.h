// Screenshots as PNG files: rows of Cairo's 32-bit 0x00RRGGBB pixels written
// as an 8-bit RGB PNG. Wide pictures are compressed in horizontal bands on
// several threads at once: each band is a piece of one zlib stream that ends
// on a byte boundary, so the pieces join into the picture's single stream
// and any PNG reader reads it as usual.
//
// Stateless; any thread.
#pragma once

#include <cstdio>

namespace qzv {

class ScreenPng {
 public:
  // Writes `height` rows of `width` pixels, `rowBytes` apart, to `out`; false
  // when the file cannot be written or the picture is empty.
  static bool write(std::FILE* out, const unsigned char* rows, int rowBytes, int width, int height);
};

}  // namespace qzv
