/*
 * Gives several boards the same list set-up, leaving each board to supply its three hooks.
 */
#include "market/PagedList.h"

#include "platform/ui/board/Board.h"
#include "common/CommonFootLoader.h"
#include "common/CommonPullLoader.h"

namespace qzv {

std::shared_ptr<ListView> pagedList(Board& board, ListView::Hook reload, ListView::Hook refresh,
                                    ListView::Hook loadMore) {
  View* found = board.query("#list").view();
  // The query yields a plain pointer; shared() turns it into shared ownership for the caller. A
  // "#list" of another view class fails the cast and also gives null.
  auto list = std::dynamic_pointer_cast<ListView>(found ? found->shared() : nullptr);
  if (!list) return nullptr;
  list->setLineCount(1);
  list->setAnimationSeconds(0.25);
  list->setHeaderClass<CommonPullLoader>();
  list->setFooterClass<CommonFootLoader>();
  list->showHeader(true);
  list->showFooter(true);
  list->whileReloading(std::move(reload));
  list->onRefresh(std::move(refresh));
  list->onLoadMore(std::move(loadMore));
  return list;
}

}  // namespace qzv
