// Readers of the product records as the server sends them (products, their
// pictures, reviews, sellers and the market's recommendation items), by key
// and without conversion into classes. Numbers may come as numbers or as
// text; a missing key reads as 0 or the empty text; a list read past its
// end gives the empty text, so a row shows its placeholder.
//
// Free functions of plain JSON values; any thread.
#pragma once

#include "platform/core/Json.h"

#include <string>
#include <string_view>

namespace qzv::product {

// A recommendation item's "product", else the item itself (a search result).
const Json& productOf(const Json& item);
// Whether `item` holds a product at all (not null, not absent).
bool isProduct(const Json* item);

// The `size` address ("thum_img", "thum_medium", "thum_big", "img") of the
// product's first picture; "" without pictures.
std::string firstPicture(const Json& product, std::string_view size);
// The avatar of a member summary: the first photo's "img_url"; "" without photos.
std::string avatarOf(const Json& user);
// The integer at `key`; 0 when it is missing or not a number.
long long intOf(const Json& record, std::string_view key);

// "￥" and the price as sent; "" when the product has no price.
std::string priceText(const Json& product);
// "product_good", a fraction of 1, as a percentage with `decimals` places
// ("98.50%" with 2, "98%" with 0).
std::string goodRateText(const Json& product, int decimals);

}  // namespace qzv::product
