#include "payment/WalletLists.h"

#include "common/CommonFootLoader.h"
#include "common/CommonPullLoader.h"
#include "payment/GiftCataCell_iPhone.h"
#include "payment/GiftCell_iPhone.h"
#include "payment/GiftSystemCell_iPhone.h"
#include "payment/PocketCell_iPhone.h"
#include "payment/PocketInOutDetailCell_iPhone.h"
#include "payment/PocketLogCell_iPhone.h"
#include "platform/core/Application.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/LoadMoreFooter.h"

namespace qzv {

void WalletLists::addCellClasses(Application& app) {
  auto& cells = app.shared<CellClasses>();
  cells.addOnce<PocketCell_iPhone>();
  cells.addOnce<PocketLogCell_iPhone>();
  cells.addOnce<PocketInOutDetailCell_iPhone>();
  cells.addOnce<GiftSystemCell_iPhone>();
  cells.addOnce<GiftCataCell_iPhone>();
  cells.addOnce<GiftCell_iPhone>();
}

std::shared_ptr<ListView> WalletLists::list(Board& board, ListView::Hook reload, int lines) {
  View* found = board.query("#list").view();
  auto list = std::dynamic_pointer_cast<ListView>(found ? found->shared() : nullptr);
  if (!list) return nullptr;
  list->setLineCount(lines);
  list->setAnimationSeconds(0.25);
  list->applyBaseInsets();
  list->whileReloading(std::move(reload));
  return list;
}

std::shared_ptr<ListView> WalletLists::pagedList(Board& board, ListView::Hook reload, ListView::Hook refresh,
                                                 ListView::Hook loadMore, int lines) {
  auto paged = list(board, std::move(reload), lines);
  if (!paged) return nullptr;
  paged->setHeaderClass<CommonPullLoader>();
  paged->setFooterClass<CommonFootLoader>();
  paged->showHeader(true);
  paged->showFooter(true);
  paged->onRefresh(std::move(refresh));
  paged->onLoadMore(std::move(loadMore));
  return paged;
}

void WalletLists::endLoading(ListView* list) {
  if (!list) return;
  list->endLoading();
}

void WalletLists::showMore(ListView* list, bool more) {
  if (!list) return;
  list->showFooter(more);
  list->footer().setMore(more, true);
}

}  // namespace qzv
