// The paged lists of the order screens (the order list, the trade
// notices): one column with 0.25-second animations, the client's
// pull-to-refresh header and load-more footer shown, and the board's
// reload, refresh and load-more hooks.
//
// Free function; main-loop thread only.
#pragma once

#include "platform/ui/list/ListView.h"

namespace qzv {

// Sets `list` up as above.
void setUpPagedList(ListView& list, ListView::Hook reload, ListView::Hook refresh, ListView::Hook loadMore);

}  // namespace qzv
