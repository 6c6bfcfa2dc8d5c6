// The device screen the client runs on: its size in points (320 x 568 by
// default, 320 x 480 for the smaller screen) and its scale (2). Templates
// choose their device variant from it, boards take its bounds.
//
// One per Application (app.shared<Screen>()); the size may be set before
// the first board is made ("screen_height" in the build settings, or a test).
// Main-loop thread only.
#pragma once

#include "platform/ui/view/Geometry.h"

#include <string>
#include <vector>

namespace qzv {

class Application;

class Screen {
 public:
  static constexpr Points width = 320;
  static constexpr Points tallHeight = 568;
  static constexpr Points shortHeight = 480;

  explicit Screen(Application& app);
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Size size() const { return size_; }
  Rect bounds() const { return {0, 0, size_.width, size_.height}; }
  Points height() const { return size_.height; }
  double scale() const { return 2; }
  bool isTall() const { return size_.height > shortHeight; }
  void setSize(Size size) { size_ = size; }

  // The template file suffixes to try, best first, ending with "" (the plain
  // name): "-568h@2x", "-568h", "@2x" on a tall screen, "@2x" on a short one.
  std::vector<std::string> templateVariants() const;

 private:
  Size size_{width, tallHeight};
};

}  // namespace qzv
