/*
 * Fills one tappable product row, in full for a real product and with the name alone for a
 * placeholder.
 */
#include "profiles/CustomUserMarketDetailCell_iPhone.h"

#include "platform/core/Money.h"
#include "profiles/MemberFacts.h"

namespace qzv {

CustomUserMarketDetailCell_iPhone::CustomUserMarketDetailCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void CustomUserMarketDetailCell_iPhone::dataDidChange() {
  // A placeholder hides these two; without showing them again, a cell refilled with a real product
  // would lack picture and price.
  query("#productImage").show();
  query("#price").show();
  query("#productName").text(textAt(data(), "product_name"));
  if (textAt(data(), "product_id") == placeholderId) {
    query("#productImage").hide();
    query("#price").hide();
    return;
  }
  query("#productImage").imageUrl(MemberFacts::firstOf(data(), "product_imgs", "thum_img"));
  query("#price").text(Money::yuanTextAt(data(), "product_price"));
}

}  // namespace qzv
