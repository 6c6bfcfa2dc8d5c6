/*
 * Copies three texts into their labels; the "￥" is shown even when the price is empty.
 */
#include "market/MarketTopCell_iPhone.h"

namespace qzv {

void MarketTopCell_iPhone::dataDidChange() {
  query("#productTitle").text(textAt(data(), "product_name"));
  query("#productDetail").text(textAt(data(), "product_detail"));
  query("#productPrice").text("￥" + textAt(data(), "product_price"));
}

}  // namespace qzv
