// The WeChat app payment's preparation: once on screen it asks WeChat for an
// access token with the WeChat-pay application id and secret (settings
// "wechat_pay_app_id", "wechat_pay_secret") and, with a token, for a prepay
// identifier (the shared WearsModel keeps both replies). It also builds
// WeChat's signed payment arguments: the order package (signed with MD5,
// its values escaped), nonce, time stamp, trace id and the SHA-1 signature
// of the arguments. Nothing of it is shown or logged, and a failure ends
// the flow silently. No screen opens it.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <map>
#include <string>

namespace qzv {

class WearsModel;

class WeizhifuBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "WeizhifuBoard_iPhone";
  using Args = std::map<std::string, std::string>;

  explicit WeizhifuBoard_iPhone(Application& app);

  // The payment arguments: "appid", "appkey", "noncestr", "timestamp",
  // "traceid", "package", "app_signature", "sign_method".
  Args getProductArgs();
  // Seconds since 1970 as a whole number (the Application's clock).
  std::string genTimeStamp() const;
  // MD5 of a random number from 0 to 9999.
  std::string genNonceStr() const;
  std::string genTraceId() const;
  std::string genOutTradNo() const;
  // The order package: its fields sorted, signed with MD5 over the raw
  // values and joined with the escaped values and the signature.
  std::string genPackage() const;
  // SHA-1 of the pairs in key order (digit runs compared as numbers),
  // "key=value" joined by "&".
  static std::string genSign(const Args& args);

 protected:
  void load() override;
  void createViews() override;
  void didAppear() override;

 private:
  std::string setting(const char* key) const;
  void tokenRead(const ApiReply& reply);

  WearsModel* wearsModel_ = nullptr;
  std::string timeStamp_;
  std::string nonceStr_;
  std::string traceId_;
  std::string package_;
};

}  // namespace qzv
