// Opening contract: the checkout of one order, owned by payment; the caller
// pushes it on its stack. Registered once the checkout is built.
#pragma once

#include "common/CheckoutRequest.h"

namespace qzv {

struct OpenCheckout {
  CheckoutRequest request;
};

}  // namespace qzv
