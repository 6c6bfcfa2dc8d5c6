#include "common/UrlAndParam.h"

#include "platform/core/CryptoLibrary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>

namespace qzv {

namespace {

constexpr std::string_view systemKeys[] = {"format", "app_key", "v", "sign_method", "timestamp"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A key that can take part in a signature: its place in the signing order.
struct SigningKey {
  int rank;
  bool system;  // one of systemKeys, which the signer sets itself
};

// The signing keys in an open-addressed table a quarter full at most: a
// look-up hashes the key once and mostly compares one slot.
class SigningKeyTable {
 public:
  explicit SigningKeyTable(const std::vector<std::string_view>& keysInOrder) {
    std::size_t size = 4;
    while (size < 4 * keysInOrder.size()) size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
    for (std::size_t rank = 0; rank < keysInOrder.size(); ++rank) {
      std::string_view key = keysInOrder[rank];
      std::size_t at = hash(key) & mask_;
      while (!slots_[at].key.empty()) at = (at + 1) & mask_;
      bool system = std::find(std::begin(systemKeys), std::end(systemKeys), key) != std::end(systemKeys);
      slots_[at] = {key, {static_cast<int>(rank), system}};
    }
    count_ = keysInOrder.size();
  }

  const SigningKey* find(std::string_view key) const {
    if (key.empty()) return nullptr;
    for (std::size_t at = hash(key) & mask_;; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.key.empty()) return nullptr;
      if (slot.key == key) return &slot.value;
    }
  }
  std::size_t size() const { return count_; }
  template <class F>
  void forEach(F&& visit) const {
    for (const Slot& slot : slots_)
      if (!slot.key.empty()) visit(slot.key, slot.value);
  }

 private:
  // FNV-1a.
  static std::size_t hash(std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }

  struct Slot {
    std::string_view key;
    SigningKey value;
  };
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

// Every key that can take part in a signature (the system keys, "method" and
// the signed business keys) with its place in the signing order, worked out once.
const SigningKeyTable& signingKeys() {
  static const SigningKeyTable table = [] {
    std::vector<std::string_view> keys(std::begin(systemKeys), std::end(systemKeys));
    keys.push_back("method");
    keys.insert(keys.end(), signedBusinessKeys().begin(), signedBusinessKeys().end());
    std::sort(keys.begin(), keys.end(), signatureKeyLess);
    return SigningKeyTable(keys);
  }();
  return table;
}

const SigningKey* signingKeyOf(std::string_view key) { return signingKeys().find(key); }

// The places of systemKeys in the signing order.
const std::array<int, std::size(systemKeys)>& systemRanks() {
  static const std::array<int, std::size(systemKeys)> ranks = [] {
    std::array<int, std::size(systemKeys)> byIndex{};
    for (std::size_t i = 0; i < byIndex.size(); ++i) byIndex[i] = signingKeyOf(systemKeys[i])->rank;
    return byIndex;
  }();
  return ranks;
}

// One signed pair: the key points into the request or the fixed system
// keys; the value points into the request, or into the texts kept for the
// values that are not strings.
struct Pair {
  std::string_view key;
  std::string_view value;
};

// The place of "method" in the signing order.
int methodRank() {
  static const int rank = signingKeyOf("method")->rank;
  return rank;
}

// The pairs of one signature, in a slot per place in the signing order (so
// they come out sorted), and the texts of its non-string values; kept for
// the next signature, which then reuses their room.
class Pairs {
 public:
  Pairs() = default;
  explicit Pairs(std::size_t capacity) { reset(capacity); }
  // Empties the pairs, with room for `capacity` texts.
  void reset(std::size_t capacity) {
    slots_.resize(signingKeys().size());
    present_.assign((slots_.size() + 63) / 64, 0);
    texts_.clear();
    texts_.reserve(capacity);
  }
  void add(int rank, std::string_view key, std::string_view value) {
    auto at = static_cast<std::size_t>(rank);
    slots_[at] = {key, value};
    present_[at / 64] |= std::uint64_t{1} << (at % 64);
  }
  void add(int rank, std::string_view key, const Json& value) {
    // Reserved up front: a text never moves once a pair points into it.
    std::string_view text = value.is_string() ? std::string_view(value.get_ref<const std::string&>())
                                              : std::string_view(texts_.emplace_back(asText(value)));
    add(rank, key, text);
  }
  // The pair at `rank`; null when the signature has none.
  const Pair* find(int rank) const {
    auto at = static_cast<std::size_t>(rank);
    return present_[at / 64] & (std::uint64_t{1} << (at % 64)) ? &slots_[at] : nullptr;
  }
  // Calls visit(rank, pair) in the signing order.
  template <class F>
  void forEach(F&& visit) const {
    for (std::size_t word = 0; word < present_.size(); ++word)
      for (std::uint64_t bits = present_[word]; bits != 0; bits &= bits - 1) {
        std::size_t rank = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        visit(rank, slots_[rank]);
      }
  }

 private:
  std::vector<Pair> slots_;
  std::vector<std::uint64_t> present_;
  std::vector<std::string> texts_;
};

// Adds "method" and the signed business keys of `params` with their values.
void addBusinessPairs(const Json& params, Pairs& pairs) {
  if (!params.is_object()) return;
  for (const auto& [key, value] : params.items()) {
    const SigningKey* signing = signingKeyOf(key);
    if (signing && !signing->system) pairs.add(signing->rank, key, value);
  }
}

// Builds the digest input into `input`: the secret, each key followed by its
// value in the signing order, the secret.
const std::string& digestInput(const Pairs& pairs, std::string_view secret, std::string& input) {
  std::size_t size = 2 * secret.size();
  pairs.forEach([&](std::size_t, const Pair& pair) { size += pair.key.size() + pair.value.size(); });
  input.clear();
  input.reserve(size);
  input.append(secret);
  pairs.forEach([&](std::size_t, const Pair& pair) { input.append(pair.key).append(pair.value); });
  input.append(secret);
  return input;
}

// The MD5 digest, fetched from the provider once.
const EVP_MD* md5Digest() {
  static EVP_MD* digest = crypto().EVP_MD_fetch(nullptr, "MD5", nullptr);
  if (!digest) throw std::runtime_error("MD5 digest unavailable");
  return digest;
}

// MD5 of `text` in hexadecimal with the given digits, through `context`
// when given (kept between calls, it spares making one each time).
std::string md5Hex(std::string_view text, const char (&digits)[17], EVP_MD_CTX* context = nullptr) {
  const CryptoLibrary& library = crypto();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  bool done = context ? library.EVP_DigestInit_ex2(context, md5Digest(), nullptr) == 1 &&
                            library.EVP_DigestUpdate(context, text.data(), text.size()) == 1 &&
                            library.EVP_DigestFinal_ex(context, digest, &length) == 1
                      : library.EVP_Digest(text.data(), text.size(), digest, &length, md5Digest(), nullptr) == 1;
  if (!done) throw std::runtime_error("MD5 digest unavailable");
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

// What one signature builds, kept so that the next one reuses its room.
struct UrlAndParam::Scratch {
  Pairs pairs;
  std::string input;
  std::string line;
};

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
  for (std::size_t i = 0; i < std::size(systemKeys); ++i)
    if (const Json* value = member(params, systemKeys[i])) pairs.add(systemRanks()[i], systemKeys[i], *value);
  addBusinessPairs(params, pairs);
  std::string input;
  return md5Hex(digestInput(pairs, secret, input), upperDigits);
}

UrlAndParam::UrlAndParam(Application& app)
    : app_(app),
      appKey_(app.settings().text("app_key")),
      appSecret_(app.settings().text("app_secret")),
      scratch_(std::make_unique<Scratch>()) {}

UrlAndParam::~UrlAndParam() = default;

void UrlAndParam::DigestContextFree::operator()(EVP_MD_CTX* context) const { crypto().EVP_MD_CTX_free(context); }

EVP_MD_CTX* UrlAndParam::digestContext() {
  if (!digestContext_) {
    digestContext_.reset(crypto().EVP_MD_CTX_new());
    if (!digestContext_) throw std::runtime_error("MD5 digest unavailable");
  }
  return digestContext_.get();
}

const std::vector<std::string>& UrlAndParam::logFragments() {
  // The log's secret keys only grow: a new count is a new set.
  const auto& secrets = app_.log().secretKeys();
  if (secrets.size() != secretKeysSeen_ || logFragments_.empty()) {
    logFragments_.assign(signingKeys().size(), {});
    signingKeys().forEach([&](std::string_view key, const SigningKey& signing) {
      if (secrets.count(key)) return;
      std::string& fragment = logFragments_[static_cast<std::size_t>(signing.rank)];
      fragment.append("&").append(key).append("=");
      if (key != "method") fragment.append("…");
    });
    secretKeysSeen_ = secrets.size();
  }
  return logFragments_;
}

Json UrlAndParam::getUrlAndParams(const Json& business) {
  const std::string_view systemValues[] = {"json", appKey_, "1.0", "md5", timestamp(app_.now())};
  static_assert(std::size(systemValues) == std::size(systemKeys));
  Pairs& pairs = scratch_->pairs;
  pairs.reset(std::size(systemKeys) + business.size());
  for (std::size_t i = 0; i < std::size(systemKeys); ++i) pairs.add(systemRanks()[i], systemKeys[i], systemValues[i]);
  addBusinessPairs(business, pairs);

  // Built in order without look-ups: every key is new.
  Json::object_t fields;
  fields.reserve(2 + std::size(systemKeys));
  fields.emplace_back("sign", md5Hex(digestInput(pairs, appSecret_, scratch_->input), upperDigits, digestContext()));
  if (const Pair* method = pairs.find(methodRank())) fields.emplace_back("method", std::string(method->value));
  for (std::size_t i = 0; i < std::size(systemKeys); ++i) fields.emplace_back(systemKeys[i], std::string(systemValues[i]));

  // Request values stay out of the log; the keys show what was signed.
  std::string& line = scratch_->line;
  line.clear();
  const std::vector<std::string>& fragments = logFragments();
  const auto method = static_cast<std::size_t>(methodRank());
  pairs.forEach([&](std::size_t rank, const Pair& pair) {
    line.append(fragments[rank]);
    if (rank == method && !fragments[rank].empty()) line.append(pair.value);
  });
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
