// Opening contract: a product's detail page, owned by market; the caller
// pushes it on its stack. Registered once the product page is built.
#pragma once

#include <string>

namespace qzv {

struct OpenProduct {
  std::string pid;  // the product's "product_id"
};

}  // namespace qzv
