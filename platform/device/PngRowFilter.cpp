#include "platform/device/PngRowFilter.h"

#include <cstring>

#include <emmintrin.h>

namespace qzv {
namespace {

using Byte = std::uint8_t;

template <int bpp>
void sub(const Byte* __restrict filtered, Byte* __restrict row, std::size_t length) {
  for (std::size_t i = 0; i < bpp; ++i) row[i] = filtered[i];
  for (std::size_t i = bpp; i < length; ++i) row[i] = static_cast<Byte>(filtered[i] + row[i - bpp]);
}

// Sixteen bytes added at once: the compiler leaves the plain loop unvectorised at -O2.
using Block = Byte __attribute__((vector_size(16)));

void up(const Byte* __restrict filtered, const Byte* __restrict above, Byte* __restrict row, std::size_t length) {
  std::size_t i = 0;
  for (; i + sizeof(Block) <= length; i += sizeof(Block)) {
    Block sum, addend;
    std::memcpy(&sum, filtered + i, sizeof(Block));
    std::memcpy(&addend, above + i, sizeof(Block));
    sum += addend;
    std::memcpy(row + i, &sum, sizeof(Block));
  }
  for (; i < length; ++i) row[i] = static_cast<Byte>(filtered[i] + above[i]);
}

template <int bpp>
void average(const Byte* __restrict filtered, const Byte* __restrict above, Byte* __restrict row,
             std::size_t length) {
  for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<Byte>(filtered[i] + (above[i] >> 1));
  for (std::size_t i = bpp; i < length; ++i)
    row[i] = static_cast<Byte>(filtered[i] + ((row[i - bpp] + above[i]) >> 1));
}

// One pixel's channels in 16-bit lanes, so the Paeth arithmetic runs on all
// of them at once. `whole` (four bytes readable) allows one load; for RGB the
// fourth lane then holds the next pixel's first byte, which is never stored.
template <int bpp>
__m128i loadPixel(const Byte* pixel, bool whole) {
  std::uint32_t bytes;
  if (bpp == 4 || whole)
    std::memcpy(&bytes, pixel, 4);
  else
    bytes = pixel[0] | (pixel[1] << 8) | (pixel[2] << 16);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), _mm_setzero_si128());
}

// Stores the pixel's bytes; `whole` (a next pixel follows, stored later)
// allows one four-byte store for RGB too.
template <int bpp>
void storePixel(__m128i lanes, Byte* pixel, bool whole) {
  auto bytes = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
  if (bpp == 4 || whole) {
    std::memcpy(pixel, &bytes, 4);
  } else {
    for (int k = 0; k < bpp; ++k) pixel[k] = static_cast<Byte>(bytes >> (8 * k));
  }
}

__m128i absolute(__m128i lanes) { return _mm_max_epi16(lanes, _mm_sub_epi16(_mm_setzero_si128(), lanes)); }

__m128i select(__m128i mask, __m128i ifSet, __m128i otherwise) {
  return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, otherwise));
}

// The pixel rebuilt from its filtered bytes and the neighbour (left a, above
// b, above-left c) nearest to a + b - c, ties going to a, then b, chosen by
// masks for all channels at once.
[[gnu::always_inline]] inline __m128i paethPixel(__m128i a, __m128i b, __m128i c, __m128i filtered) {
  const __m128i fromB = _mm_sub_epi16(b, c), fromA = _mm_sub_epi16(a, c);
  const __m128i pa = absolute(fromB), pb = absolute(fromA), pc = absolute(_mm_add_epi16(fromB, fromA));
  const __m128i smallest = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
  const __m128i nearer = select(_mm_cmpeq_epi16(pb, smallest), b, c);
  const __m128i nearest = select(_mm_cmpeq_epi16(pa, smallest), a, nearer);
  // Bytes added within their lanes: the sum wraps at 256 with the high bytes left 0.
  return _mm_add_epi8(nearest, filtered);
}

// Rebuilds the pixel at `filtered` into `out` below `above`; the left (a)
// and above-left (c) neighbours move on to the next pixel.
template <int bpp>
[[gnu::always_inline]] inline void paethStep(__m128i& a, __m128i& c, __m128i above, const Byte* filtered, Byte* out,
                                             bool whole) {
  a = paethPixel(a, above, c, loadPixel<bpp>(filtered, whole));
  storePixel<bpp>(a, out, whole);
  c = above;
}

template <int bpp>
void paeth(const Byte* __restrict filtered, const Byte* __restrict above, Byte* __restrict row, std::size_t length) {
  __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
  for (std::size_t i = 0; i < length; i += bpp) {
    const bool whole = i + bpp < length;
    paethStep<bpp>(a, c, loadPixel<bpp>(above + i, whole), filtered + i, row + i, whole);
  }
}

// Two rows in one pass, the second a pixel's work behind the first: each
// row's pixels depend on the one to their left, two rows give the processor
// two independent chains.
template <int bpp>
void paethPair(const Byte* __restrict firstFiltered, const Byte* __restrict secondFiltered,
               const Byte* __restrict above, Byte* __restrict first, Byte* __restrict second, std::size_t length) {
  __m128i a1 = _mm_setzero_si128(), c1 = _mm_setzero_si128(), a2 = _mm_setzero_si128(), c2 = _mm_setzero_si128();
  for (std::size_t i = 0; i < length; i += bpp) {
    const bool whole = i + bpp < length;
    paethStep<bpp>(a1, c1, loadPixel<bpp>(above + i, whole), firstFiltered + i, first + i, whole);
    paethStep<bpp>(a2, c2, a1, secondFiltered + i, second + i, whole);
  }
}

bool wholePixels(int pixelBytes, std::size_t length) {
  return (pixelBytes == 3 || pixelBytes == 4) && length > 0 && length % static_cast<std::size_t>(pixelBytes) == 0;
}

template <int bpp>
bool unfilterPixels(int type, const Byte* filtered, const Byte* above, Byte* row, std::size_t length) {
  switch (type) {
    case 0: std::memcpy(row, filtered, length); return true;
    case 1: sub<bpp>(filtered, row, length); return true;
    case 2: up(filtered, above, row, length); return true;
    case 3: average<bpp>(filtered, above, row, length); return true;
    case 4: paeth<bpp>(filtered, above, row, length); return true;
    default: return false;
  }
}

}  // namespace

bool PngRowFilter::unfilter(int type, int pixelBytes, const std::uint8_t* filtered, const std::uint8_t* above,
                            std::uint8_t* row, std::size_t length) {
  if (!wholePixels(pixelBytes, length)) return false;
  return pixelBytes == 3 ? unfilterPixels<3>(type, filtered, above, row, length)
                         : unfilterPixels<4>(type, filtered, above, row, length);
}

bool PngRowFilter::unfilterPaethPair(int pixelBytes, const std::uint8_t* firstFiltered,
                                     const std::uint8_t* secondFiltered, const std::uint8_t* above,
                                     std::uint8_t* first, std::uint8_t* second, std::size_t length) {
  if (!wholePixels(pixelBytes, length)) return false;
  if (pixelBytes == 3)
    paethPair<3>(firstFiltered, secondFiltered, above, first, second, length);
  else
    paethPair<4>(firstFiltered, secondFiltered, above, first, second, length);
  return true;
}

}  // namespace qzv
