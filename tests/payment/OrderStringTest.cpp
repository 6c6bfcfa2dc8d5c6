#include "payment/Order.h"
#include "payment/PaymentResult.h"
#include "payment/Product.h"
#include "payment/RSADataSigner.h"
#include "platform/core/Log.h"
#include "tests/payment/TestKeys.h"

#include <gtest/gtest.h>

#include <functional>

namespace qzv::test {
namespace {

// The order a checkout writes, with every fixed value.
Order checkoutOrder() {
  Order order;
  order.partner = "2088";
  order.seller = "2088";
  order.tradeNO = "SP_Q1";
  order.productName = "501";
  order.productDescription = "真丝连衣裙";
  order.amount = "897.00";
  order.notifyURL = "http://n.test/notify";
  order.service = "mobile.securitypay.pay";
  order.paymentType = "1";
  order.inputCharset = "utf-8";
  order.itBPay = "30m";
  order.showUrl = "m.shop.test";
  return order;
}

TEST(OrderStringTest, FieldsAreWrittenInTheirOrderVerbatimAndUnsetOnesLeftOut) {
  struct Case {
    const char* label;
    std::function<Order()> make;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"only partner, trade number and amount",
       [] {
         Order o;
         o.partner = "P";
         o.tradeNO = "CZ_9";
         o.amount = "1.00";
         return o;
       },
       R"(partner="P"&out_trade_no="CZ_9"&total_fee="1.00")"},
      {"no partner starts with the seller",
       [] {
         Order o;
         o.seller = "S";
         o.amount = "2.00";
         return o;
       },
       R"(&seller_id="S"&total_fee="2.00")"},
      {"quotes, ampersands and Chinese stay as they are",
       [] {
         Order o;
         o.partner = "P";
         o.productName = "充值";
         o.productDescription = R"(a "b" & c)";
         return o;
       },
       R"(partner="P"&subject="充值"&body="a "b" & c")"},
      {"the checkout's order",
       [] { return checkoutOrder(); },
       R"(partner="2088"&seller_id="2088"&out_trade_no="SP_Q1"&subject="501"&body="真丝连衣裙"&total_fee="897.00")"
       R"(&notify_url="http://n.test/notify"&service="mobile.securitypay.pay"&payment_type="1")"
       R"(&_input_charset="utf-8"&it_b_pay="30m"&show_url="m.shop.test")"},
      {"the tail fields and extra pairs when set",
       [] {
         Order o;
         o.partner = "P";
         o.rsaDate = "2026-12-19";
         o.appID = "A";
         o.extraParams["k"] = "v";
         return o;
       },
       R"(partner="P"&sign_date="2026-12-19"&app_id="A"&k="v")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.make().description(), c.expected);
  }
}

TEST(OrderStringTest, TheTradeNumberLosesOnlyAPaymentPrefix) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SP_Q2026", "Q2026"}, {"CZ_77", "77"}, {"Q2026", "Q2026"}, {"", ""}};
  for (const auto& [orderId, number] : cases) {
    EXPECT_EQ(Product{.orderId = orderId}.orderNumber(), number) << orderId;
  }
}

TEST(PrivateKeyTest, PemLinesHold79CharactersWhateverTheBreaksWere) {
  const std::string key = TestKey::ofBits(1024).base64();
  std::string at64, crlf;
  for (std::size_t i = 0; i < key.size(); i += 64) at64 += key.substr(i, 64) + "\n";
  for (std::size_t i = 0; i < key.size(); i += 76) crlf += key.substr(i, 76) + "\r\n";
  const std::string pem = RSADataSigner::formatPrivateKey(key);
  EXPECT_EQ(RSADataSigner::formatPrivateKey(at64), pem);
  EXPECT_EQ(RSADataSigner::formatPrivateKey(crlf), pem);
  EXPECT_TRUE(pem.starts_with("-----BEGIN PRIVATE KEY-----\n" + key.substr(0, 79) + "\n"));
  EXPECT_TRUE(pem.ends_with("\n-----END PRIVATE KEY-----"));

  const std::string eighty(80, 'A');
  EXPECT_EQ(RSADataSigner::formatPrivateKey(eighty),
            "-----BEGIN PRIVATE KEY-----\n" + std::string(79, 'A') + "\nA\n-----END PRIVATE KEY-----");
}

TEST(SignerTest, KeysOfEverySizeSignTheOrderStringAsWritten) {
  struct Case {
    int bits;
    std::size_t base64Length;
    std::size_t padding;  // "=" at the end, each sent as "%3D"
  };
  const std::vector<Case> cases = {{1024, 172, 1}, {2048, 344, 2}, {4096, 684, 1}};
  Order order = checkoutOrder();
  order.productName = "充值";
  order.productDescription = R"(他说"好")";
  const std::string text = order.description();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    const TestKey& key = TestKey::ofBits(c.bits);
    Log log;
    auto signer = makeRsaSigner(key.base64(), log);
    EXPECT_EQ(signer->algorithmName(), "RSA");
    auto signature = signer->signString(text);
    ASSERT_TRUE(signature);
    EXPECT_TRUE(key.verifies(text, *signature));
    EXPECT_FALSE(key.verifies(text + " ", *signature));
    const std::string base64 = unescaped(*signature);
    EXPECT_EQ(base64.size(), c.base64Length);
    EXPECT_EQ(base64.size() - base64.find_last_not_of('=') - 1, c.padding);
    std::string escapedPadding;
    for (std::size_t i = 0; i < c.padding; ++i) escapedPadding += "%3D";
    EXPECT_TRUE(signature->ends_with(escapedPadding)) << *signature;
    EXPECT_EQ(signature->find_first_of("+/="), std::string::npos);
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(SignerTest, TheSignatureIsEscapedAndTheSignedStringAppendsIt) {
  EXPECT_EQ(RSADataSigner::urlEncodedString("a+b/c=="), "a%2Bb%2Fc%3D%3D");
  Log log;
  auto signer = makeRsaSigner(TestKey::ofBits(1024).base64(), log);
  EXPECT_EQ(PaymentResult::signedOrderString(R"(partner="P")", "S%2B", *signer),
            R"(partner="P"&sign="S%2B"&sign_type="RSA")");
}

TEST(SignerTest, AKeyThatCannotBeReadSignsNothingAndSaysSoOnce) {
  const TestKey& real = TestKey::ofBits(1024);
  const std::vector<std::string> keys = {"", "not a key at all", real.base64().substr(0, 200),
                                         "MIIBVgIBADANBgkqhkiG9w0BAQEFAASCAUAwggE8AgEAAkEA"};
  for (const auto& key : keys) {
    SCOPED_TRACE(key);
    Log log;
    EXPECT_FALSE(makeRsaSigner(key, log)->signString("partner=\"P\""));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(RSADataSigner::unreadableKeyLine), std::string::npos);
  }
}

TEST(PaymentResultTest, OnlyAPaidStatusOrATrueSuccessCounts) {
  struct Case {
    const char* label;
    Json result;
    bool paid;
  };
  const std::vector<Case> cases = {
      {"9000", {{"resultStatus", "9000"}, {"result", ""}}, true},
      {"6001 cancelled", {{"resultStatus", "6001"}}, false},
      {"6001 with success", {{"resultStatus", "6001"}, {"success", true}}, false},
      {"success true", {{"success", true}}, true},
      {"success \"true\"", {{"success", "true"}}, true},
      {"success \"false\"", {{"success", "false"}}, false},
      {"success false", {{"success", false}}, false},
      {"status as a number", {{"resultStatus", 9000}}, false},
      {"empty", Json::object(), false},
      {"not a dictionary", Json(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaymentResult::isPaid(c.result), c.paid) << c.label;
  }
}

}  // namespace
}  // namespace qzv::test
