/*
 * Packs a pay way and the balance into a list item, then reads that same data back when the cell
 * is filled.
 */
#include "payment/AlipayCell_iPhone.h"

#include "platform/core/Money.h"

namespace qzv {

AlipayCell_iPhone::AlipayCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

ListItem AlipayCell_iPhone::item(const Json& way, const Json& balance, Points breadth) {
  const bool wallet = textAt(way, "way_name") == walletWay;
  return {AlipayCell_iPhone::declaredClass, {{"payWay", way}, {"price", wallet ? balance : Json(0)}}, {breadth, rowHeight},
          ListRule::shortestLine, {}};
}

void AlipayCell_iPhone::dataDidChange() {
  const Json* way = member(data(), "payWay");
  const Json record = way ? *way : Json::object();
  // The price starts hidden and only the wallet way shows it again, so a cell given new data does
  // not keep an earlier row's balance.
  query("#price").hide();
  query("#productTitle").text(textAt(record, "way_name"));
  query("#payImg").imageUrl(textAt(record, "way_img"));
  if (textAt(record, "way_name") == walletWay) query("#price").text(Money::yuanTextAt(data(), "price")).show();
}

}  // namespace qzv
