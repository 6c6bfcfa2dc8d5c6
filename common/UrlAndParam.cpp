#include "common/UrlAndParam.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>
#include <optional>
#include <unordered_map>

namespace qzv {

namespace {

constexpr std::string_view systemKeys[] = {"format", "app_key", "v", "sign_method", "timestamp"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Every key that can take part in a signature (the system keys, "method" and
// the signed business keys) with its place in the signing order, worked out once.
const std::unordered_map<std::string_view, int>& signingRanks() {
  static const std::unordered_map<std::string_view, int> ranks = [] {
    std::vector<std::string_view> keys(std::begin(systemKeys), std::end(systemKeys));
    keys.push_back("method");
    keys.insert(keys.end(), signedBusinessKeys().begin(), signedBusinessKeys().end());
    std::sort(keys.begin(), keys.end(), signatureKeyLess);
    std::unordered_map<std::string_view, int> byKey;
    for (std::size_t i = 0; i < keys.size(); ++i) byKey[keys[i]] = static_cast<int>(i);
    return byKey;
  }();
  return ranks;
}

// The place of `key` in the signing order; nullopt for a key that is not signed.
std::optional<int> rankOf(std::string_view key) {
  const auto& ranks = signingRanks();
  auto found = ranks.find(key);
  return found == ranks.end() ? std::nullopt : std::optional<int>(found->second);
}

// One signed pair: the key points into the request or the fixed system
// keys; the value points into the request, or into the texts kept for the
// values that are not strings.
struct Pair {
  int rank;
  std::string_view key;
  std::string_view value;
};

// The pairs of one signature and the texts of its non-string values.
class Pairs {
 public:
  explicit Pairs(std::size_t capacity) {
    pairs_.reserve(capacity);
    texts_.reserve(capacity);
  }
  // Adds `key` when it is signed.
  void add(std::string_view key, std::string_view value) {
    if (auto rank = rankOf(key)) pairs_.push_back({*rank, key, value});
  }
  void add(std::string_view key, const Json& value) {
    auto rank = rankOf(key);
    if (!rank) return;
    // Reserved up front: a text never moves once a pair points into it.
    std::string_view text = value.is_string() ? std::string_view(value.get_ref<const std::string&>())
                                              : std::string_view(texts_.emplace_back(asText(value)));
    pairs_.push_back({*rank, key, text});
  }
  std::vector<Pair>& pairs() { return pairs_; }

 private:
  std::vector<Pair> pairs_;
  std::vector<std::string> texts_;
};

// Adds "method" and the signed business keys of `params` with their values.
void addBusinessPairs(const Json& params, Pairs& pairs) {
  if (!params.is_object()) return;
  for (const auto& [key, value] : params.items())
    if (std::find(std::begin(systemKeys), std::end(systemKeys), key) == std::end(systemKeys)) pairs.add(key, value);
}

// Sorts the pairs and builds the digest input: the secret, each key followed
// by its value, the secret.
std::string digestInput(std::vector<Pair>& pairs, std::string_view secret) {
  std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.rank < b.rank; });
  std::size_t size = 2 * secret.size();
  for (const Pair& pair : pairs) size += pair.key.size() + pair.value.size();
  std::string input;
  input.reserve(size);
  input.append(secret);
  for (const Pair& pair : pairs) input.append(pair.key).append(pair.value);
  input.append(secret);
  return input;
}

// The MD5 digest, fetched from the provider once.
const EVP_MD* md5Digest() {
  static EVP_MD* digest = EVP_MD_fetch(nullptr, "MD5", nullptr);
  if (!digest) throw std::runtime_error("MD5 digest unavailable");
  return digest;
}

// MD5 of `text` in hexadecimal with the given digits.
std::string md5Hex(std::string_view text, const char (&digits)[17]) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, md5Digest(), nullptr) != 1)
    throw std::runtime_error("MD5 digest unavailable");
  std::string result(length * 2, '0');
  for (unsigned int i = 0; i < length; ++i) {
    result[2 * i] = digits[digest[i] >> 4];
    result[2 * i + 1] = digits[digest[i] & 0x0f];
  }
  return result;
}

constexpr char lowerDigits[] = "0123456789abcdef";
constexpr char upperDigits[] = "0123456789ABCDEF";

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
  Pairs pairs(std::size(systemKeys) + params.size());
  for (std::string_view key : systemKeys)
    if (const Json* value = member(params, key)) pairs.add(key, *value);
  addBusinessPairs(params, pairs);
  return md5Hex(digestInput(pairs.pairs(), secret), upperDigits);
}

UrlAndParam::UrlAndParam(Application& app)
    : app_(app),
      appKey_(app.settings().text("app_key")),
      appSecret_(app.settings().text("app_secret")) {}

Json UrlAndParam::getUrlAndParams(const Json& business) {
  const std::string_view systemValues[] = {"json", appKey_, "1.0", "md5", timestamp(app_.now())};
  static_assert(std::size(systemValues) == std::size(systemKeys));
  // Built in order without look-ups: every key is new.
  Json::object_t fields;
  fields.reserve(2 + std::size(systemKeys));
  fields.emplace_back("sign", "");
  if (const Json* method = member(business, "method")) fields.emplace_back("method", asText(*method));
  Pairs pairs(std::size(systemKeys) + business.size());
  for (std::size_t i = 0; i < std::size(systemKeys); ++i) {
    fields.emplace_back(systemKeys[i], std::string(systemValues[i]));
    pairs.add(systemKeys[i], systemValues[i]);
  }
  addBusinessPairs(business, pairs);
  fields.front().second = md5Hex(digestInput(pairs.pairs(), appSecret_), upperDigits);

  // Request values stay out of the log; the keys show what was signed.
  std::string line;
  line.reserve(16 * pairs.pairs().size());
  for (const auto& [rank, key, value] : pairs.pairs()) {
    if (app_.log().secretKeys().count(key)) continue;
    line.append("&").append(key).append("=").append(key == "method" ? value : "…");
  }
  line += "&sign=…";
  app_.log().debug(line);
  return Json(std::move(fields));
}

const std::string& UrlAndParam::timestamp(TimePoint now) {
  auto second = std::chrono::floor<std::chrono::seconds>(now);
  if (second != timestampSecond_ || timestampText_.empty()) {
    if (!timestampFormatter_) {
      timestampFormatter_.emplace(DateFormatter::defaultDateFormatter());
      timestampFormatter_->setLocale("en_US_POSIX");
      timestampFormatter_->setTimeZone("Asia/Shanghai");
    }
    timestampSecond_ = second;
    timestampText_ = timestampFormatter_->format(second);
  }
  return timestampText_;
}

std::string UrlAndParam::md5(std::string_view text) { return md5Hex(text, lowerDigits); }

}  // namespace qzv
