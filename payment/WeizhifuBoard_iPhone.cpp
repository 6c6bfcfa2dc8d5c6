/*
 * Requests an access token when the board appears and, if the model then holds a non-empty one, a
 * prepay identifier; both calls go through the shared WearsModel, which load must bind before
 * didAppear uses it unchecked. Apart from that flow, getProductArgs builds the payment arguments
 * in dependent steps. The generated values come first, genPackage signs its own fields, and
 * genSign then hashes the set including that package. A value must therefore be final before the
 * signature covering it is computed.
 */
#include "payment/WeizhifuBoard_iPhone.h"

#include "common/PageLook.h"
#include "market/WearsController.h"
#include "market/WearsModel.h"
#include "payment/CommonUtil.h"
#include "platform/core/CryptoLibrary.h"
#include "platform/net/UrlEncoding.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace qzv {

namespace {

// A uniform 32-bit random number modulo 10000, as text.
std::string randomBelow10000() {
  std::uint32_t value = 0;
  try {
    if (crypto().RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) value = 0;
  } catch (const LibraryError&) {
    value = 0;
  }
  return std::to_string(value % 10000);
}

// Text order in which runs of digits compare by their numbers.
bool numericLess(const std::string& a, const std::string& b) {
  // The two positions advance separately because equal numbers can differ in length, as "07" and
  // "7" do.
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t endA = i, endB = j;
      while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA]))) ++endA;
      while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB]))) ++endB;
      std::string runA = a.substr(i, endA - i), runB = b.substr(j, endB - j);
      // Leading zeros are removed so that length can stand for magnitude. For an all-zero run the
      // search gives npos, min turns that into the full size, and the empty run sorts below every
      // positive number.
      runA.erase(0, std::min(runA.find_first_not_of('0'), runA.size()));
      runB.erase(0, std::min(runB.find_first_not_of('0'), runB.size()));
      // The longer stripped run is the larger number: "a2" sorts before "a10" because 1 digit is
      // fewer than 2. No integer conversion takes place, so long runs cannot overflow.
      if (runA.size() != runB.size()) return runA.size() < runB.size();
      if (runA != runB) return runA < runB;
      i = endA;
      j = endB;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  // At least one text is used up here, and it sorts first if the other has characters left. "a07"
  // and "a7" both end with nothing left and count as equivalent.
  return a.size() - i < b.size() - j;
}

}  // namespace

WeizhifuBoard_iPhone::WeizhifuBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  onReply(WearsController::getAccessToken, &WeizhifuBoard_iPhone::tokenRead, {.plainReply = true});
  // The model keeps the prepay reply; nothing else follows it.
  onReply(WearsController::getPrepayId, [](const ApiReply&) {}, {.plainReply = true});
}

void WeizhifuBoard_iPhone::load() { wearsModel_ = &bindShared<WearsModel>(); }

void WeizhifuBoard_iPhone::createViews() { PageLook::apply(*this, "微信支付"); }

void WeizhifuBoard_iPhone::didAppear() {
  wearsModel_->getAccessToken({{"grant_type", "client_credential"},
                               {"appid", setting("wechat_pay_app_id")},
                               {"secret", setting("wechat_pay_secret")}},
                              this);
}

// Reads the token from the model instead of the reply passed in, so the model must have stored it
// before this handler runs. An empty token ends the flow.
void WeizhifuBoard_iPhone::tokenRead(const ApiReply&) {
  const std::string token = textAt(wearsModel_->accessDict(), "access_token");
  if (!token.empty()) wearsModel_->getPrepayId(token, this);
}

std::string WeizhifuBoard_iPhone::setting(const char* key) const { return app().settings().text(key); }

WeizhifuBoard_iPhone::Args WeizhifuBoard_iPhone::getProductArgs() {
  timeStamp_ = genTimeStamp();
  nonceStr_ = genNonceStr();
  traceId_ = genTraceId();
  package_ = genPackage();
  Args args = {{"appid", setting("wechat_pay_app_id")}, {"appkey", setting("wechat_pay_secret")},
               {"noncestr", nonceStr_},                 {"timestamp", timeStamp_},
               {"traceid", traceId_},                   {"package", package_}};
  // The right side is evaluated before the subscript inserts its key, so the signature covers the
  // six pairs above and neither itself nor "sign_method".
  args["app_signature"] = genSign(args);
  args["sign_method"] = "sha1";
  return args;
}

std::string WeizhifuBoard_iPhone::genTimeStamp() const {
  const auto since = app().clock().now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

std::string WeizhifuBoard_iPhone::genNonceStr() const { return CommonUtil::md5(randomBelow10000()); }

std::string WeizhifuBoard_iPhone::genTraceId() const { return "vornelk_" + genTimeStamp(); }

std::string WeizhifuBoard_iPhone::genOutTradNo() const { return CommonUtil::md5(randomBelow10000()); }

std::string WeizhifuBoard_iPhone::genPackage() const {
  // std::map keeps the names in plain text order.
  const std::map<std::string, std::string> fields = {
      {"bank_type", "WX"},
      {"body", "千足金箍棒"},
      {"fee_type", "1"},
      {"input_charset", "UTF-8"},
      {"notify_url", setting("wechat_notify_url")},
      {"out_trade_no", genOutTradNo()},
      {"spbill_create_ip", CommonUtil::getIPAddress(app(), true)},
      {"total_fee", "1"},
  };
  std::string signedText, packageText;
  for (const auto& [name, value] : fields) {
    // The hash takes the raw value and the package the escaped one; merging the two texts would
    // change the signature.
    signedText += name + "=" + value + "&";
    packageText += name + "=" + percentEscape(value) + "&";
  }
  signedText += "key=";
  std::string signature = CommonUtil::md5(signedText);
  std::transform(signature.begin(), signature.end(), signature.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // Removes the trailing "&", since "&sign=" brings its own. The field table is never empty, so
  // there is a character to remove.
  packageText.pop_back();
  return packageText + "&sign=" + signature;
}

std::string WeizhifuBoard_iPhone::genSign(const Args& args) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : args) keys.push_back(key);
  // The map's own order is plain text order, which puts "a10" before "a2", hence the separate
  // sort.
  std::sort(keys.begin(), keys.end(), numericLess);
  std::string text;
  for (const auto& key : keys) text += key + "=" + args.at(key) + "&";
  if (!text.empty()) text.pop_back();
  return CommonUtil::sha1(text);
}

}  // namespace qzv
