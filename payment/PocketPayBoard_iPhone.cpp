#include "payment/PocketPayBoard_iPhone.h"

#include "common/PageLook.h"
#include "payment/PocketPayTypeBoard_iPhone.h"
#include "payment/TopUpAmount.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

PocketPayBoard_iPhone::PocketPayBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "commit", &PocketPayBoard_iPhone::commit);
}

void PocketPayBoard_iPhone::createViews() { PageLook::apply(*this, "输入充值金额"); }

void PocketPayBoard_iPhone::commit(ViewSignal&) {
  std::string refusal;
  auto amount = TopUpAmount::check(query("#phoneName").text(), refusal);
  if (!amount) {
    app().shared<ToastCenter>().showMessage(*this, refusal);
    return;
  }
  auto payWays = Board::make<PocketPayTypeBoard_iPhone>(app());
  payWays->setPrice(*amount);
  if (stack()) stack()->push(payWays, true);
}

}  // namespace qzv
