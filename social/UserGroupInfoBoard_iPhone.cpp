/*
 * Pages through the group list on top of GroupListBoard. Coming on screen or a pull starts again
 * at page 1, ask sends the request through the shared model, and pageArrived hands the reply to
 * pages_ before it touches the footer and rows.
 */
#include "social/UserGroupInfoBoard_iPhone.h"

#include "common/ListSetup.h"
#include "platform/api/ApiReply.h"
#include "platform/ui/list/LoadMoreFooter.h"
#include "social/FindController.h"
#include "social/FindModel.h"

namespace qzv {

UserGroupInfoBoard_iPhone::UserGroupInfoBoard_iPhone(Application& app)
    : GroupListBoard(app, "UserGroupInfoBoard_iPhone") {
  onReply(FindController::getSearch, &UserGroupInfoBoard_iPhone::pageArrived,
          {.refusalText = std::string(refusedText), .whenNotAccepted = [this] {
             if (list()) list()->endLoading();
           }});
}

void UserGroupInfoBoard_iPhone::createViews() {
  GroupListBoard::createViews();
  listPointer() = setUpList(*this, {.baseInsets = true,
                                    .reload = rowsHook(),
                                    .refresh = [this](ListView&) { pages_.restart(); },
                                    .loadMore = [this](ListView&) { loadMore(); }});
  if (!list()) return;
  // Runs after each reload and hides the footer again when no page follows, also for reloads that
  // no reply caused.
  list()->didReload([this](ListView& list) {
    if (!pages_.hasNext()) list.showFooter(false);
  });
}

void UserGroupInfoBoard_iPhone::willAppear() {
  if (!rows().empty() && findModel().loaded()) return;
  showLoading();
  pages_.restart();
}

// The rows stay until a page arrives, so that a failed refresh leaves what is shown.
ApiMessagePtr UserGroupInfoBoard_iPhone::ask(int page) { return findModel().searchGroupInfo(page, pageSize, this); }

void UserGroupInfoBoard_iPhone::loadMore() {
  // When more() returns true there is nothing left to do here. Otherwise the footer's loader is
  // ended at once and the footer is told that no more rows follow.
  if (pages_.more() || !list()) return;
  list()->endLoadingMore();
  list()->footer().setMore(false, true);
}

void UserGroupInfoBoard_iPhone::pageArrived(const ApiReply& reply) {
  // A reply that pages_ turns down changes nothing: rows, footer and loaders stay as they are. The
  // checks of hasNext() and page() below rely on arrived() having run first.
  if (!pages_.arrived(reply, reply.value("page"), reply.list("userGroupArray"))) return;
  if (list()) {
    list()->endLoading();
    list()->showFooter(pages_.hasNext());
    list()->footer().setMore(pages_.hasNext(), false);
  }
  reloadRows();
  // A first page replaces every row: it is shown from its top.
  if (pages_.page() == 1 && list()) list()->scrollToTop(false);
}

}  // namespace qzv
