#include "payment/Product.h"

namespace qzv {

std::string Product::orderNumber() const {
  if (orderId.find("SP_") != std::string::npos || orderId.find("CZ_") != std::string::npos)
    return orderId.substr(3);
  return orderId;
}

}  // namespace qzv
