// The payment page: what is paid for and the amount, with "确认支付" and
// "取消" (the bar's left button cancels too). Answers its payment client
// with whether the person confirmed.
//
// Made with Board::make and shown by BoardPaymentPagePresenter. Main-loop thread only.
#pragma once

#include "platform/core/Money.h"
#include "platform/ui/services/ServicePage.h"

#include <functional>
#include <string>

namespace qzv {

class PaymentPageBoard : public ServicePage {
 public:
  PaymentPageBoard(Application& app, std::string subject, Money amount, std::function<void(bool confirmed)> decide);

 protected:
  void createViews() override;
  void leftTouched() override;

 private:
  void finish(bool confirmed);

  std::string subject_;
  Money amount_;
  std::function<void(bool)> decide_;
};

}  // namespace qzv
