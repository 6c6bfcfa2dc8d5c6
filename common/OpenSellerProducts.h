// Opening contract: the products one seller offers, owned by market; the
// caller pushes it on its stack.
#pragma once

#include <string>

namespace qzv {

struct OpenSellerProducts {
  std::string uid;  // the seller's "user_id"
};

}  // namespace qzv
