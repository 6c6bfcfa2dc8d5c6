/*
 * Applies the feed boards' common list settings and connects their hooks.
 */
#include "feed/FeedListSetup.h"

#include "common/CommonFootLoader.h"
#include "common/CommonPullLoader.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

void FeedListSetup::prepare(ListView& list, Hooks hooks) {
  list.setLineCount(1);
  list.setAnimationSeconds(0.25);
  list.applyBaseInsets();
  // Without a refresh hook no header is set up, so the empty function is never called; reload and
  // loadMore have no such check.
  if (hooks.refresh) {
    list.setHeaderClass<CommonPullLoader>();
    list.showHeader(true);
    list.onRefresh([refresh = std::move(hooks.refresh)](ListView&) { refresh(); });
  }
  list.setFooterClass<CommonFootLoader>();
  list.showFooter(true);
  list.whileReloading(std::move(hooks.reload));
  list.onLoadMore([loadMore = std::move(hooks.loadMore)](ListView&) { loadMore(); });
}

}  // namespace qzv
