// A colour with alpha, each part 0..1, as styles and views carry it.
// Plain value; any thread.
#pragma once

namespace qzv {

struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;

  bool operator==(const Color&) const = default;

  // From 0..255 channels: Color::rgb(243, 243, 242).
  static constexpr Color rgb(int r, int g, int b, double alpha = 1) {
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
  }
  // A grey level 0 (black) .. 1 (white).
  static constexpr Color white(double level, double alpha = 1) { return {level, level, level, alpha}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  bool isClear() const { return alpha <= 0; }
};

}  // namespace qzv
