// The payment tours (tests/payment/run/) in a drawn window against the
// sample replies and the sample wallet, with this machine's payment page:
// an order paid from the wallet and another through the payment page, and
// a top-up of 50. The shots go to the folder named by QZV_PAYMENT_SHOTS
// when it is set, else to a temporary folder.
#include "common/BoardOpening.h"
#include "common/OpenOrderPlacing.h"
#include "generated/BuildPaths.h"
#include "payment/PocketPayBoard_iPhone.h"
#include "platform/render/ScriptRunner.h"
#include "platform/sdk/PaymentPageClient.h"
#include "platform/ui/services/ServicePages.h"
#include "accounts/CurrentUserStore.h"
#include "app/Subsystems.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/device/FakeDeviceServices.h"
#include "tests/support/ServerScreenTest.h"
#include "tools/sample-server/MemberActions.h"
#include "tools/sample-server/ReplyFolder.h"
#include "tools/sample-server/SampleStore.h"
#include "tools/sample-server/SampleWallet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qzv::test {
namespace {

const std::filesystem::path sourceDir = QZV_SOURCE_DIR;
const std::filesystem::path dataDir = sourceDir / "tools" / "sample-server" / "data";
constexpr const char* address = "http://sample.test";

class PaymentTourTest : public ServerScreenTest {
 protected:
  PaymentTourTest() {
    registerSubsystems(app());
    EXPECT_TRUE(app().shared<CurrentUserStore>().replace({{"user_id", 10001}, {"user_nick", "小青"}}));
    app().install<PaymentClient>(std::make_shared<PaymentPageClient>(app()));
    installServicePages(app());
    server.answerOthers([this](const RecordedRequest& request) -> std::optional<FakeReply> {
      if (request.url.starts_with(address)) return picture(request.url.substr(std::string(address).size()));
      std::multimap<std::string, std::string> params(request.fields.begin(), request.fields.end());
      auto body = actions.answer(request.serverMethod(), params);
      if (!body) body = wallet.answer(request.serverMethod(), params);
      if (!body) body = replies.replyFor(request.serverMethod(), params);
      if (!body) return std::nullopt;
      return FakeReply::text(withAddress(*body));
    });
  }
  // `body` with "{{server}}" naming this tour's picture address.
  static std::string withAddress(std::string body) {
    for (auto at = body.find("{{server}}"); at != std::string::npos; at = body.find("{{server}}"))
      body.replace(at, 10, address);
    return body;
  }
  static std::optional<FakeReply> picture(const std::string& path) {
    std::ifstream file(dataDir / path.substr(1), std::ios::binary);
    if (!file) return std::nullopt;
    std::stringstream bytes;
    bytes << file.rdbuf();
    return FakeReply::text(bytes.str());
  }
  std::filesystem::path shots(const char* folder) {
    const char* wanted = std::getenv("QZV_PAYMENT_SHOTS");
    auto path = (wanted ? std::filesystem::path(wanted) : temporary.path()) / folder;
    std::filesystem::create_directories(path);
    return path;
  }

  FakeDeviceServices devices{screen.app()};
  ReplyFolder replies{dataDir};
  SampleStore store;
  SampleWallet wallet{replies, store};
  MemberActions actions{replies, store, wallet};
  TempDir temporary;
};

// A run's tour: the top-up fills the wallet, which then pays an order;
// the next order goes through the payment page.
TEST_F(PaymentTourTest, TheWalletIsToppedUpThenPaysAnOrderAndThePaymentPagePaysAnother) {
  screen.open(Board::make<PocketPayBoard_iPhone>(app()));
  settle();
  const auto topUp = shots("top-up");
  ScriptRunner topUpRunner(app(), screen.window(), topUp);
  auto failure = topUpRunner.runFile(sourceDir / "tests" / "payment" / "run" / "SampleTopUp.txt");
  ASSERT_FALSE(failure) << "line " << failure->line << ": " << failure->reason;
  EXPECT_TRUE(std::filesystem::exists(topUp / "04-paid.png"));
  auto filed = server.requestsFor("qzv.deposit.records.add");
  ASSERT_EQ(filed.size(), 1u);
  ASSERT_TRUE(filed[0].field("price"));
  EXPECT_EQ(*filed[0].field("price"), "50");

  // A sample product of 9.90, as its product page opens order placing.
  auto search = parseJson(withAddress(replies.replyFor("qzv.product.item.search", {{"pcid", "5"}, {"page_no", "1"}}).value_or("")));
  ASSERT_TRUE(search);
  Json product;
  for (const Json& row : (*search)["productArray"])
    if (textAt(row, "product_id") == "30191") product = row;
  ASSERT_TRUE(product.is_object());
  product["cata"] = {{"cata_virtual", 0}};
  product["user"] = {{"user_id", 20002}};
  auto addresses = parseJson(replies.replyFor("qzv.user.address.get", {}).value_or(""));
  ASSERT_TRUE(addresses);
  screen.open(openBoard(app(), OpenOrderPlacing{product, (*addresses)["userAddressArray"], Json()}));
  settle();
  const auto checkout = shots("checkout");
  ScriptRunner runner(app(), screen.window(), checkout);
  failure = runner.runFile(sourceDir / "tests" / "payment" / "run" / "SamplePayment.txt");
  EXPECT_FALSE(failure) << "line " << failure->line << ": " << failure->reason;
  EXPECT_TRUE(std::filesystem::exists(checkout / "06-paid-with-alipay.png"));
  EXPECT_EQ(sent("qzv.order.item.pay"), 1u);
  // Nothing of the payments reached the log.
  const std::string log = app().log().text();
  for (const char* secret : {"PrivateKey", "out_trade_no", "sign_type", "resultStatus"})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace qzv::test
