/*
 * Builds and transforms 8-bit pixel buffers: cropping, greying and resampling leave the source
 * untouched and return a new bitmap. Both sized constructors end in the same check that the byte
 * count equals width * height * channels, and the unchecked arithmetic in pixel() relies on it.
 * Resizing by width alone first derives a height in whole percent and then goes through the
 * general resize.
 */
#include "platform/device/Bitmap.h"

#include "platform/device/ImageFile.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace qzv {

// Negative arguments count as 0 here so that the vector is not asked for a huge size; the
// constructor delegated to then rejects them.
Bitmap::Bitmap(int width, int height, int channels)
    : Bitmap(width, height, channels,
             std::vector<std::uint8_t>(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) *
                                       std::max(channels, 0))) {}

Bitmap::Bitmap(int width, int height, int channels, std::vector<std::uint8_t> bytes)
    : width_(width), height_(height), channels_(channels), bytes_(std::move(bytes)) {
  // Tested before the byte count, where a negative side would convert to a huge unsigned number.
  if (width < 0 || height < 0 || (channels != 1 && channels != 3 && channels != 4))
    throw std::invalid_argument("bitmap size or channel count out of range");
  if (bytes_.size() != static_cast<std::size_t>(width) * height * channels)
    throw std::invalid_argument("bitmap bytes do not match its size");
}

const std::uint8_t* Bitmap::pixel(int x, int y) const {
  return bytes_.data() + (static_cast<std::size_t>(y) * width_ + x) * channels_;
}

std::uint8_t* Bitmap::pixel(int x, int y) {
  return bytes_.data() + (static_cast<std::size_t>(y) * width_ + x) * channels_;
}

Bitmap Bitmap::cropped(int x, int y, int w, int h) const {
  // Each edge is clamped by itself, so x = -2, w = 5 on a bitmap 10 wide keeps columns 0 to 2. A
  // rectangle wholly outside gives an empty bitmap.
  int left = std::clamp(x, 0, width_), top = std::clamp(y, 0, height_);
  int right = std::clamp(x + w, left, width_), bottom = std::clamp(y + h, top, height_);
  Bitmap result(right - left, bottom - top, channels_);
  std::size_t rowBytes = static_cast<std::size_t>(result.width_) * channels_;
  for (int row = 0; row < result.height_; ++row)
    std::copy_n(pixel(left, top + row), rowBytes, result.pixel(0, row));
  return result;
}

Bitmap Bitmap::centreSquare() const {
  int side = std::min(width_, height_);
  return cropped((width_ - side) / 2, (height_ - side) / 2, side, side);
}

Bitmap Bitmap::toGrey() const {
  if (channels_ == 1) return *this;
  Bitmap grey(width_, height_, 1);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const std::uint8_t* p = pixel(x, y);
      // The weights add up to 1000, so white stays 255; pure red gives 299 * 255 / 1000 = 76.
      int luma = (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
      // Pure red at alpha 128 becomes (76 * 128 + 255 * 127) / 255 = 165; a fully clear pixel
      // becomes 255 whatever its colour.
      if (channels_ == 4) luma = (luma * p[3] + 255 * (255 - p[3])) / 255;
      *grey.pixel(x, y) = static_cast<std::uint8_t>(luma);
    }
  return grey;
}

Bitmap Bitmap::resized(int width, int height) const {
  if (empty() || width < 1 || height < 1) return Bitmap(0, 0, channels_);
  Bitmap result(width, height, channels_);
  int alpha = channels_ == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE;
  // The filter fails only when its work buffers cannot be had.
  if (!stbir_resize_uint8_generic(bytes_.data(), width_, height_, 0, result.bytes_.data(), width, height, 0,
                                  channels_, alpha, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                                  STBIR_COLORSPACE_LINEAR, nullptr))
    throw std::bad_alloc();
  return result;
}

int Bitmap::proportionalHeight(int width, int height, int newWidth) {
  if (width < 1 || height < 1 || newWidth < 1) return 0;
  // The floor of 1 prevents a division by zero when newWidth is more than 100 times the width.
  // Truncation can shift the proportions slightly: 100 x 100 redrawn 150 wide has percent 66 and
  // height 10000 / 66 = 151.
  long long percent = std::max(1LL, width * 100LL / newWidth);
  long long scaled = height * 100LL / percent;
  return static_cast<int>(std::clamp(scaled, 1LL, static_cast<long long>(ImageFile::maxSide)));
}

Bitmap Bitmap::resizedToWidth(int newWidth) const {
  return resized(newWidth, proportionalHeight(width_, height_, newWidth));
}

}  // namespace qzv
