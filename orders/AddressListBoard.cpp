/*
 * Shows the member's addresses and fetches them anew at each appearance. The reply goes through
 * AddrModel into itemArray_, from which the list builds its rows on reload. Subclasses choose the
 * cell class and handle its signals.
 */
#include "orders/AddressListBoard.h"

#include "common/PageLook.h"
#include "orders/AddrController.h"
#include "orders/AddrModel.h"
#include "orders/AddrCell_iPhone.h"
#include "orders/MarketOrderAddrCell_iPhone.h"
#include "orders/AddrAddBoard_iPhone.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

AddressListBoard::AddressListBoard(Application& app, std::string boardClass, CellClassName cellClass)
    : Board(app), cellClass_(cellClass) {
  declareClass(boardClass);
  setTabbar(Tabbar::hidden);
  onReply(
      AddrController::getAddr,
      [this](const ApiReply& reply) {
        if (!reply.accepted()) return;
        // Reads the model rather than the reply, so the model must have stored this reply first.
        itemArray_ = addrModel_->resultArray();
        // A reply may come while the views are gone; the records are kept for createViews().
        if (list_) list_->reloadData();
      },
      {.handlesRefusals = true});
}

void AddressListBoard::load() {
  auto& cells = app().shared<CellClasses>();
  // Both row classes are registered here because the list is given its cell class by name.
  cells.addOnce<MarketOrderAddrCell_iPhone>();
  cells.addOnce<AddrCell_iPhone>();
  addrModel_ = &bindOwn<AddrModel>();
  app().shared<SettingsStore>().remove("aid");
}

void AddressListBoard::createViews() {
  PageLook::apply(*this, "收货地址");
  showBarButton(BarSide::right, BarButton::picture("addraddtitle.png"));
  list_ = query("#info").sharedAs<ListView>();
  if (!list_) return;
  list_->setLineCount(1);
  list_->setAnimationSeconds(0.25);
  list_->applyBaseInsets();
  // Runs at each reload, so it picks up the current itemArray_.
  list_->whileReloading([this](ListView& list) {
    list.setRows(cellClass_, itemArray_, AddressCell::rowHeight);
  });
  list_->reloadData();
}

void AddressListBoard::deleteViews() { list_.reset(); }

void AddressListBoard::willAppear() { addrModel_->getUserAddr(0, this); }

void AddressListBoard::rightTouched() { stack()->push(Board::make<AddrAddBoard_iPhone>(app()), true); }

}  // namespace qzv
