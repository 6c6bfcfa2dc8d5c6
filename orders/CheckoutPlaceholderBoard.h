// The checkout's stand-in until payment registers its own: a page
// ("收银台") that shows the order it was opened for (number, product,
// quantity, option, message and the exact total). Registered for
// OpenCheckout only when no other subsystem did.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "common/CheckoutRequest.h"
#include "platform/ui/board/Board.h"

namespace qzv {

class CheckoutPlaceholderBoard : public Board {
 public:
  CheckoutPlaceholderBoard(Application& app, CheckoutRequest request);

  const CheckoutRequest& request() const { return request_; }

 protected:
  void createViews() override;

 private:
  CheckoutRequest request_;
};

}  // namespace qzv
