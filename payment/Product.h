// The checkout's payment line: the product's unit price, what the order
// string names as subject and body, and the trade number with its prefix
// ("SP_" and the order number). A plain value; any thread.
#pragma once

#include "platform/core/Money.h"

#include <string>

namespace qzv {

struct Product {
  Money price;          // the unit price; nothing of the order string comes from it
  std::string subject;  // "subject": the product's id
  std::string body;     // "body": the product's name
  std::string orderId;  // "out_trade_no": "SP_" and the order number

  // The order number without its three-character prefix when it carries
  // "SP_" or "CZ_", else as it is.
  std::string orderNumber() const;
};

}  // namespace qzv
