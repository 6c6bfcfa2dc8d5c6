// The paged lists of the market's boards: the board's template list
// ("#list") in one column with 0.25-second animations, the client's
// pull-to-refresh header and load-more footer shown, and the board's
// reload, refresh and load-more hooks.
//
// Free function; main-loop thread only.
#pragma once

#include "platform/ui/list/ListView.h"

#include <memory>

namespace qzv {

class Board;

// The board's "#list" set up as above, or null when its template has none.
std::shared_ptr<ListView> pagedList(Board& board, ListView::Hook reload, ListView::Hook refresh,
                                    ListView::Hook loadMore);

}  // namespace qzv
