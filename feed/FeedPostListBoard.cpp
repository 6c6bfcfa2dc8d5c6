#include "feed/FeedPostListBoard.h"

#include "accounts/CurrentUserStore.h"
#include "feed/ActiveController.h"
#include "feed/ActiveModel.h"
#include "feed/FeedListSetup.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

FeedPostListBoard::FeedPostListBoard(Application& app, std::string className)
    : Board(app), textHeights_(TextMeasure::of(app)) {
  declareClass(std::move(className));
  setTabbar(Tabbar::hidden);
  onReply(ActiveController::searchActive, &FeedPostListBoard::postsArrived,
          {.refusalText = "添加失败！", .whenNotAccepted = [this] { endLoading(); }});
}

void FeedPostListBoard::load() { activeModel_ = &bindShared<ActiveModel>(); }

ListView* FeedPostListBoard::list() { return query("#active").as<ListView>(); }

void FeedPostListBoard::prepareList() {
  if (ListView* rows = list())
    FeedListSetup::prepare(*rows, {.reload = [this](ListView& l) { buildRows(l); },
                                   .refresh = [this] { refresh(); },
                                   .loadMore = [this] { loadMore(); }});
}

void FeedPostListBoard::reloadWhenNeeded() {
  if (activeModel_->loaded()) return;
  pages_.restart();
  app().shared<ToastCenter>().showLoading(*this);
  requestPage(1);
}

void FeedPostListBoard::requestPage(int page) {
  const Json uid(app().shared<CurrentUserStore>().ownId().value_or(""));
  activeModel_->searchActiveInfo(pid_, uid, page, FeedPostPages::pageSize, this);
}

void FeedPostListBoard::refresh() {
  pages_.restart();
  requestPage(1);
  if (ListView* rows = list()) rows->showFooter(true);
}

void FeedPostListBoard::loadMore() {
  if (auto next = pages_.nextPage()) {
    requestPage(*next);
    return;
  }
  FeedListSetup::noMorePages(list());
}

void FeedPostListBoard::endLoading() {
  if (ListView* rows = list()) rows->endLoading();
}

void FeedPostListBoard::postsArrived(const ApiReply&) {
  endLoading();
  const bool redraw = pages_.accept(activeModel_->page(), activeModel_->userDynamicArray());
  if (ListView* rows = list()) {
    rows->showFooter(pages_.footerShown());
    if (redraw) rows->reloadData();
  }
}

}  // namespace qzv
