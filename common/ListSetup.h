// How a board sets up a list of its template: `lines` lines, cells sliding
// 0.25 s into place on a reload, the board's reload hook, the client-wide
// base insets or an inset of the board's own, and the client's
// pull-to-refresh header (CommonPullLoader) and load-more footer
// (CommonFootLoader), each shown exactly when the board gives its hook. A
// list that pages through a Pager takes both hooks from it (Pager::refresh,
// Pager::loadMore) unless the board gives its own.
//
// Free functions over a plain value; main-loop thread only.
#pragma once

#include "platform/ui/list/ListView.h"

#include <memory>
#include <optional>
#include <string_view>

namespace qzv {

class Board;
class Pager;

struct ListSetup {
  // The list's element in the board's template.
  std::string_view selector = "#list";
  int lines = 1;
  // The client-wide base insets of lists (ListView::applyBaseInsets).
  bool baseInsets = false;
  // The content inset instead, when given.
  std::optional<EdgeInsets> inset;
  ListView::Hook reload;
  // None (and no pager): no pull-to-refresh header.
  ListView::Hook refresh;
  // None (and no pager): no load-more footer.
  ListView::Hook loadMore;
  // The list's pages; outlives the list's hooks (the board owns both).
  Pager* pager = nullptr;
};

// Sets `list` up as `setup` says.
void setUpList(ListView& list, ListSetup setup);
// The board's list `setup.selector` set up, or null when its template has none.
std::shared_ptr<ListView> setUpList(Board& board, ListSetup setup);

}  // namespace qzv
