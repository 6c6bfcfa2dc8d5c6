/*
 * Pays orders through a client whose payment page is scripted, and checks the status that comes
 * back, how often it comes and what stays out of the log. If an order can be paid, the page is
 * shown and its decision becomes the resultStatus; otherwise the client answers without a page.
 * Further tests cover addresses handed back after payment and the parser for the order's quoted
 * fields.
 */
#include "platform/sdk/PaymentOrderFields.h"
#include "platform/sdk/PaymentPageClient.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/ScriptedPaymentPage.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

const std::string signature = "kT3xA9%2Bq%2FZ0sLr7u%3D";
const std::string orderString =
    "partner=\"2088000000000001\"&seller_id=\"2088000000000001\"&out_trade_no=\"CZ_77\"&subject=\"充值\""
    "&body=\"充值\"&total_fee=\"12.50\"&notify_url=\"http://127.0.0.1:8080/notify\"&service=\"mobile.securitypay.pay\""
    "&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&show_url=\"m.qzv.example\"&sign=\"" +
    signature + "\"&sign_type=\"RSA\"";

class PaymentClientTest : public ::testing::Test {
 protected:
  // The client is built before this body runs, so it has to look for the presenter when an order
  // is paid, not when it is constructed.
  PaymentClientTest() { app->install<PaymentPagePresenter>(page); }

  // Returns nothing when no answer came before the loop went idle. The callback writes to a local
  // variable, so an order whose decision is left open must not be paid through here.
  std::optional<Json> pay(const std::string& order, const std::string& scheme = "qzv") {
    std::optional<Json> result;
    client.payOrder(order, scheme, [&](const Json& r) { result = r; });
    app.runUntilIdle();
    return result;
  }
  void expectNothingSecretLogged() {
    std::string log = app->log().text();
    EXPECT_EQ(log.find(signature), std::string::npos);
    EXPECT_EQ(log.find("2088000000000001"), std::string::npos);
    EXPECT_EQ(log.find("total_fee"), std::string::npos);
  }

  test::TestApp app;
  std::shared_ptr<test::ScriptedPaymentPage> page = std::make_shared<test::ScriptedPaymentPage>();
  PaymentPageClient client{app.app()};
};

TEST_F(PaymentClientTest, TheAnswerFollowsThePersonsChoiceOnThePaymentPage) {
  page->answer = true;
  auto paid = pay(orderString);
  ASSERT_TRUE(paid);
  EXPECT_EQ(textAt(*paid, "resultStatus"), "9000");
  EXPECT_NE(textAt(*paid, "result").find("CZ_77"), std::string::npos);
  EXPECT_EQ(textAt(*paid, "result").find(signature), std::string::npos);
  ASSERT_EQ(page->shown.size(), 1u);
  EXPECT_EQ(page->shown[0].subject, "充值");
  EXPECT_EQ(page->shown[0].amount, Money::fromCents(1250));

  page->answer = false;
  auto cancelled = pay(orderString);
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(textAt(*cancelled, "resultStatus"), "6001");
  expectNothingSecretLogged();
}

TEST_F(PaymentClientTest, TheAnswerWaitsForThePageAndComesOnce) {
  page->answer = std::nullopt;
  int answers = 0;
  Json last;
  client.payOrder(orderString, "qzv", [&](const Json& r) {
    ++answers;
    last = r;
  });
  app.runUntilIdle();
  EXPECT_EQ(answers, 0);
  // A copy, so both decisions reach the callback made for this order whatever the page does with
  // its own. The second contradicts the first and must be ignored: the status stays 9000.
  auto decide = page->pending;
  decide(true);
  decide(false);
  app.runUntilIdle();
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(textAt(last, "resultStatus"), "9000");
}

