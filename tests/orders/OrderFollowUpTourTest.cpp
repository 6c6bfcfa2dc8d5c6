// The order follow-up tours (tests/orders/run/) in a drawn window against
// the sample replies: the order list as the "me" tab opens it, shipping a
// sold order and confirming a bought one with a review; the trade notices;
// the rights claims with added material. The
// shots go to the folder named by QZV_ORDER_SHOTS when it is set, else to
// a temporary folder.
#include "common/BoardOpening.h"
#include "common/OpenClaimList.h"
#include "common/OpenOrderList.h"
#include "common/OpenTradeNotices.h"
#include "generated/BuildPaths.h"
#include "platform/core/BackgroundQueue.h"
#include "platform/render/ScriptRunner.h"
#include "tests/orders/OrderScreens.h"
#include "tests/support/DeviceZone.h"
#include "tests/support/TestApp.h"
#include "tests/support/device/FakePhotoLibrary.h"
#include "tests/support/device/MediaFixtures.h"
#include "tools/sample-server/ReplyFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace qzv::test {
namespace {

const std::filesystem::path sourceDir = QZV_SOURCE_DIR;

// Answers every call with the sample replies; the pictures they name are
// served from the data folder.
void answerWithSamples(FakeServer& server) {
  static const std::filesystem::path data = sourceDir / "tools" / "sample-server" / "data";
  static const std::string site = "http://sample.test";
  server.answerOthers([replies = ReplyFolder(data)](const RecordedRequest& request) -> std::optional<FakeReply> {
    if (request.url.rfind(site + "/", 0) == 0) {
      std::ifstream file(data / request.url.substr(site.size() + 1), std::ios::binary);
      if (!file) return std::nullopt;
      return FakeReply::text(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    std::multimap<std::string, std::string> params(request.fields.begin(), request.fields.end());
    auto body = replies.replyFor(request.serverMethod(), params);
    if (!body) return std::nullopt;
    for (auto at = body->find("{{server}}"); at != std::string::npos; at = body->find("{{server}}", at))
      body->replace(at, 10, site);
    return FakeReply::text(*body);
  });
}

// Runs the tour `name` on what the window shows; the shots' folder.
std::filesystem::path runTour(Application& app, Window& window, const TempDir& temporary, const char* name) {
  const char* wanted = std::getenv("QZV_ORDER_SHOTS");
  const std::filesystem::path shots = wanted ? std::filesystem::path(wanted) : temporary.path();
  std::filesystem::create_directories(shots);
  ScriptRunner runner(app, window, shots);
  auto failure = runner.runFile(sourceDir / "tests" / "orders" / "run" / name);
  EXPECT_FALSE(failure) << "line " << failure->line << ": " << failure->reason;
  return shots;
}

TEST_F(OrderScreens, TheFollowUpTourShipsAndConfirmsOrders) {
  DeviceZone zone("Asia/Shanghai");
  answerWithSamples(server);
  screen.open(openBoard(app(), OpenOrderList{}));
  settle();
  TempDir temporary;
  const auto shots = runTour(app(), screen.window(), temporary, "OrderFollowUp.txt");
  EXPECT_TRUE(std::filesystem::exists(shots / "sold.png"));
  EXPECT_TRUE(std::filesystem::exists(shots / "detail-after-review.png"));
  EXPECT_EQ(lastField("qzv.order.ship.add", "order_num"), "201512290101");
  EXPECT_EQ(lastField("qzv.order.ship.add", "logis_id"), "1");
  EXPECT_EQ(lastField("qzv.order.ship.add", "logis_num"), "SF2015122901");
  EXPECT_EQ(lastField("qzv.confirm.eval.add", "order_num"), "201512250003");
  EXPECT_EQ(lastField("qzv.confirm.eval.add", "score"), "3");
}

TEST_F(OrderScreens, TheTradeNoticesTourOpensANoticesOrder) {
  DeviceZone zone("Asia/Shanghai");
  answerWithSamples(server);
  screen.open(openBoard(app(), OpenTradeNotices{}));
  settle();
  TempDir temporary;
  const auto shots = runTour(app(), screen.window(), temporary, "TradeNotices.txt");
  EXPECT_TRUE(std::filesystem::exists(shots / "03-notice-order.png"));
  EXPECT_EQ(lastField("qzv.msgread.status.get", "msg_cid"), "4");
}

TEST_F(OrderScreens, TheClaimsTourAddsMaterialWithTwoLibraryPhotos) {
  DeviceZone zone("Asia/Shanghai");
  answerWithSamples(server);
  auto& library = static_cast<FakePhotoLibrary&>(app().install<PhotoLibrary>(std::make_shared<FakePhotoLibrary>(app())));
  PickResult picked;
  picked.status = PickResult::Status::picked;
  for (int i = 0; i < 2; ++i) {
    PickedMedia item;
    item.originalImage = MediaFixtures::pattern(120 + 20 * i, 90);
    picked.items.push_back(item);
  }
  library.nextPick = picked;
  screen.open(openBoard(app(), OpenClaimList{}));
  settle();
  TempDir temporary;
  const auto shots = runTour(app(), screen.window(), temporary, "Claims.txt");
  app().shared<BackgroundQueue>().drain();
  settle();
  runTour(app(), screen.window(), temporary, "ClaimsSend.txt");
  EXPECT_TRUE(std::filesystem::exists(shots / "viewer.png"));
  EXPECT_EQ(lastField("qzv.rigths.detail.add", "rights_num"), "WQ20151230001");
  EXPECT_EQ(lastField("qzv.rigths.detail.add", "detail"), "卖家寄回检测的地址收到了，已寄出。");
  auto imgs = parseJson(lastField("qzv.rigths.detail.add", "imgs"));
  ASSERT_TRUE(imgs);
  EXPECT_EQ((*imgs)["imgs"].size(), 2u);
}

}  // namespace
}  // namespace qzv::test
