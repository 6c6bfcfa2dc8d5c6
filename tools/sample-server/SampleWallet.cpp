/*
 * Answers the wallet and payment calls by method name, using the folder's replies as templates and
 * keeping balances and unpaid order totals in memory between calls. Adding an order prices it from
 * the folder's JSON files and notes the total under the folder's order number; paying looks that
 * number up, so the add has to come first. A nullopt from answer() means the wallet gives no reply
 * of its own, even where it has noted something. The private helpers run under the lock that
 * answer() takes and must not take it again.
 */
#include "tools/sample-server/SampleWallet.h"

#include "common/Base64.h"
#include "platform/core/Json.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace qzv {

namespace {

// An absent parameter and an empty one both read as "", which the fallback from uid to buyer_id
// depends on.
std::string param(const SampleWallet::Params& params, const std::string& key) {
  auto found = params.find(key);
  return found == params.end() ? std::string() : found->second;
}

// The members of `extra` land beside msgInfo at the top level, so {"result": 1} gives a body with
// msgInfo and result.
std::string reply(const Json& extra, const std::string& msg = "Success", const std::string& detail = "") {
  Json body = {{"msgInfo", {{"msg", msg}, {"msgdetail", detail}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  return toJsonText(body);
}

// A fresh 2048-bit RSA key as Base64 of PKCS #8, or "" when none can be made.
std::string throwawayKey() {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  if (!key) return {};
  PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key);
  // With a null pointer the encoder allocates the buffer itself. The buffer holds the private key,
  // so it is wiped as it is freed.
  unsigned char* der = nullptr;
  const int length = info ? i2d_PKCS8_PRIV_KEY_INFO(info, &der) : 0;
  std::string text = length > 0 ? base64Encoding(Bytes(der, der + length)) : std::string();
  OPENSSL_clear_free(der, length > 0 ? static_cast<std::size_t>(length) : 0);
  PKCS8_PRIV_KEY_INFO_free(info);
  EVP_PKEY_free(key);
  return text;
}

// The first object under `value` whose `idKey` reads as `id`.
const Json* findRecord(const Json& value, const std::string& idKey, const std::string& id) {
  // Goes depth first and tests an object before its members, so an outer match wins over a nested
  // one. The pointer leads into `value` and lasts only as long as that document.
  if (value.is_object()) {
    if (const Json* own = member(value, idKey); own && asText(*own) == id) return &value;
    for (const auto& [key, inner] : value.items())
      if (const Json* found = findRecord(inner, idKey, id)) return found;
  } else if (value.is_array()) {
    for (const Json& inner : value)
      if (const Json* found = findRecord(inner, idKey, id)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> SampleWallet::answer(const std::string& method, const Params& params) {
  std::lock_guard lock(mutex_);
  const std::string uid = param(params, "uid").empty() ? param(params, "buyer_id") : param(params, "uid");
  if (method == "qzv.alipay.item.get") return configuration();
  if (method == "qzv.wallet.total.get") {
    auto body = parseJson(replies_.replyFor(method, params).value_or("{}")).value_or(Json::object());
    if (!body.contains("walletTotal")) return std::nullopt;
    body["walletTotal"]["price"] = balanceOf(uid).decimalText();
    return toJsonText(body);
  }
  if (method == "qzv.deposit.records.add") {
    // Unreadable, zero and negative amounts are refused before the balance or the trade counter
    // moves.
    auto amount = Money::parse(param(params, "price"));
    if (!amount || *amount <= Money()) return reply(Json::object(), "Failure", "金额不正确");
    balanceOf(uid) = balanceOf(uid) + *amount;
    return reply({{"trade_no", "20261219" + std::to_string(100000 + ++trades_)}});
  }
  if (method == "qzv.order.item.add") {
    // The reply is read only for its order number; the nullopt below leaves the answer to the
    // folder. The total is (product + extra) * num: 12.50 with an extra of 2.00, three times,
    // notes 43.50. A price that is not found counts as zero, and a num that is not a number as 1.
    auto body = parseJson(replies_.replyFor(method, params).value_or("{}")).value_or(Json::object());
    const std::string orderNum = textAt(body, "order_num");
    Money unit = priceOf("product_id", param(params, "pid"), "product_price").value_or(Money());
    if (!param(params, "eid").empty()) unit = unit + priceOf("extra_id", param(params, "eid"), "extra_price").value_or(Money());
    const long long number = asInt(Json(param(params, "num"))).value_or(1);
    // A total past the range is no order the wallet can charge.
    if (auto total = unit * number; total && !orderNum.empty()) orders_[orderNum] = *total;
    return std::nullopt;
  }
  if (method == "qzv.order.item.pay") {
    auto order = orders_.find(param(params, "order_num"));
    if (order == orders_.end()) return reply({{"result", 0}}, "Failure", "订单不存在");
    Money& balance = balanceOf(uid);
    if (!(balance > order->second)) return reply({{"result", 0}}, "Failure", "余额不足");
    // The balance is a reference, so this changes the member's kept amount. The total is read
    // before the erase ends the iterator, and with the order gone a second payment of the same
    // number is refused instead of charged again.
    balance = balance - order->second;
    orders_.erase(order);
    return reply({{"result", 1}});
  }
  return std::nullopt;
}

// Returns a reference into balances_, so callers change the balance by assigning to it. A member
// seen for the first time starts at the folder's walletTotal price, or at zero when the reply has
// none.
Money& SampleWallet::balanceOf(const std::string& uid) {
  auto found = balances_.find(uid);
  if (found != balances_.end()) return found->second;
  auto body = parseJson(replies_.replyFor("qzv.wallet.total.get", {}).value_or("{}")).value_or(Json::object());
  const Json* summary = member(body, "walletTotal");
  return balances_[uid] = summary ? Money::fromMember(*summary, "price") : Money();
}

std::string SampleWallet::configuration() {
  auto body = parseJson(replies_.replyFor("qzv.alipay.item.get", {}).value_or("{}")).value_or(Json::object());
  // Made once and then reused, so later requests get the same key. A failed attempt leaves it
  // empty and the next request tries again.
  if (privateKey_.empty()) privateKey_ = throwawayKey();
  if (body.contains("alipayConfig")) body["alipayConfig"]["PrivateKey"] = privateKey_;
  return toJsonText(body);
}

// Reads the files anew at each call, so edited prices count without a restart. The first record
// with the id ends the search; directory order is unspecified, so an id should carry the same
// price in each file that has it.
std::optional<Money> SampleWallet::priceOf(const std::string& idKey, const std::string& id,
                                           const std::string& priceKey) const {
  std::error_code error;
  // With the error code given, a folder that cannot be opened yields no entries, and the result is
  // nullopt.
  for (const auto& entry : std::filesystem::directory_iterator(replies_.folder(), error)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    auto json = parseJson(text.str());
    if (!json) continue;
    if (const Json* record = findRecord(*json, idKey, id)) return Money::fromMember(*record, priceKey);
  }
  return std::nullopt;
}

}  // namespace qzv
