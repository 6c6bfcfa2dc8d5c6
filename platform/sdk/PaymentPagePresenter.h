// The payment page: shows what is paid for and the amount and lets the
// person confirm or cancel. The UI implements it with a board; tests script
// it. Installed as an Application service (app.install<PaymentPagePresenter>());
// main-loop thread.
#pragma once

#include "platform/core/Money.h"

#include <functional>
#include <string>

namespace qzv {

class PaymentPagePresenter {
 public:
  virtual ~PaymentPagePresenter() = default;
  // Shows `subject` and `amount`; calls `decide` once, true when confirmed.
  virtual void present(const std::string& subject, Money amount, std::function<void(bool confirmed)> decide) = 0;
};

}  // namespace qzv