TEST_F(PaymentClientTest, OrdersThatCannotBePaidAnswer4000WithoutAPage) {
  // Cuts one field with its leading & and leaves the & of the next one. For sign, the search for
  // the closing quote starts 4 + 3 characters on, past &sign=", and the = keeps sign_type from
  // matching. The last field has no following &, so the cut runs to the end. The field must exist
  // and must not be the first.
  auto without = [](std::string order, const std::string& field) {
    auto at = order.find("&" + field + "=\"");
    auto end = order.find("\"&", at + field.size() + 3);
    return order.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
  };
  std::string zero = orderString;
  zero.replace(zero.find("12.50"), 5, "0.00");
  std::string letters = orderString;
  letters.replace(letters.find("12.50"), 5, "12,5");
  std::string dsa = orderString;
  dsa.replace(dsa.find("\"RSA\""), 5, "\"DSA\"");
  struct Case {
    std::string order, scheme, why;
  } cases[] = {
      {without(orderString, "sign"), "qzv", "unsigned"},
      {without(orderString, "sign_type"), "qzv", "no sign type"},
      {dsa, "qzv", "another sign type"},
      {without(orderString, "subject"), "qzv", "no subject"},
      {zero, "qzv", "zero amount"},
      {letters, "qzv", "amount not decimal"},
      {"not an order", "qzv", "malformed"},
      {"", "qzv", "empty"},
      {orderString, "", "no scheme"},
  };
  for (const auto& c : cases) {
    auto result = pay(c.order, c.scheme);
    ASSERT_TRUE(result) << c.why;
    EXPECT_EQ(textAt(*result, "resultStatus"), "4000") << c.why;
  }
  EXPECT_TRUE(page->shown.empty());

  app->remove<PaymentPagePresenter>();
  PaymentPageClient noPage(app.app());
  std::optional<Json> result;
  noPage.payOrder(orderString, "qzv", [&](const Json& r) { result = r; });
  app.runUntilIdle();
  ASSERT_TRUE(result);
  EXPECT_EQ(textAt(*result, "resultStatus"), "4000");
  expectNothingSecretLogged();
}

TEST_F(PaymentClientTest, ReturnedAddressesWithTheHostSafepayAreTaken) {
  std::optional<Json> standby;
  EXPECT_TRUE(client.processOrderWithPaymentResult(
      "qzv://safepay/?%7B%22memo%22%3A%22%22%2C%22resultStatus%22%3A%229000%22%7D",
      [&](const Json& r) { standby = r; }));
  app.runUntilIdle();
  ASSERT_TRUE(standby);
  EXPECT_EQ(textAt(*standby, "resultStatus"), "9000");

  // Scheme and host match regardless of letter case, and an address that brings no result is still
  // taken, even with a null callback.
  EXPECT_TRUE(client.processOrderWithPaymentResult("QZV://SafePay", nullptr));
  for (const char* other : {"qzv://platformapi/startapp", "wx3c9d1f0e7b2a4c68://oauth?code=1", "safepay", ""})
    EXPECT_FALSE(client.processOrderWithPaymentResult(other, [&](const Json&) { ADD_FAILURE() << other; })) << other;
  app.runUntilIdle();
}

TEST(PaymentOrderFieldsTest, ValuesMayHoldQuotesAndAmpersands) {
  // A quote closes a value when an & or the end of the text follows. In body the quote after hi is
  // followed by a space, and in subject the quote after b= is followed by c, so both belong to the
  // value.
  auto fields = PaymentOrderFields::read(
      "partner=\"1\"&body=\"say \"hi\" & bye\"&subject=\"a&b=\"c\"&total_fee=\"0.01\"");
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->at("partner"), "1");
  EXPECT_EQ(fields->at("body"), "say \"hi\" & bye");
  EXPECT_EQ(fields->at("subject"), "a&b=\"c");
  EXPECT_EQ(fields->at("total_fee"), "0.01");
  for (const char* broken : {"partner=1", "partner=\"1", "=\"x\"", "partner=\"1\"&", "partner=\"1\"x"})
    EXPECT_FALSE(PaymentOrderFields::read(broken)) << broken;
}

}  // namespace
}  // namespace qzv
