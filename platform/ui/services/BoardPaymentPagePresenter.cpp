/*
 * Puts a payment page on screen; with no root screen, decide receives false before present()
 * returns.
 */
#include "platform/ui/services/BoardPaymentPagePresenter.h"

#include "platform/ui/services/PaymentPageBoard.h"

namespace qzv {

void BoardPaymentPagePresenter::present(const std::string& subject, Money amount, std::function<void(bool)> decide) {
  ServicePage::present(app_, Board::make<PaymentPageBoard>(app_, subject, amount, std::move(decide)));
}

}  // namespace qzv
