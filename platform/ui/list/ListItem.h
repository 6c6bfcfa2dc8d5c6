// One item of a ListView, as a board's reload hook describes it: the cell
// class that shows it, the data the cell gets, its size and how it is
// placed among the list's lines (columns of a vertical list, rows of a
// horizontal one). Plain value; main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/list/CellClassName.h"
#include "platform/ui/view/Geometry.h"

namespace qzv {

enum class ListRule {
  shortestLine = 0,  // into the line that ends first (the leftmost of equals)
  acrossLines = 1,   // below (or after) every line, spanning all of them
};

struct ListItem {
  // A class added to CellClasses; empty: the item keeps its space but has no cell.
  CellClassName cellClass;
  // Given to the cell each time it is bound to the item (null included).
  Json data;
  // 0 on an axis: the cell class's template size on that axis, else the
  // line's breadth across the flow and nothing along it.
  Size size;
  ListRule rule = ListRule::shortestLine;
  // Space inside the item's slot around its cell.
  EdgeInsets insets;
};

}  // namespace qzv
