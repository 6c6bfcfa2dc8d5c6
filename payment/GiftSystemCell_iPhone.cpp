/*
 * Shows a gift's picture, name and yuan price in a tappable cell; what a tap does is left to the
 * board.
 */
#include "payment/GiftSystemCell_iPhone.h"

#include "platform/core/Money.h"

namespace qzv {

GiftSystemCell_iPhone::GiftSystemCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void GiftSystemCell_iPhone::dataDidChange() {
  query("#img").imageUrl(textAt(data(), "gift_img"));
  query("#name").text(textAt(data(), "gift_name"));
  query("#price").text(Money::yuanTextAt(data(), "gift_price"));
}

}  // namespace qzv
