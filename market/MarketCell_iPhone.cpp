/*
 * Fills a two-up product row and records which half a tap hit. New data reaches both halves
 * through one routine, told apart by the suffix of their element names, and a tap leaves its side
 * in the settings store for whoever handles the signal.
 */
#include "market/MarketCell_iPhone.h"

#include "market/CellPictures.h"
#include "market/ProductRecord.h"
#include "platform/store/SettingsStore.h"

#include <string>

namespace qzv {

MarketCell_iPhone::MarketCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void MarketCell_iPhone::dataDidChange() {
  const Json* left = member(data(), "0");
  const Json* right = member(data(), "1");
  // A recommended pair holds {"product": ...} items; a search result pair the products.
  const bool recommended = left && member(*left, "product");
  showHalf("", left, recommended);
  showHalf("1", right, recommended);
}

void MarketCell_iPhone::showHalf(const char* suffix, const Json* item, bool recommended) {
  auto element = [this, suffix](const char* name) { return query(std::string("#") + name + suffix); };
  // Every element is hidden or shown again on each call, so a reused row recovers after an empty
  // half.
  const bool shown = product::isProduct(item);
  for (const char* name : {"bgView", "line", "productImg", "productTitle", "productPrice"}) element(name).hidden(!shown);
  if (!shown) return;
  const Json* inner = recommended ? member(*item, "product") : item;
  const Json& record = inner ? *inner : *item;
  // Without a picture the placeholder shows, not the picture of a row shown before.
  showPicture(element("productImg"), product::firstPicture(record, "thum_medium"));
  element("productTitle").text(textAt(record, "product_name"));
  element("productPrice").text(product::priceText(record));
}

void MarketCell_iPhone::tapped(Point location) {
  // Stored before the base class handles the tap. In a row 320 wide, 160 is still "left" and 161
  // is "right".
  app().shared<SettingsStore>().set("marketLocation", Json(location.x > bounds().width / 2 ? "right" : "left"));
  TemplateCell::tapped(location);
}

}  // namespace qzv
