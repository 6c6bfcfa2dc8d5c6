#include "payment/PocketPaySuccessBoard_iPhone.h"

#include "common/PageLook.h"
#include "payment/PocketLogBoard_iPhone.h"
#include "platform/core/Money.h"
#include "platform/ui/board/BoardStack.h"

namespace qzv {

PocketPaySuccessBoard_iPhone::PocketPaySuccessBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "commit", &PocketPaySuccessBoard_iPhone::commit);
}

void PocketPaySuccessBoard_iPhone::createViews() { PageLook::apply(*this, "充值详情"); }

void PocketPaySuccessBoard_iPhone::willAppear() {
  query("#account").text(orderNum_);
  query("#price").text(Money::parse(price_).value_or(Money()).yuanText());
}

void PocketPaySuccessBoard_iPhone::commit(ViewSignal&) {
  if (stack()) stack()->push(Board::make<PocketLogBoard_iPhone>(app()), true);
}

}  // namespace qzv
