#include "payment/PocketMoneyBoard_iPhone.h"

#include "common/PageLook.h"
#include "payment/PocketController.h"
#include "payment/PocketModel.h"
#include "payment/PocketMoneySuccessBoard_iPhone.h"
#include "payment/WithdrawalForm.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

PocketMoneyBoard_iPhone::PocketMoneyBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "commit", &PocketMoneyBoard_iPhone::commit);
  // A failure shows nothing; any outcome lets the next request go.
  onReply(PocketController::addCash, &PocketMoneyBoard_iPhone::filed,
          {.plainReply = true, .whenNotAccepted = [this] { filing_ = false; }});
}

void PocketMoneyBoard_iPhone::load() { pocketModel_ = &bindOwn<PocketModel>(); }

void PocketMoneyBoard_iPhone::createViews() { PageLook::apply(*this, "提现"); }

std::string PocketMoneyBoard_iPhone::field(std::string_view selector) { return trimWhitespace(query(selector).text()); }

void PocketMoneyBoard_iPhone::commit(ViewSignal&) {
  if (filing_) return;
  const std::string price = field("#price"), account = field("#account"), name = field("#name");
  const std::string tip = WithdrawalForm::check(price, account, name);
  if (!tip.empty()) {
    app().shared<ToastCenter>().showMessage(*this, tip);
    return;
  }
  filing_ = true;
  pocketModel_->addCash({{"price", price}, {"acc", account}, {"name", name}}, this);
}

void PocketMoneyBoard_iPhone::filed(const ApiReply& reply) {
  filing_ = false;
  if (!reply.accepted()) {
    app().shared<ToastCenter>().showMessage(*this, reply.msgdetail());
    return;
  }
  auto done = Board::make<PocketMoneySuccessBoard_iPhone>(app());
  done->setAccount(field("#account"));
  done->setPrice(field("#price"));
  if (stack()) stack()->push(done, true);
}

}  // namespace qzv
