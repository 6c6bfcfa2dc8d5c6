#include "payment/GiftBoard_iPhone.h"

#include "common/PageLook.h"
#include "payment/GiftCell_iPhone.h"
#include "payment/GiftController.h"
#include "payment/GiftModel.h"
#include "payment/WalletLists.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

GiftBoard_iPhone::GiftBoard_iPhone(Application& app) : Board(app) {
  declareClass("GiftBoard_iPhone");
  setTabbar(Tabbar::hidden);
  handle("GiftBoard_iPhone", "accept", [this](ViewSignal&) { showTab("0"); });
  handle("GiftBoard_iPhone", "send", [this](ViewSignal&) { showTab("1"); });
  onReply(GiftController::getGiftGiveItem, &GiftBoard_iPhone::pageRead,
          {.cancelledText = std::string(networkErrorText),
           .whenNotAccepted = [this] { WalletLists::endLoading(list_.get()); }});
}

void GiftBoard_iPhone::load() {
  WalletLists::addCellClasses(app());
  giftModel_ = &bindOwn<GiftModel>();
}

void GiftBoard_iPhone::createViews() {
  PageLook::apply(*this, "我的礼物");
  list_ = WalletLists::pagedList(
      *this,
      [this](ListView& list) {
        const Json& gifts = paging_.rows();
        list.setTotal(gifts.size());
        for (std::size_t i = 0; i < gifts.size(); ++i)
          list.setItem(i, {"GiftCell_iPhone", gifts[i], {list.lineBreadth(), GiftCell_iPhone::rowHeight},
                           ListRule::shortestLine, {}});
      },
      [this](ListView& list) {
        paging_.restart();
        ask(1);
        list.showFooter(true);
      },
      [this](ListView&) { loadMore(); });
}

void GiftBoard_iPhone::deleteViews() { list_.reset(); }

void GiftBoard_iPhone::willAppear() {
  paging_.restart();
  showTab(state_);
  if (list_) list_->reloadData();
}

void GiftBoard_iPhone::showTab(std::string state) {
  state_ = std::move(state);
  paging_.toFirstPage();
  query("#imgOne").hidden(state_ != "0");
  query("#imgTwo").hidden(state_ == "0");
  app().shared<ToastCenter>().showLoading(*this);
  ask(1);
}

void GiftBoard_iPhone::ask(int page) {
  giftModel_->getGiftGiveItem({{"state", state_}, {"page_size", pageSize}, {"page_no", page}}, this);
}

void GiftBoard_iPhone::loadMore() {
  const std::optional<int> next = paging_.nextPage();
  if (next) ask(*next);
  else WalletLists::noMore(list_.get());
}

void GiftBoard_iPhone::pageRead(const ApiReply&) {
  WalletLists::endLoading(list_.get());
  const bool more = paging_.arrived(giftModel_->page(), giftModel_->giftGiveArray());
  if (!list_) return;
  WalletLists::showMore(list_.get(), more);
  list_->reloadData();
}

}  // namespace qzv
