#include "platform/device/PngRowFilter.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)

// One pixel's channels in 16-bit lanes, so the Paeth arithmetic runs on all
// of them at once.
template <int bpp>
__m128i loadPixel(const Byte* pixel) {
  std::uint32_t bytes = pixel[0] | (pixel[1] << 8) | (pixel[2] << 16);
  if constexpr (bpp == 4) bytes |= std::uint32_t{pixel[3]} << 24;
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), _mm_setzero_si128());
}

template <int bpp>
void storePixel(__m128i lanes, Byte* pixel) {
  auto bytes = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
  for (int k = 0; k < bpp; ++k) pixel[k] = static_cast<Byte>(bytes >> (8 * k));
}

__m128i absolute(__m128i lanes) { return _mm_max_epi16(lanes, _mm_sub_epi16(_mm_setzero_si128(), lanes)); }

__m128i select(__m128i mask, __m128i ifSet, __m128i otherwise) {
  return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, otherwise));
}

// The neighbour (left a, above b, above-left c) nearest to a + b - c, ties
// going to a, then b, chosen by masks for all channels of a pixel at once.
template <int bpp>
void paeth(const Byte* __restrict filtered, const Byte* __restrict above, Byte* __restrict row, std::size_t length) {
  __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
  for (std::size_t i = 0; i < length; i += bpp) {
    const __m128i b = loadPixel<bpp>(above + i);
    const __m128i fromB = _mm_sub_epi16(b, c), fromA = _mm_sub_epi16(a, c);
    const __m128i pa = absolute(fromB), pb = absolute(fromA), pc = absolute(_mm_add_epi16(fromB, fromA));
    const __m128i smallest = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
    const __m128i nearer = select(_mm_cmpeq_epi16(pb, smallest), b, c);
    const __m128i nearest = select(_mm_cmpeq_epi16(pa, smallest), a, nearer);
    // Bytes added within their lanes: the sum wraps at 256 with the high bytes left 0.
    a = _mm_add_epi8(nearest, loadPixel<bpp>(filtered + i));
    storePixel<bpp>(a, row + i);
    c = b;
  }
}

#else

// The neighbour (left a, above b, above-left c) nearest to a + b - c, ties
// going to a, then b; selects, not branches, as the pixels are random.
inline int paethPredictor(int a, int b, int c) {
  int pa = b - c, pb = a - c;
  int pc = pa + pb;
  pa = pa < 0 ? -pa : pa;
  pb = pb < 0 ? -pb : pb;
  pc = pc < 0 ? -pc : pc;
  int nearer = pb <= pc ? b : c;
  return pa <= pb && pa <= pc ? a : nearer;
}

template <int bpp>
void paeth(const Byte* __restrict filtered, const Byte* __restrict above, Byte* __restrict row, std::size_t length) {
  for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<Byte>(filtered[i] + above[i]);
  for (std::size_t i = bpp; i < length; ++i)
    row[i] = static_cast<Byte>(filtered[i] + paethPredictor(row[i - bpp], above[i], above[i - bpp]));
}

#endif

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
  if (pixelBytes <= 0 || length == 0 || length % static_cast<std::size_t>(pixelBytes) != 0) return false;
  if (pixelBytes == 3) return unfilterPixels<3>(type, filtered, above, row, length);
  if (pixelBytes == 4) return unfilterPixels<4>(type, filtered, above, row, length);
  return false;
}

}  // namespace qzv
