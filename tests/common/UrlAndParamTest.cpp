#include "common/UrlAndParam.h"

#include "tests/support/DeviceZone.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <regex>

namespace qzv {
namespace {

constexpr const char* appKey = "87654321";
const std::string secret = "fedcba9876543210fedcba9876543210";
// The system pairs as the digest input holds them at 08:00:00 Shanghai time.
const std::string appKeyPair = std::string("app_key") + appKey, formatPair = "formatjson",
                  signMethodPair = "sign_methodmd5", timestampPair = "timestamp2026-01-01 08:00:00", vPair = "v1.0";

// A client whose keys are fixed here, so that known answers do not depend on
// the test configuration. Its manual clock stands at 2026-01-01 00:00:00 UTC,
// which is 08:00:00 in Shanghai.
class UrlAndParamTest : public ::testing::Test {
 protected:
  UrlAndParamTest() : app_(options()) {}

  ApplicationOptions options() {
    ApplicationOptions options;
    options.dataDir = dir_.path();
    options.settings = BuildSettings(Json{{"app_key", appKey}, {"app_secret", secret}});
    options.manualClock = true;
    return options;
  }

  UrlAndParam& signer() { return app_.shared<UrlAndParam>(); }

  // The sign of a digest input built by hand: the secret, the sorted pairs, the secret.
  static std::string expectedSign(const std::string& sortedPairs) {
    std::string sign = UrlAndParam::md5(secret + sortedPairs + secret);
    for (char& c : sign) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return sign;
  }

