// The rows of the market tab's list (MarketRow): {"type": "product",
// "group" or "user", "data": a recommendation section} for the banner, the
// group row and the member row, and {"type": "nomal", "0": first, "1":
// second product} for each pair of products, the last pair of an odd list
// holding "0" alone.
//
// Free functions of plain JSON values; any thread.
#pragma once

#include "platform/core/Json.h"

namespace qzv::market {

// Appends the pairs of `products` (in order, two a row) to `rows`.
void appendPairs(Json& rows, const Json& products);
// The recommendation rows: the banner with the pairs of "product_pop"'s
// recommended products, then the group row with its pairs, then the member
// row with its pairs; a missing section gives nothing, a section without
// products its row alone.
Json recommendationRows(const Json& extension);
// The banner's pages: one {"img": "poster_img"} per poster of "product_pop".
Json bannerPages(const Json& productPop);

}  // namespace qzv::market
