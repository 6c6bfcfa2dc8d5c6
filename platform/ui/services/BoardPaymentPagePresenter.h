// The payment library's page as a screen: shows a PaymentPageBoard.
// Installed by installServicePages; main-loop thread only.
#pragma once

#include "platform/sdk/PaymentPagePresenter.h"

namespace qzv {

class Application;

class BoardPaymentPagePresenter final : public PaymentPagePresenter {
 public:
  explicit BoardPaymentPagePresenter(Application& app) : app_(app) {}
  void present(const std::string& subject, Money amount, std::function<void(bool confirmed)> decide) override;

 private:
  Application& app_;
};

}  // namespace qzv
