/*
 * Reads display texts and numbers out of raw records, turning gaps into empty text or zero so that
 * cells need no checks of their own.
 */
#include "market/ProductRecord.h"

#include <cmath>
#include <cstdio>

namespace qzv::product {

namespace {

// The `field` of the first entry of the list at `key`, or "".
std::string firstOf(const Json& record, std::string_view key, std::string_view field) {
  const Json* list = member(record, key);
  if (!list || !list->is_array() || list->empty()) return {};
  return textAt(list->front(), field);
}

}  // namespace

// The result refers into `item`, so it must not outlive it; do not pass a temporary and keep the
// reference.
const Json& productOf(const Json& item) {
  const Json* inner = member(item, "product");
  return inner && inner->is_object() ? *inner : item;
}

bool isProduct(const Json* item) { return item && item->is_object(); }

std::string firstPicture(const Json& product, std::string_view size) { return firstOf(product, "product_imgs", size); }

std::string avatarOf(const Json& user) { return firstOf(user, "user_imgs", "img_url"); }

long long intOf(const Json& record, std::string_view key) { return intAt(record, key).value_or(0); }

std::string priceText(const Json& product) {
  // Without this test a product lacking a price would show a lone "￥".
  if (isNullOrAbsent(product, "product_price")) return {};
  return "￥" + textAt(product, "product_price");
}

std::string goodRateText(const Json& product, int decimals) {
  const Json* rate = member(product, "product_good");
  // A missing or unreadable rate counts as 0. With no decimals, 0.985 becomes 98.5 and then "98%",
  // while 0.975 becomes 97.5 and also "98%".
  double percent = rate ? asDouble(*rate).value_or(0) * 100 : 0;
  char text[32];
  // Half to even, as the locale's percent style rounds.
  if (decimals == 0) percent = std::nearbyint(percent);
  std::snprintf(text, sizeof text, "%.*f%%", decimals, percent);
  return text;
}

}  // namespace qzv::product
