// The list of a field editor that offers the server's choices: the board's
// template list, one cell per entry of a model's list in the reply's order,
// each sliding 0.25 s into place on a reload.
//
// Free of state. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/list/CellClassName.h"
#include "platform/ui/view/Geometry.h"

#include <functional>
#include <memory>
#include <string_view>

namespace qzv {

class Board;
class ListView;

class ChoiceList {
 public:
  struct Shape {
    std::string_view selector;
    int lines = 1;
    EdgeInsets inset;
    CellClassName cellClass;
    // The cells' height; 0: the cell template's.
    Points cellHeight = 0;
  };

  // Sets up the list `shape` names on `board` to show `entries()` (read at
  // every reload); null when the template has no such list.
  static std::shared_ptr<ListView> bind(Board& board, const Shape& shape, std::function<const Json&()> entries);
};

}  // namespace qzv
