/*
 * Gives a list its column, animation, loaders and the three hooks of its board.
 */
#include "orders/PagedOrderList.h"

#include "common/CommonFootLoader.h"
#include "common/CommonPullLoader.h"

namespace qzv {

void setUpPagedList(ListView& list, ListView::Hook reload, ListView::Hook refresh, ListView::Hook loadMore) {
  list.setLineCount(1);
  list.setAnimationSeconds(0.25);
  list.setHeaderClass<CommonPullLoader>();
  list.setFooterClass<CommonFootLoader>();
  list.showHeader(true);
  list.showFooter(true);
  // The hooks are moved into the list, so whatever they capture must live as long as the list can
  // call them.
  list.whileReloading(std::move(reload));
  list.onRefresh(std::move(refresh));
  list.onLoadMore(std::move(loadMore));
}

}  // namespace qzv
