/*
 * Shows one product of a seller's list as a picture and three texts, and makes the whole row
 * tappable.
 */
#include "market/MarketListDetailCell_iPhone.h"

#include "market/CellPictures.h"
#include "market/ProductRecord.h"

#include <string>

namespace qzv {

MarketListDetailCell_iPhone::MarketListDetailCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void MarketListDetailCell_iPhone::dataDidChange() {
  showPicture(query("#marketimage"), product::firstPicture(data(), "thum_img"));
  query("#names").text(textAt(data(), "product_name"));
  query("#price").text("￥" + textAt(data(), "product_price"));
  // Zero decimals give "98%" here, where the reviews row asks for two and gets "98.50%".
  query("#tips").text(product::goodRateText(data(), 0) + "好评（" +
                      std::to_string(product::intOf(data(), "product_eval")) + "人）");
}

}  // namespace qzv
