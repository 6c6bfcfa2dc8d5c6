// The search views a product list board puts up on its first appearance:
// the dimming background over the whole of the board's view (hidden as
// made) and the search bar, as wide as the view and 44 points high, as the
// navigation bar's title.
//
// A plain value of the two views, which the board keeps. Main-loop thread only.
#pragma once

#include "market/ProductListSearchCells.h"

#include <memory>

namespace qzv {

class Board;

struct ProductListSearchViews {
  static constexpr Points barHeight = 44;

  std::shared_ptr<B1_ProductListSearchBarCell_iPhone> bar;
  std::shared_ptr<B1_ProductListSearchBackgroundCell_iPhone> background;

  // Makes both views and puts them on `board`.
  static ProductListSearchViews install(Board& board);
};

}  // namespace qzv
