// The checkout's stand-in until payment registers its own: a page
// ("收银台") that shows the order it was opened for (number, product,
// quantity, option, message and the exact total). Like the checkout, it
// fetches the payment set-up through the shared OrderModel when it comes
// on screen (the configuration, then the pay ways, which it lists).
// Registered for OpenCheckout only when no other subsystem did.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "common/CheckoutRequest.h"
#include "platform/ui/board/Board.h"

namespace qzv {

class OrderModel;

class CheckoutPlaceholderBoard : public Board {
 public:
  CheckoutPlaceholderBoard(Application& app, CheckoutRequest request);

  const CheckoutRequest& request() const { return request_; }

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;

 private:
  OrderModel* orderModel_ = nullptr;
  CheckoutRequest request_;
};

}  // namespace qzv
