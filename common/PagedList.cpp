/*
 * Prepares a list view for a paged board and installs the board's three hooks on it; pagedList()
 * first looks the list up in the board and then runs the same setup.
 */
#include "common/PagedList.h"

#include "common/CommonFootLoader.h"
#include "common/CommonPullLoader.h"
#include "platform/ui/board/Board.h"

namespace qzv {

void setUpPagedList(ListView& list, ListView::Hook reload, ListView::Hook refresh, ListView::Hook loadMore) {
  list.setLineCount(1);
  list.setAnimationSeconds(0.25);
  list.setHeaderClass<CommonPullLoader>();
  list.setFooterClass<CommonFootLoader>();
  list.showHeader(true);
  list.showFooter(true);
  list.whileReloading(std::move(reload));
  list.onRefresh(std::move(refresh));
  list.onLoadMore(std::move(loadMore));
}

std::shared_ptr<ListView> pagedList(Board& board, ListView::Hook reload, ListView::Hook refresh,
                                    ListView::Hook loadMore) {
  // A view under "#list" that is no ListView casts to null like a missing one, and the hooks are
  // then never installed.
  View* found = board.query("#list").view();
  auto list = std::dynamic_pointer_cast<ListView>(found ? found->shared() : nullptr);
  if (list) setUpPagedList(*list, std::move(reload), std::move(refresh), std::move(loadMore));
  return list;
}

}  // namespace qzv
