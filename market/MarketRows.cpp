/*
 * Turns the recommendations and posters into flat JSON rows for lists, keeping the order in which
 * the products and posters were sent.
 */
#include "market/MarketRows.h"

namespace qzv::market {

void appendPairs(Json& rows, const Json& products) {
  if (!products.is_array()) return;
  // Two products share a row: five products give three rows, the last with "0" but no "1".
  for (std::size_t i = 0; i < products.size(); i += 2) {
    Json pair = {{"0", products[i]}, {"type", "nomal"}};
    if (i + 1 < products.size()) pair["1"] = products[i + 1];
    rows.push_back(std::move(pair));
  }
}

Json recommendationRows(const Json& extension) {
  Json rows = Json::array();
  // The order of these keys is the order of the rows. A section's product pairs follow directly
  // after its own row, and an absent or non-object section is skipped together with its pairs.
  for (auto [key, type] : {std::pair{"product_pop", "product"}, {"group_pop", "group"}, {"user_pop", "user"}}) {
    const Json* section = member(extension, key);
    if (!section || !section->is_object()) continue;
    rows.push_back({{"data", *section}, {"type", type}});
    if (const Json* recos = member(*section, "product_recos")) appendPairs(rows, *recos);
  }
  return rows;
}

Json bannerPages(const Json& productPop) {
  Json pages = Json::array();
  const Json* posters = member(productPop, "pro_posters");
  if (!posters || !posters->is_array()) return pages;
  for (const Json& poster : *posters) pages.push_back({{"img", textAt(poster, "poster_img")}});
  return pages;
}

}  // namespace qzv::market
