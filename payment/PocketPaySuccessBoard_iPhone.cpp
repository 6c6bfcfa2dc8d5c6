#include "payment/PocketPaySuccessBoard_iPhone.h"

#include "common/PageLook.h"
#include "common/PendingPageBoard.h"
#include "platform/core/Money.h"
#include "platform/ui/board/BoardStack.h"

namespace qzv {

PocketPaySuccessBoard_iPhone::PocketPaySuccessBoard_iPhone(Application& app) : Board(app) {
  declareClass("PocketPaySuccessBoard_iPhone");
  setTabbar(Tabbar::hidden);
  handle("PocketPaySuccessBoard_iPhone", "commit", &PocketPaySuccessBoard_iPhone::commit);
}

void PocketPaySuccessBoard_iPhone::createViews() { PageLook::apply(*this, "充值详情"); }

void PocketPaySuccessBoard_iPhone::willAppear() {
  query("#account").text(orderNum_);
  query("#price").text(Money::parse(price_).value_or(Money()).yuanText());
}

void PocketPaySuccessBoard_iPhone::commit(ViewSignal&) {
  // The records are the wallet's, not offered yet.
  if (stack()) stack()->push(Board::make<PendingPageBoard>(app(), "充提记录"), true);
}

}  // namespace qzv
