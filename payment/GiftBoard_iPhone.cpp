/*
 * Shows one of two gift lists, page by page. An appearance or a tab signal goes through showTab,
 * which stores the state and restarts the pager; the pager asks for pages through ask, and the
 * replies return through pageRead to the list. load must run before the first request, because ask
 * uses giftModel_ without a check.
 */
#include "payment/GiftBoard_iPhone.h"

#include "common/ListSetup.h"
#include "common/PageLook.h"
#include "payment/GiftCell_iPhone.h"
#include "payment/GiftController.h"
#include "payment/GiftModel.h"
#include "payment/WalletLists.h"

namespace qzv {

GiftBoard_iPhone::GiftBoard_iPhone(Application& app) : Board(app), pager_([this](int page) { return ask(page); }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "accept", [this](ViewSignal&) { showTab("0"); });
  handle(declaredClass, "send", [this](ViewSignal&) { showTab("1"); });
  onReply(GiftController::getGiftGiveItem, &GiftBoard_iPhone::pageRead,
          {.cancelledText = std::string(networkErrorText),
           .whenNotAccepted = [this] {
             // Views can be dropped while a request is still out, so list_ may be null when its
             // reply comes.
             if (list_) list_->endLoading();
           }});
}

void GiftBoard_iPhone::load() {
  WalletLists::addCellClasses(app());
  giftModel_ = &bindOwn<GiftModel>();
}

void GiftBoard_iPhone::createViews() {
  PageLook::apply(*this, "我的礼物");
  list_ = setUpList(*this, {.baseInsets = true,
                            .reload =
                                [this](ListView& list) {
                                  list.setRows(GiftCell_iPhone::declaredClass, pager_.rows(), GiftCell_iPhone::rowHeight);
                                },
                            .pager = &pager_});
}

void GiftBoard_iPhone::deleteViews() { list_.reset(); }

void GiftBoard_iPhone::willAppear() {
  pager_.clear();
  showTab(state_);
  if (list_) list_->reloadData();
}

void GiftBoard_iPhone::showTab(std::string state) {
  // Stored before the pager restarts, because ask puts state_ into the request.
  state_ = std::move(state);
  // Exactly one marker shows: "0" shows "#imgOne", and any other state shows "#imgTwo".
  query("#imgOne").hidden(state_ != "0");
  query("#imgTwo").hidden(state_ == "0");
  showLoading();
  pager_.restart();
}

ApiMessagePtr GiftBoard_iPhone::ask(int page) {
  return giftModel_->getGiftGiveItem({{"state", state_}, {"page_size", pageSize}, {"page_no", page}}, this);
}

void GiftBoard_iPhone::pageRead(const ApiReply& reply) {
  // A late reply for the other tab or an earlier page is dropped.
  if (!pager_.arrived(reply, reply.value("page"), reply.list("giftGiveArray"))) return;
  pager_.show(list_.get());
  if (list_) list_->footer().setMore(pager_.hasNext(), true);
}

}  // namespace qzv