  test::TempDir dir_;
  Application app_;
};

const Json signIn = {{"method", "qzv.user.login.get"}, {"mobile", "13800138000"}, {"pid", 1}, {"psw", "p@ss word"}};

TEST(Md5Test, KnownDigestsInLowerCaseHex) {
  EXPECT_EQ(UrlAndParam::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(UrlAndParam::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(UrlAndParam::md5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(UrlAndParam::md5("中文签名"), "ff7cc2fe46e4f5c086fa942f0d300d9a");
}

TEST_F(UrlAndParamTest, SignInSignsItsPairsInTheWorkedOrder) {
  Json result = signer().getUrlAndParams(signIn);
  // app_key, format, method, mobile, pid, psw, sign_method, timestamp, v between the secrets.
  EXPECT_EQ(result["sign"], "DE8DAD3CAAFF7702A9C10CAC91048406");
  EXPECT_EQ(result["sign"], expectedSign(appKeyPair + formatPair + "methodqzv.user.login.get" + "mobile13800138000" +
                                         "pid1" + "pswp@ss word" + signMethodPair + timestampPair + vPair));
}

TEST_F(UrlAndParamTest, ResultHoldsTheSevenSystemTextsAndNoBusinessKey) {
  Json result = signer().getUrlAndParams(signIn);
  Json expected = {{"sign", result["sign"]}, {"method", "qzv.user.login.get"}, {"format", "json"},
                   {"app_key", appKey},      {"v", "1.0"},                   {"sign_method", "md5"},
                   {"timestamp", "2026-01-01 08:00:00"}};
  EXPECT_EQ(result, expected);
  EXPECT_TRUE(std::regex_match(result["sign"].get<std::string>(), std::regex("[0-9A-F]{32}")));
}

TEST_F(UrlAndParamTest, ValuesEnterTheDigestAsTheirText) {
  struct Case {
    const char* what;
    Json business;
    std::string pairs;
  };
  const Case cases[] = {
      {"Chinese value as UTF-8",
       {{"method", "m"}, {"nick", "小明"}},
       appKeyPair + formatPair + "methodm" + "nick小明" + signMethodPair + timestampPair + vPair},
      {"empty value gives the key alone",
       {{"method", "m"}, {"content", ""}, {"uid", "7"}},
       appKeyPair + "content" + formatPair + "methodm" + signMethodPair + timestampPair + "uid7" + vPair},
      {"numbers in plain decimal",
       {{"method", "m"}, {"page_size", 20}, {"page_no", 3}, {"price", 12.5}},
       appKeyPair + formatPair + "methodm" + "page_no3" + "page_size20" + "price12.5" + signMethodPair +
           timestampPair + vPair},
      {"sorted by character code",
       {{"method", "m"}, {"signature", "s"}, {"order_way", "w"}, {"order", "o"}, {"order_num", "n"}},
       appKeyPair + formatPair + "methodm" + "ordero" + "order_numn" + "order_wayw" + signMethodPair +
           "signatures" + timestampPair + vPair},
      {"nick before nimgId",
       {{"method", "m"}, {"nimgId", "2"}, {"nick", "a"}},
       appKeyPair + formatPair + "methodm" + "nicka" + "nimgId2" + signMethodPair + timestampPair + vPair},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(signer().getUrlAndParams(c.business)["sign"], expectedSign(c.pairs));
  }
}

TEST_F(UrlAndParamTest, UnsignedKeysChangeNothing) {
  Json withExtras = signIn;
  withExtras["phone"] = "13900000000";
  withExtras["smscode"] = "123456";
  withExtras["timestamp"] = "1999-01-01 00:00:00";
  EXPECT_EQ(signer().getUrlAndParams(withExtras), signer().getUrlAndParams(signIn));
}

TEST_F(UrlAndParamTest, ServerRuleAcceptsWhatTheClientSends) {
  Json business = signIn;
  business["phone"] = "13900000000";
  business["content"] = "";
  Json result = signer().getUrlAndParams(business);
  Json sent = result;
  for (const auto& [key, value] : business.items()) sent[key] = asText(value);
  EXPECT_EQ(signatureOf(sent, secret), result["sign"]);

  sent["pid"] = "2";
  EXPECT_NE(signatureOf(sent, secret), result["sign"]);
  sent["pid"] = "1";
  EXPECT_NE(signatureOf(sent, "00000000000000000000000000000000"), result["sign"]);
}

TEST_F(UrlAndParamTest, InputWithoutMethodSignsTheRestAndReturnsNoMethod) {
  Json result = signer().getUrlAndParams(Json{{"uid", "9"}});
  EXPECT_FALSE(result.contains("method"));
  EXPECT_EQ(result["sign"], expectedSign(appKeyPair + formatPair + signMethodPair + timestampPair + "uid9" + vPair));
}

TEST_F(UrlAndParamTest, TimestampIsShanghaiTimeWhateverTheDeviceZone) {
  test::DeviceZone newYork("America/New_York");
  EXPECT_EQ(DateFormatter::defaultDateFormatter().format(app_.now()), "2025-12-31 19:00:00");
  EXPECT_EQ(signer().getUrlAndParams(signIn)["timestamp"], "2026-01-01 08:00:00");

  app_.loop().advance(seconds(0.9));
  EXPECT_EQ(signer().getUrlAndParams(signIn)["timestamp"], "2026-01-01 08:00:00");
  app_.loop().advance(seconds(0.1));
  EXPECT_EQ(signer().getUrlAndParams(signIn)["timestamp"], "2026-01-01 08:00:01");
  app_.manualClock()->set(TimePoint(std::chrono::seconds(1782907261)));  // 2026-07-01 12:01:01 UTC, summer in New York
  EXPECT_EQ(signer().getUrlAndParams(signIn)["timestamp"], "2026-07-01 20:01:01");
}

TEST_F(UrlAndParamTest, LogLineNamesTheSignedKeysWithoutValuesOrSecrets) {
  Json business = {{"method", "qzv.user.reset.post"}, {"mobile", "13800138000"}, {"npsw", "newpass"},
                   {"opsw", "oldpass"},               {"code", "482913"},         {"token", "ab12cd34"}};
  app_.log().clear();
  std::string sign = signer().getUrlAndParams(business)["sign"];
  EXPECT_EQ(app_.log().text(),
            "D &app_key=…&format=…&method=qzv.user.reset.post&mobile=…&sign_method=…&timestamp=…&v=…&sign=…\n");
  for (const char* hidden : {"13800138000", "newpass", "oldpass", "482913", "ab12cd34", secret.c_str(), appKey, sign.c_str()})
    EXPECT_EQ(app_.log().text().find(hidden), std::string::npos) << hidden;
}

TEST_F(UrlAndParamTest, KeyMadeSecretAfterASignatureLeavesTheNextLogLine) {
  Json business = {{"method", "m"}, {"uid", "7"}, {"nick", "a"}};
  signer().getUrlAndParams(business);
  app_.log().addSecretKey("nick");
  app_.log().clear();
  signer().getUrlAndParams(business);
  EXPECT_EQ(app_.log().text(), "D &app_key=…&format=…&method=m&sign_method=…&timestamp=…&uid=…&v=…&sign=…\n");
}

TEST(SignatureKeyOrderTest, OrdersByCharacterCodeWithNumericDigitRuns) {
  const std::pair<const char*, const char*> ascending[] = {
      {"sign_method", "signature"}, {"order", "order_num"}, {"order_num", "order_way"},
      {"page_no", "page_size"},     {"nick", "nimgId"},     {"a2", "a10"},
      {"a9b", "a10a"},              {"img2", "imgid"},      {"Z", "a"},
      {"nimgId", "nimgid"},         {"a_b", "aab"},         {"v", "v1"},
      {"a007", "a7"},               {"", "a"}};
  for (const auto& [lower, higher] : ascending) {
    SCOPED_TRACE(std::string(lower) + " < " + higher);
    EXPECT_TRUE(signatureKeyLess(lower, higher));
    EXPECT_FALSE(signatureKeyLess(higher, lower));
  }
  EXPECT_FALSE(signatureKeyLess("order_num", "order_num"));
}

TEST(SignedBusinessKeysTest, HoldsTheKeysOfEveryAreaOnceAndNoSystemKey) {
  const auto& keys = signedBusinessKeys();
  std::set<std::string> distinct(keys.begin(), keys.end());
  EXPECT_EQ(distinct.size(), keys.size());
  EXPECT_EQ(keys.size(), 87u);
  for (const char* key : {"mobile", "psw", "oimgId", "nimgId", "catas", "other_id", "token", "code", "user_id"})
    EXPECT_TRUE(distinct.count(key)) << key;
  for (const char* key : {"method", "format", "app_key", "v", "sign_method", "timestamp", "sign", "smscode", "phone"})
    EXPECT_FALSE(distinct.count(key)) << key;
}

}  // namespace
}  // namespace qzv
