// A QR code symbol made with libqrencode from the UTF-8 bytes of a text, as
// a matrix of modules, and its rendering to a grey bitmap at a whole-number
// scale without interpolation. A plain value; any thread.
#pragma once

#include "platform/device/Bitmap.h"
#include "platform/device/DeviceResult.h"

#include <string_view>
#include <vector>

namespace qzv {

enum class QrErrorCorrection { low, medium, quartile, high };

class QrCode {
 public:
  // The symbol of `text` (8-bit mode, the smallest version that fits), or
  // why none can be made (empty or too long a text).
  static DeviceResult<QrCode> encode(std::string_view text, QrErrorCorrection level = QrErrorCorrection::medium);

  // Modules per side.
  int width() const { return width_; }
  bool isDark(int x, int y) const { return dark_[static_cast<std::size_t>(y) * width_ + x]; }

  // One grey pixel block of `scale` x `scale` per module (dark 0, light 255),
  // with `quietZone` light modules around the symbol.
  Bitmap render(int scale, int quietZone = 0) const;

 private:
  QrCode(int width, std::vector<bool> dark) : width_(width), dark_(std::move(dark)) {}
  int width_;
  std::vector<bool> dark_;
};

}  // namespace qzv
