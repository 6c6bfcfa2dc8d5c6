/*
 * Checks the WeChat payment board and the helpers it signs with: the device address, the digests,
 * the signed package and the order of the token and prepay requests. The package holds a random
 * trade number, so its test reads that value back and rebuilds the signature around it. The
 * request test scripts the token reply and sees whether a prepay request follows.
 */
#include "payment/WeizhifuBoard_iPhone.h"

#include "payment/CommonUtil.h"
#include "platform/net/UrlEncoding.h"
#include "tests/payment/PaymentScreens.h"

#include <algorithm>

namespace qzv::test {
namespace {

class WeChatPayTest : public PaymentScreens {
 protected:
  // Both are read from the settings, so the scripted replies match the addresses the board calls.
  // The base class is built before these members, which makes app() usable here.
  const std::string tokenUrl = app().settings().text("wechat_token_url");
  const std::string prepayUrl = app().settings().text("wechat_prepay_url");
};

TEST_F(WeChatPayTest, TheDevicesAddressPrefersWifiThenCellular) {
  struct Case {
    const char* label;
    NetworkInterfaces::AddressMap interfaces;
    bool ipv4First;
    std::string expected;
  };
  // The interface counts before the IP version: en0 with just IPv6 wins over a cellular IPv4 even
  // when IPv4 is preferred. The flag decides between the two addresses of one interface, and other
  // interfaces such as eth0 give 0.0.0.0.
  const std::vector<Case> cases = {
      {"wifi, IPv4 first", {{"en0/ipv4", "192.168.1.20"}, {"en0/ipv6", "fe80::1"}}, true, "192.168.1.20"},
      {"wifi, IPv6 first", {{"en0/ipv4", "192.168.1.20"}, {"en0/ipv6", "fe80::1"}}, false, "fe80::1"},
      {"wifi before cellular", {{"pdp_ip0/ipv4", "10.0.0.9"}, {"en0/ipv6", "fe80::1"}}, true, "fe80::1"},
      {"cellular IPv4 only", {{"pdp_ip0/ipv4", "10.0.0.9"}}, true, "10.0.0.9"},
      {"cellular IPv4 only, IPv6 first", {{"pdp_ip0/ipv4", "10.0.0.9"}}, false, "10.0.0.9"},
      {"other interfaces only", {{"eth0/ipv4", "172.16.0.2"}}, true, "0.0.0.0"},
      {"none", {}, true, "0.0.0.0"},
  };
  for (const auto& c : cases) {
    devices.network.interfaces = c.interfaces;
    EXPECT_EQ(CommonUtil::getIPAddress(app(), c.ipv4First), c.expected) << c.label;
    EXPECT_EQ(CommonUtil::getIPAddresses(app()), c.interfaces) << c.label;
  }
}

TEST_F(WeChatPayTest, DigestsAreLowerCaseHex) {
  EXPECT_EQ(CommonUtil::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The escapes are the UTF-8 bytes of the same text, so this pins the digest to UTF-8 input.
  EXPECT_EQ(CommonUtil::md5("千足金箍棒"), CommonUtil::md5(std::string("\xe5\x8d\x83\xe8\xb6\xb3\xe9\x87\x91\xe7\xae\x8d\xe6\xa3\x92")));
  EXPECT_EQ(CommonUtil::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(WeChatPayTest, TheSignatureJoinsTheKeysInOrderWithoutATrailingSeparator) {
  const WeizhifuBoard_iPhone::Args args = {{"traceid", "t"}, {"timestamp", "9"}, {"package", "p"},
                                           {"noncestr", "n"}, {"appkey", "k"},  {"appid", "a"}};
  EXPECT_EQ(WeizhifuBoard_iPhone::genSign(args),
            CommonUtil::sha1("appid=a&appkey=k&noncestr=n&package=p&timestamp=9&traceid=t"));
  // Digit runs compare as numbers.
  EXPECT_EQ(WeizhifuBoard_iPhone::genSign({{"k10", "x"}, {"k9", "y"}}), CommonUtil::sha1("k9=y&k10=x"));
}

TEST_F(WeChatPayTest, ThePackageIsSortedEscapedAndSigned) {
  // Fixes the address that goes into the package, so the expected text can be written out.
  devices.network.interfaces = {{"en0/ipv4", "192.168.1.20"}};
  auto board = Board::make<WeizhifuBoard_iPhone>(app());
  const std::string package = board->genPackage();
  // The trade number is random: read it back, then rebuild what was signed.
  const auto at = package.find("out_trade_no=") + 13;
  const std::string tradeNo = package.substr(at, 32);
  const std::string notify = app().settings().text("wechat_notify_url");
  // The digest is taken over the plain values, while the package itself carries the body and the
  // notify address percent-escaped.
  const std::string raw = "bank_type=WX&body=千足金箍棒&fee_type=1&input_charset=UTF-8&notify_url=" + notify +
                          "&out_trade_no=" + tradeNo + "&spbill_create_ip=192.168.1.20&total_fee=1&key=";
  std::string signature = CommonUtil::md5(raw);
  // md5() gives lower-case hex, but the package's sign is in upper case.
  std::transform(signature.begin(), signature.end(), signature.begin(), ::toupper);
  EXPECT_EQ(package, "bank_type=WX&body=" + percentEscape("千足金箍棒") + "&fee_type=1&input_charset=UTF-8&notify_url=" +
                         percentEscape(notify) + "&out_trade_no=" + tradeNo +
                         "&spbill_create_ip=192.168.1.20&total_fee=1&sign=" + signature);
  EXPECT_EQ(tradeNo.find_first_not_of("0123456789abcdef"), std::string::npos);

  const auto args = board->getProductArgs();
  EXPECT_EQ(args.at("appid"), app().settings().text("wechat_pay_app_id"));
  EXPECT_EQ(args.at("sign_method"), "sha1");
  EXPECT_EQ(args.at("traceid"), "vornelk_" + args.at("timestamp"));
  EXPECT_EQ(args.at("noncestr").size(), 32u);
  WeizhifuBoard_iPhone::Args signedPart = args;
  // These two entries are not covered by the signature, so they are taken out before it is
  // computed again.
  signedPart.erase("app_signature");
  signedPart.erase("sign_method");
  EXPECT_EQ(args.at("app_signature"), WeizhifuBoard_iPhone::genSign(signedPart));
}

TEST_F(WeChatPayTest, ATokenBringsThePrepayRequestAndAFailureEndsSilently) {
  struct Case {
    const char* label;
    FakeReply token;
    bool prepays;
  };
  const std::vector<Case> cases = {
      {"token", FakeReply::json({{"access_token", "tok-42"}, {"expires_in", 7200}}), true},
      {"no token in the reply", FakeReply::json({{"errcode", 40013}}), false},
      {"failed", FakeReply::withStatus(500, ""), false},
      {"not JSON", FakeReply::text("oops"), false},
  };
  // The prepay address answers in every case, so whether it is called depends on the token reply
  // alone.
  server.answerJson(prepayUrl, {{"prepayid", "wx201412"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    server.clearRequests();
    // Cleared so that the searches at the end of the loop see this case's log text alone.
    app().log().clear();
    server.answer(tokenUrl, c.token);
    screen.open<WeizhifuBoard_iPhone>();
    settle();
    // The prepay request can go out only after the token has arrived, hence a second round.
    settle();
    auto tokens = server.requestsFor(tokenUrl);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(*tokens[0].field("grant_type"), "client_credential");
    EXPECT_EQ(*tokens[0].field("appid"), app().settings().text("wechat_pay_app_id"));
    EXPECT_FALSE(tokens[0].field("sign")) << "WeChat's calls are not signed";
    auto prepays = server.requestsFor(prepayUrl);
    ASSERT_EQ(prepays.size(), c.prepays ? 1u : 0u);
    if (c.prepays) {
      EXPECT_EQ(prepays[0].method, HttpMethod::post);
      EXPECT_EQ(prepays[0].keys(), std::vector<std::string>{"accessToken"});
      EXPECT_EQ(*prepays[0].field("accessToken"), "tok-42");
    }
    // Holds for the failing cases too: the board shows no tip when the token does not come.
    EXPECT_EQ(tip(), "");
    EXPECT_FALSE(screen.isLoadingTipShown());
    EXPECT_EQ(app().log().text().find("tok-42"), std::string::npos);
    EXPECT_EQ(app().log().text().find(app().settings().text("wechat_pay_secret")), std::string::npos);
  }
}

}  // namespace
}  // namespace qzv::test
