// The order tour (tests/orders/run/SampleOrderPlacing.txt) in a drawn
// window against the sample replies: order placing, the picker, a new
// address and the checkout. The shots go to the folder named by
// QZV_ORDER_SHOTS when it is set, else to a temporary folder.
#include "common/BoardOpening.h"
#include "common/OpenOrderPlacing.h"
#include "generated/BuildPaths.h"
#include "platform/render/ScriptRunner.h"
#include "tests/orders/OrderScreens.h"
#include "tests/support/TestApp.h"
#include "tools/sample-server/ReplyFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qzv::test {
namespace {

const std::filesystem::path sourceDir = QZV_SOURCE_DIR;

TEST_F(OrderScreens, TheSampleOrderTourReachesTheCheckout) {
  ReplyFolder replies(sourceDir / "tools" / "sample-server" / "data");
  server.answerOthers([&replies](const RecordedRequest& request) -> std::optional<FakeReply> {
    std::multimap<std::string, std::string> params(request.fields.begin(), request.fields.end());
    auto body = replies.replyFor(request.serverMethod(), params);
    if (!body) return std::nullopt;
    return FakeReply::text(*body);
  });
  auto list = replies.replyFor("qzv.user.address.get", {});
  ASSERT_TRUE(list);
  const Json product = {{"product_id", 501},        {"product_name", "真丝连衣裙 夏季新款"},
                        {"product_price", "299.00"}, {"product_number", 12},
                        {"product_imgs", Json::array()}, {"cata", {{"cata_virtual", 0}}},
                        {"user", {{"user_id", 20002}}}};
  auto placing = openBoard(app(), OpenOrderPlacing{product, parseJson(*list).value()["userAddressArray"], Json()});
  screen.open(placing);
  settle();

  TempDir temporary;
  const char* wanted = std::getenv("QZV_ORDER_SHOTS");
  const std::filesystem::path shots = wanted ? std::filesystem::path(wanted) : temporary.path();
  std::filesystem::create_directories(shots);
  ScriptRunner runner(app(), screen.window(), shots);
  auto failure = runner.runFile(sourceDir / "tests" / "orders" / "run" / "SampleOrderPlacing.txt");
  EXPECT_FALSE(failure) << "line " << failure->line << ": " << failure->reason;
  EXPECT_TRUE(std::filesystem::exists(shots / "checkout.png"));
  EXPECT_EQ(lastField("qzv.order.item.add", "aid"), "32");
  EXPECT_EQ(lastField("qzv.order.item.add", "num"), "3");
  EXPECT_EQ(lastField("qzv.user.address.add", "names"), "北京,北京,朝阳区");
}

}  // namespace
}  // namespace qzv::test
