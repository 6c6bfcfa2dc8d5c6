// What the wallet and gift boards share: their cell classes, registered
// once per Application, and their template list ("#list") set up in one
// column with 0.25-second animations and the base insets, optionally with
// the client's pull-to-refresh header and load-more footer shown.
//
// Stateless; main-loop thread only.
#pragma once

#include "platform/ui/list/ListView.h"

#include <memory>

namespace qzv {

class Application;
class Board;

class WalletLists {
 public:
  static void addCellClasses(Application& app);
  // The board's "#list" set up, or null when its template has none.
  static std::shared_ptr<ListView> list(Board& board, ListView::Hook reload, int lines = 1);
  // The same with the header and footer shown and their hooks.
  static std::shared_ptr<ListView> pagedList(Board& board, ListView::Hook reload, ListView::Hook refresh,
                                             ListView::Hook loadMore, int lines = 1);
  // Stops the header's and the footer's spinners.
  static void endLoading(ListView* list);
  // The footer shown with "点击加载更多" while more pages exist, else gone.
  static void showMore(ListView* list, bool more);
};

}  // namespace qzv
