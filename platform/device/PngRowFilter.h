// Undoes the row filters of 8-bit PNG rows (None, Sub, Up, Average, Paeth):
// a row is rebuilt from its filtered bytes and the row rebuilt above it.
// Stateless; any thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qzv {

class PngRowFilter {
 public:
  // Rebuilds `length` bytes of `pixelBytes`-byte pixels (3 or 4) into `row`
  // from `filtered` (the row after its filter byte) and `above` (the row
  // rebuilt before it; zeros for the first row). The three ranges must not
  // overlap. False when `type` is no filter (above 4), `pixelBytes` is
  // neither 3 nor 4 or `length` is no whole number of pixels.
  static bool unfilter(int type, int pixelBytes, const std::uint8_t* filtered, const std::uint8_t* above,
                       std::uint8_t* row, std::size_t length);
  // Rebuilds two consecutive rows that are both Paeth-filtered, `second`
  // below `first`, in one pass: faster than one after the other. The same
  // requirements as unfilter(); false only for a wrong `pixelBytes` or
  // `length`.
  static bool unfilterPaethPair(int pixelBytes, const std::uint8_t* firstFiltered, const std::uint8_t* secondFiltered,
                                const std::uint8_t* above, std::uint8_t* first, std::uint8_t* second,
                                std::size_t length);
};

}  // namespace qzv
