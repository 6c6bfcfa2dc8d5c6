/*
 * Applies a setup value to a list. Hooks missing from it are filled from the pager first, because
 * the later steps show the header and footer by testing those hooks.
 */
#include "common/ListSetup.h"

#include "common/CommonFootLoader.h"
#include "common/CommonPullLoader.h"
#include "common/Pager.h"
#include "platform/ui/board/Board.h"

namespace qzv {

void setUpList(ListView& list, ListSetup setup) {
  if (Pager* pager = setup.pager) {
    // Each hook is filled on its own, so a board can replace one and leave the other to the pager.
    if (!setup.refresh) setup.refresh = [pager](ListView& shown) { pager->refresh(&shown); };
    if (!setup.loadMore) setup.loadMore = [pager](ListView& shown) { pager->loadMore(&shown); };
  }
  list.setLineCount(setup.lines);
  list.setAnimationSeconds(0.25);
  // An inset of the board's own wins when baseInsets is set too.
  if (setup.inset)
    list.setContentInset(*setup.inset);
  else if (setup.baseInsets)
    list.applyBaseInsets();
  if (setup.refresh) {
    list.setHeaderClass<CommonPullLoader>();
    list.showHeader(true);
    list.onRefresh(std::move(setup.refresh));
  }
  if (setup.loadMore) {
    list.setFooterClass<CommonFootLoader>();
    list.showFooter(true);
    list.onLoadMore(std::move(setup.loadMore));
  }
  list.whileReloading(std::move(setup.reload));
}

std::shared_ptr<ListView> setUpList(Board& board, ListSetup setup) {
  std::shared_ptr<ListView> list = board.query(setup.selector).sharedAs<ListView>();
  if (list) setUpList(*list, std::move(setup));
  return list;
}

}  // namespace qzv
