#include "payment/GiftBoard_iPhone.h"

#include "common/PageLook.h"
#include "payment/GiftCell_iPhone.h"
#include "payment/GiftController.h"
#include "payment/GiftModel.h"
#include "payment/WalletLists.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

GiftBoard_iPhone::GiftBoard_iPhone(Application& app) : Board(app), pager_([this](int page) { return ask(page); }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "accept", [this](ViewSignal&) { showTab("0"); });
  handle(declaredClass, "send", [this](ViewSignal&) { showTab("1"); });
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
        const Json& gifts = pager_.rows();
        list.setTotal(gifts.size());
        for (std::size_t i = 0; i < gifts.size(); ++i)
          list.setItem(i, {"GiftCell_iPhone", gifts[i], {list.lineBreadth(), GiftCell_iPhone::rowHeight},
                           ListRule::shortestLine, {}});
      },
      [this](ListView& list) { pager_.refresh(&list); }, [this](ListView& list) { pager_.loadMore(&list); });
}

void GiftBoard_iPhone::deleteViews() { list_.reset(); }

void GiftBoard_iPhone::willAppear() {
  pager_.clear();
  showTab(state_);
  if (list_) list_->reloadData();
}

void GiftBoard_iPhone::showTab(std::string state) {
  state_ = std::move(state);
  query("#imgOne").hidden(state_ != "0");
  query("#imgTwo").hidden(state_ == "0");
  app().shared<ToastCenter>().showLoading(*this);
  pager_.restart();
}

ApiMessagePtr GiftBoard_iPhone::ask(int page) {
  return giftModel_->getGiftGiveItem({{"state", state_}, {"page_size", pageSize}, {"page_no", page}}, this);
}

void GiftBoard_iPhone::pageRead(const ApiReply& reply) {
  // A late reply for the other tab or an earlier page is dropped.
  if (!pager_.arrived(reply, reply.value("page"), reply.list("giftGiveArray"))) return;
  WalletLists::endLoading(list_.get());
  if (!list_) return;
  WalletLists::showMore(list_.get(), pager_.hasNext());
  list_->reloadData();
}

}  // namespace qzv
