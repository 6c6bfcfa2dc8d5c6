#include "common/UrlAndParam.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace qzv {

namespace {

// Keys point into the request or the fixed system keys; values are their text.
using Pairs = std::vector<std::pair<std::string_view, std::string>>;

constexpr std::string_view systemKeys[] = {"format", "app_key", "v", "sign_method", "timestamp"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSignedBusinessKey(std::string_view key) {
  static const std::unordered_set<std::string_view> keys(signedBusinessKeys().begin(), signedBusinessKeys().end());
  return key == "method" || keys.count(key);
}

// Appends "method" and the signed business keys of `params` with their values as text.
void addBusinessPairs(const Json& params, Pairs& pairs) {
  if (!params.is_object()) return;
  for (const auto& [key, value] : params.items())
    if (isSignedBusinessKey(key)) pairs.emplace_back(key, asText(value));
}

// Sorts the pairs and builds the digest input: the secret, each key followed
// by its value, the secret.
std::string digestInput(Pairs& pairs, std::string_view secret) {
  std::sort(pairs.begin(), pairs.end(),
            [](const auto& a, const auto& b) { return signatureKeyLess(a.first, b.first); });
  std::string input(secret);
  for (const auto& [key, value] : pairs) {
    input.append(key);
    input.append(value);
  }
  input += secret;
  return input;
}

std::string upper(std::string text) {
  for (char& c : text) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

const std::vector<std::string>& signedBusinessKeys() {
  static const std::vector<std::string> keys = {
      "mobile", "nick", "gid", "pid", "psw", "birthday", "uid", "img", "imgid", "oimgId", "nimgId",
      "type", "parent_id", "imgs", "content", "page_no", "page_size", "eid", "iid", "areas", "home",
      "pos", "addr", "hobby", "signature", "did", "cid", "name", "detail", "price", "approval",
      "state", "ids", "names", "code", "address", "is_default", "aid", "pcid", "eff", "min_price",
      "max_price", "onsale", "order", "order_way", "extras", "number", "total", "rid", "order_num",
      "buyer_id", "seller_id", "anon", "num", "buyer_msg", "logis_num", "logis_id", "wid", "acc",
      "bid", "prompt", "pname", "send_id", "receive_id", "email", "opsw", "npsw", "token", "msg_cid",
      "sid", "allow_msg", "allow_sound", "allow_shake", "show_detail", "catas", "score", "hid",
      "hxid", "user_id", "rights_num", "mid", "ruid", "allow_detail", "t_uid", "w_uid", "current_id",
      "other_id"};
  return keys;
}

bool signatureKeyLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      std::size_t runA = i, runB = j;
      while (runA < a.size() && a[runA] == '0') ++runA;
      while (runB < b.size() && b[runB] == '0') ++runB;
      std::size_t endA = runA, endB = runB;
      while (endA < a.size() && isDigit(a[endA])) ++endA;
      while (endB < b.size() && isDigit(b[endB])) ++endB;
      std::string_view numberA = a.substr(runA, endA - runA), numberB = b.substr(runB, endB - runB);
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      i = endA;
      j = endB;
      continue;
    }
    auto charA = static_cast<unsigned char>(a[i]), charB = static_cast<unsigned char>(b[j]);
    if (charA != charB) return charA < charB;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return j < b.size() && i == a.size();
  // Equal but for leading zeros ("a01", "a1"): plain order keeps the sort strict.
  return a < b;
}

std::string signatureOf(const Json& params, std::string_view secret) {
  Pairs pairs;
  for (std::string_view key : systemKeys)
    if (const Json* value = member(params, key)) pairs.emplace_back(key, asText(*value));
  addBusinessPairs(params, pairs);
  return upper(UrlAndParam::md5(digestInput(pairs, secret)));
}

UrlAndParam::UrlAndParam(Application& app)
    : app_(app),
      appKey_(app.settings().text("app_key")),
      appSecret_(app.settings().text("app_secret")),
      timestampFormatter_(DateFormatter::defaultDateFormatter()) {
  timestampFormatter_.setLocale("en_US_POSIX");
  timestampFormatter_.setTimeZone("Asia/Shanghai");
}

Json UrlAndParam::getUrlAndParams(const Json& business) {
  Json result = Json::object();
  result["sign"] = "";
  if (const Json* method = member(business, "method")) result["method"] = asText(*method);
  result["format"] = "json";
  result["app_key"] = appKey_;
  result["v"] = "1.0";
  result["sign_method"] = "md5";
  result["timestamp"] = timestamp(app_.now());

  Pairs pairs;
  pairs.reserve(std::size(systemKeys) + business.size());
  for (std::string_view key : systemKeys) pairs.emplace_back(key, result[key].get<std::string>());
  addBusinessPairs(business, pairs);
  result["sign"] = upper(md5(digestInput(pairs, appSecret_)));

  // Request values stay out of the log; the keys show what was signed.
  std::string line;
  for (const auto& [key, value] : pairs) {
    if (app_.log().secretKeys().count(key)) continue;
    line.append("&").append(key).append("=").append(key == "method" ? value : "…");
  }
  line += "&sign=…";
  app_.log().debug(line);
  return result;
}

const std::string& UrlAndParam::timestamp(TimePoint now) {
  auto second = std::chrono::floor<std::chrono::seconds>(now);
  if (second != timestampSecond_ || timestampText_.empty()) {
    timestampSecond_ = second;
    timestampText_ = timestampFormatter_.format(second);
  }
  return timestampText_;
}

std::string UrlAndParam::md5(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest unavailable");
  static constexpr char hex[] = "0123456789abcdef";
  std::string result;
  result.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    result += hex[digest[i] >> 4];
    result += hex[digest[i] & 0x0f];
  }
  return result;
}

}  // namespace qzv
