/*
 * Pages through the gift catalogue and gives a chosen gift to one receiver. The pager requests
 * pages through ask, and pageRead passes accepted rows to the list. A tapped cell opens the
 * quantity popup, which answers through commitGiftInfo or cancelGiftPop; both close it, and the
 * first also sends the gift. The receiver has to be set before a gift is committed or the category
 * list is opened.
 */
#include "payment/GiftSystemBoard_iPhone.h"

#include "common/ListSetup.h"
#include "common/PageLook.h"
#include "payment/GiftCataBoard_iPhone.h"
#include "payment/GiftController.h"
#include "payment/GiftModel.h"
#include "payment/GiftSystemCell_iPhone.h"
#include "payment/MJDetailViewController.h"
#include "payment/WalletLists.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/popup/PopupPresenter.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

GiftSystemBoard_iPhone::GiftSystemBoard_iPhone(Application& app)
    : Board(app), pager_([this](int page) { return ask(page); }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(GiftSystemCell_iPhone::declaredClass, "TAPPED", &GiftSystemBoard_iPhone::tapped);
  onReply(GiftController::getGiftItem, &GiftSystemBoard_iPhone::pageRead,
          {.cancelledText = std::string(networkErrorText),
           .whenNotAccepted = [this] {
             // A failed page still has to end the list's loading state, but the list may already
             // be gone with its views.
             if (list_) list_->endLoading();
           }});
  onReply(GiftController::addGift, [this](const ApiReply&) {
    this->app().shared<ToastCenter>().showMessage(*this, "赠送成功！");
  }, {.cancelledText = std::string(networkErrorText)});
}

void GiftSystemBoard_iPhone::load() {
  WalletLists::addCellClasses(app());
  giftModel_ = &bindOwn<GiftModel>();
}

void GiftSystemBoard_iPhone::createViews() {
  PageLook::apply(*this, "礼物");
  showBarButton(BarSide::right, BarButton::picture("marketlefttitle_icon.png"));
  list_ = setUpList(*this, {.lines = 3,
                            .baseInsets = true,
                            .reload =
                                [this](ListView& list) {
                                  list.setRows(GiftSystemCell_iPhone::declaredClass, pager_.rows(),
                                               GiftSystemCell_iPhone::rowHeight);
                                },
                            .pager = &pager_});
}

void GiftSystemBoard_iPhone::deleteViews() { list_.reset(); }

void GiftSystemBoard_iPhone::willAppear() {
  pager_.clear();
  showLoading();
  pager_.restart();
  if (list_) list_->reloadData();
}

void GiftSystemBoard_iPhone::rightTouched() {
  auto categories = Board::make<GiftCataBoard_iPhone>(app());
  // Passed along so that the catalogue opened from a category gives to the same member.
  categories->setReceiveId(receiveId_);
  if (stack()) stack()->push(categories, true);
}

ApiMessagePtr GiftSystemBoard_iPhone::ask(int page) {
  Json dict = {{"page_no", page}, {"page_size", pageSize}};
  // An unset category leaves "cid" out of the dictionary, while one set to an empty string would
  // still be put in.
  if (cid_) dict["cid"] = *cid_;
  return giftModel_->getGiftItem(dict, this);
}

void GiftSystemBoard_iPhone::pageRead(const ApiReply& reply) {
  // A reply the pager does not accept must leave the rows and the footer as they are.
  if (!pager_.arrived(reply, reply.value("page"), reply.list("giftArray"))) return;
  pager_.show(list_.get());
  if (list_) list_->footer().setMore(pager_.hasNext(), true);
}

void GiftSystemBoard_iPhone::tapped(ViewSignal& signal) {
  TemplateCell* cell = signal.sourceCell();
  if (!cell) return;
  auto popup = std::make_shared<MJDetailViewController>(app());
  popup->setGiftData(cell->data());
  // The popup keeps a plain pointer to this board, so it also gets a weak one to notice when the
  // board is gone, without keeping it alive.
  popup->setPopDelegate(*this, weak_from_this());
  app().shared<PopupPresenter>().present(popup);
}

void GiftSystemBoard_iPhone::commitGiftInfo(const Json& info) {
  // The popup builds `info` as a temporary for this call, so it can still be read after the popup
  // is closed.
  app().shared<PopupPresenter>().close();
  showLoading();
  // The count travels as text: a popup left at 3 sends "num" as "3".
  giftModel_->addGift({{"gid", valueAt(info, "gid", "")}, {"num", valueAt(info, "num", "")}, {"receive_id", receiveId_}},
                      this);
}

void GiftSystemBoard_iPhone::cancelGiftPop() { app().shared<PopupPresenter>().close(); }

}  // namespace qzv
