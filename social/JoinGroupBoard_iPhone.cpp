/*
 * Shows a joining fee and passes it on to a payment page. The price stays the text given to the
 * constructor all the way, so what is shown and what is handed over cannot differ by rounding or
 * formatting.
 */
#include "social/JoinGroupBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenGroupFeePayment.h"
#include "common/PageLook.h"
#include "platform/ui/board/BoardStack.h"

namespace qzv {

JoinGroupBoard_iPhone::JoinGroupBoard_iPhone(Application& app, std::string groupPrice, std::string gid,
                                             std::string type)
    : Board(app), groupPrice_(std::move(groupPrice)), gid_(std::move(gid)), type_(std::move(type)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "commit", &JoinGroupBoard_iPhone::commit);
}

void JoinGroupBoard_iPhone::createViews() { PageLook::apply(*this, "入群支付"); }

void JoinGroupBoard_iPhone::willAppear() { query("#phoneName").text("￥" + groupPrice_); }

void JoinGroupBoard_iPhone::commit(ViewSignal&) {
  // A board outside a stack has nowhere to push the payment page, so the press does nothing.
  if (!stack()) return;
  stack()->push(openBoard(app(), OpenGroupFeePayment{.gid = gid_, .type = type_, .price = groupPrice_}), true);
}

}  // namespace qzv
