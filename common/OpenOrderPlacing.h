// Opening contract: order placing for one product, owned by orders; the
// product page pushes it on its stack after removing the setting
// "selectAddr".
#pragma once

#include "platform/core/Json.h"

namespace qzv {

struct OpenOrderPlacing {
  Json marketData;                 // the product record; prices stay decimal text
  Json addrArray = Json::array();  // the buyer's addresses
  Json extraData;                  // the chosen price option, or null
};

}  // namespace qzv
