// The grid of name tiles on the group screens: rows of five 60-point places,
// always with room for one more tile after the names (4 names make one row,
// 5 make two), filled row by row. Stateless; any thread.
#pragma once

#include "platform/ui/view/Geometry.h"

#include <cstddef>

namespace qzv {

class GroupGrid {
 public:
  static constexpr Points tileSize = 60;
  static constexpr int columns = 5;

  GroupGrid() = delete;

  // ⌈(names + 1) / 5⌉.
  static int rows(std::size_t names) { return static_cast<int>((names + 1 + columns - 1) / columns); }
  static Points height(std::size_t names) { return rows(names) * tileSize; }
  // The frame of place `index` (a name's tile).
  static Rect place(std::size_t index) {
    const auto column = static_cast<Points>(index % columns);
    const auto row = static_cast<Points>(index / columns);
    return {column * tileSize, row * tileSize, tileSize, tileSize};
  }
  // The 50-point add button in place `index`.
  static Rect addButton(std::size_t index) {
    const Rect at = place(index);
    return {at.x + 5, at.y + 10, 50, 50};
  }
};

}  // namespace qzv
