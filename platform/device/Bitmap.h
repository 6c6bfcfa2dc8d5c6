// Pixels in memory: 8 bits per channel, rows top to bottom, channels
// interleaved (1 = grey, 3 = RGB, 4 = RGBA with straight alpha). The shared
// picture form of the device services (photos, QR codes, shared images).
// A plain value; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace qzv {

class Bitmap {
 public:
  Bitmap() = default;
  // A bitmap of the given size with every byte 0. Requires channels 1, 3 or 4.
  Bitmap(int width, int height, int channels);
  // Adopts `bytes`, which must hold width * height * channels bytes.
  Bitmap(int width, int height, int channels, std::vector<std::uint8_t> bytes);

  int width() const { return width_; }
  int height() const { return height_; }
  int channels() const { return channels_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  // The first channel byte of pixel (x, y); requires a point inside the bitmap.
  const std::uint8_t* pixel(int x, int y) const;
  std::uint8_t* pixel(int x, int y);

  // The rectangle (x, y, w, h) as a new bitmap; the rectangle is clipped to the bitmap.
  Bitmap cropped(int x, int y, int w, int h) const;
  // The largest centred square.
  Bitmap centreSquare() const;
  // Grey levels (0 black .. 255 white); alpha is composited over white.
  Bitmap toGrey() const;
  // A copy redrawn at `width` x `height` pixels (scale 1), resampled; with
  // alpha, colours are weighted by it so that clear pixels do not darken
  // their neighbours. An empty bitmap, or a size below 1 x 1, gives an empty
  // bitmap.
  Bitmap resized(int width, int height) const;
  // The height a `width` x `height` picture keeps its proportions at when
  // redrawn `newWidth` wide, in whole percent: height * 100 / (width * 100 /
  // newWidth), both divisions truncated. A picture under 1 % of `newWidth`
  // counts as 1 %; the result is at least 1 and at most ImageFile::maxSide.
  // 0 for an empty picture or a `newWidth` below 1.
  static int proportionalHeight(int width, int height, int newWidth);
  // A copy redrawn `newWidth` wide and proportionalHeight() high.
  Bitmap resizedToWidth(int newWidth) const;

  bool operator==(const Bitmap&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  int channels_ = 4;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace qzv
