#include "tools/sample-server/SampleWallet.h"

#include "common/Base64.h"
#include "platform/core/Json.h"

#include <openssl/evp.h>
#include <openssl/x509.h>


namespace qzv {

namespace {

std::string param(const SampleWallet::Params& params, const std::string& key) {
  auto found = params.find(key);
  return found == params.end() ? std::string() : found->second;
}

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
  unsigned char* der = nullptr;
  const int length = info ? i2d_PKCS8_PRIV_KEY_INFO(info, &der) : 0;
  std::string text = length > 0 ? base64Encoding(Bytes(der, der + length)) : std::string();
  OPENSSL_clear_free(der, length > 0 ? static_cast<std::size_t>(length) : 0);
  PKCS8_PRIV_KEY_INFO_free(info);
  EVP_PKEY_free(key);
  return text;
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
    auto amount = Money::parse(param(params, "price"));
    if (!amount || *amount <= Money()) return reply(Json::object(), "Failure", "金额不正确");
    setBalance(uid, balanceOf(uid) + *amount);
    return reply({{"trade_no", "20261219" + std::to_string(store_.next("trade", 100001))}});
  }
  return std::nullopt;
}

std::optional<std::string> SampleWallet::spend(const std::string& uid, Money amount) {
  std::lock_guard lock(mutex_);
  const Money balance = balanceOf(uid);
  if (amount > balance) return "余额不足";
  setBalance(uid, balance - amount);
  return std::nullopt;
}

Money SampleWallet::balanceOf(const std::string& uid) {
  if (auto kept = store_.get("balance", uid)) return Money::fromMember(*kept, "price");
  auto body = parseJson(replies_.replyFor("qzv.wallet.total.get", {}).value_or("{}")).value_or(Json::object());
  const Json* summary = member(body, "walletTotal");
  return summary ? Money::fromMember(*summary, "price") : Money();
}

void SampleWallet::setBalance(const std::string& uid, Money balance) {
  store_.put("balance", uid, Json{{"price", balance.decimalText()}});
}

std::string SampleWallet::configuration() {
  auto body = parseJson(replies_.replyFor("qzv.alipay.item.get", {}).value_or("{}")).value_or(Json::object());
  if (privateKey_.empty()) privateKey_ = throwawayKey();
  if (body.contains("alipayConfig")) body["alipayConfig"]["PrivateKey"] = privateKey_;
  return toJsonText(body);
}

}  // namespace qzv
