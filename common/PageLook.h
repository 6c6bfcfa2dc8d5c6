// The look of a pushed page of the client: the light grey background and a
// shown navigation bar with the page's title and the back button.
//
// Free of state. Main-loop thread only.
#pragma once

#include <string>

namespace qzv {

class Board;

class PageLook {
 public:
  // Gives `board` the page look with `title`; called when its views are made.
  static void apply(Board& board, std::string title);
};

}  // namespace qzv
