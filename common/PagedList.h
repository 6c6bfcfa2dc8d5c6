// The paged lists of the boards: one column with 0.25-second animations,
// the client's pull-to-refresh header and load-more footer shown, and the
// board's reload, refresh and load-more hooks.
//
// Free functions; main-loop thread only.
#pragma once

#include "platform/ui/list/ListView.h"

#include <memory>

namespace qzv {

class Board;

// Sets `list` up as above.
void setUpPagedList(ListView& list, ListView::Hook reload, ListView::Hook refresh, ListView::Hook loadMore);
// The board's "#list" set up as above, or null when its template has none.
std::shared_ptr<ListView> pagedList(Board& board, ListView::Hook reload, ListView::Hook refresh,
                                    ListView::Hook loadMore);

}  // namespace qzv
