// The lists of the social pages: the board's template list ("#list") in
// one column with 0.25-second animations over the board's reload hook, and
// the two ways a page ends its loaders.
//
// Free of state. Main-loop thread only.
#pragma once

#include "platform/ui/list/ListView.h"

#include <memory>

namespace qzv {

class Board;

class SocialList {
 public:
  // The board's "#list" set up as above, or null when its template has none.
  static std::shared_ptr<ListView> make(Board& board, ListView::Hook rows);
  // Nothing more to load: ends the footer's loading and hides it.
  static void noMore(ListView* list);
  // Ends the header's and the footer's loading.
  static void endLoading(ListView* list);
};

}  // namespace qzv
