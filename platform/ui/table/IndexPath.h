// A row of a table: its section and its row within the section. Plain value.
#pragma once

#include <compare>

namespace qzv {

struct IndexPath {
  int section = 0;
  int row = 0;
  auto operator<=>(const IndexPath&) const = default;
};

}  // namespace qzv
