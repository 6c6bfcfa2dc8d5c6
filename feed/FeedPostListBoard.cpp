/*
 * Pages through the posts of one pid and shows them in a list whose rows a subclass builds. The
 * pager asks requestPage for each page, and postsArrived feeds the reply back to it. load must
 * have bound the model before a page is requested or the loaded flag is read.
 */
#include "feed/FeedPostListBoard.h"

#include "accounts/CurrentUserStore.h"
#include "common/ListSetup.h"
#include "feed/ActiveController.h"
#include "feed/ActiveModel.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/tips/TextMeasure.h"

namespace qzv {

FeedPostListBoard::FeedPostListBoard(Application& app, std::string className)
    : Board(app), pages_([this](int page) { return requestPage(page); }), textHeights_(TextMeasure::of(app)) {
  declareClass(std::move(className));
  setTabbar(Tabbar::hidden);
  // A reply that is not accepted still ends the list's loading state.
  onReply(ActiveController::searchActive, &FeedPostListBoard::postsArrived,
          {.refusalText = "添加失败！", .whenNotAccepted = [this] { endLoading(); }});
}

void FeedPostListBoard::load() { activeModel_ = &bindShared<ActiveModel>(); }

ListView* FeedPostListBoard::list() { return query("#active").as<ListView>(); }

void FeedPostListBoard::prepareList() {
  if (ListView* rows = list())
    setUpList(*rows, {.baseInsets = true, .reload = [this](ListView& l) { buildRows(l); }, .pager = &pages_});
}

void FeedPostListBoard::reloadWhenNeeded() {
  if (activeModel_->loaded()) return;
  // The old rows go first, so they are not taken for the new list while page 1 is on its way.
  pages_.clear();
  showLoading();
  pages_.restart();
}

// pid_ is read at each request, so a subclass must set it before the first one.
ApiMessagePtr FeedPostListBoard::requestPage(int page) {
  const Json uid(app().shared<CurrentUserStore>().ownId().value_or(""));
  return activeModel_->searchActiveInfo(pid_, uid, page, pageSize, this);
}

void FeedPostListBoard::endLoading() {
  if (ListView* rows = list()) rows->endLoading();
}

void FeedPostListBoard::postsArrived(const ApiReply& reply) {
  // The list is shown again only when the pager takes the reply.
  if (pages_.arrived(reply, reply.value("page"), reply.list("userDynamicArray"))) pages_.show(list());
}

}  // namespace qzv
