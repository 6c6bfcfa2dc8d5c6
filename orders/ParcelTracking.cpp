/*
 * Builds the tracking address by checking the base, trimming its trailing slashes and appending
 * the path and the escaped query.
 */
#include "orders/ParcelTracking.h"

#include "platform/net/UrlEncoding.h"

#include <algorithm>
#include <cctype>

namespace qzv {

namespace {

void removeAll(std::string& text, const std::string& word) {
  // The search resumes where the word was erased, so repeats standing side by side go too. `word`
  // must not be empty, or the loop would never end.
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
}

bool isWebBase(const std::string& base) {
  std::string lower = base;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const std::string scheme : {"http://", "https://"})
    if (lower.size() > scheme.size() && lower.compare(0, scheme.size(), scheme) == 0) return true;
  return false;
}

}  // namespace

std::string ParcelTracking::carrierType(const std::string& carrierName) {
  std::string type = carrierName;
  removeAll(type, "快递");
  removeAll(type, "物流");
  return type;
}

std::optional<std::string> ParcelTracking::address(const std::string& base, const Json& shipment,
                                                   const std::string& productCode) {
  if (!isWebBase(base) || !shipment.is_object()) return std::nullopt;
  // Trailing slashes go, so that a base ending in "//" does not put extra slashes before the path.
  std::string site = base;
  while (!site.empty() && site.back() == '/') site.pop_back();
  const Json* logistics = member(shipment, "logistics");
  // A shipment without "logistics" still gets an address, with an empty "type".
  const std::string type = carrierType(logistics ? textAt(*logistics, "logis_name") : std::string());
  return site + "/index_all.html?" +
         encodeFields({{"type", type}, {"postid", textAt(shipment, "ship_num")}, {"callbackurl", productCode}});
}

}  // namespace qzv
