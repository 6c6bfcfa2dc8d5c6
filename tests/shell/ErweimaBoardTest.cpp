// The QR scanner: "erweima" comes only after the scanner has closed and only
// for the first code; "取消" posts nothing; the scan line turns at its ends.
#include "platform/ui/camera/QrPreviewView.h"
#include "shell/ErweimaBoard_iPhone.h"
#include "tests/shell/ShellFixture.h"

namespace qzv::test {
namespace {

class ErweimaBoardTest : public ShellFixture {
 protected:
  void SetUp() override {
    launchSignedIn();
    screen.tap("#find_button");
    settle();
    watch({"erweima"});
  }
  // The scanner presented by the scan entry, held so that it outlives its closing.
  std::shared_ptr<ErweimaBoard_iPhone> openScanner() {
    screen.tap("#scanRow");
    auto* scanner = dynamic_cast<ErweimaBoard_iPhone*>(root().presented());
    settle();
    if (!scanner) return nullptr;
    return std::static_pointer_cast<ErweimaBoard_iPhone>(scanner->shared_from_this());
  }
};

TEST_F(ErweimaBoardTest, TheFirstCodeIsPostedOnceAfterTheScannerHasClosed) {
  std::shared_ptr<ErweimaBoard_iPhone> scanner = openScanner();
  ASSERT_NE(scanner, nullptr);
  ASSERT_TRUE(devices.qrScanner.isRunning());
  bool closedWhenPosted = false;
  Observation watching = app().notifications().observe("erweima", [&](const Notification&) {
    closedWhenPosted = root().presented() == nullptr;
  });

  devices.qrScanner.show("qzv10002");
  devices.qrScanner.show("qzv10003");  // the capture stopped at the first code
  EXPECT_FALSE(devices.qrScanner.isRunning());
  EXPECT_TRUE(posts("erweima").empty());  // still closing
  settle();
  auto scanned = posts("erweima");
  ASSERT_EQ(scanned.size(), 1u);
  EXPECT_EQ(scanned[0].userInfo, (Json{{"uid", "qzv10002"}}));
  EXPECT_FALSE(scanned[0].hasObject);
  EXPECT_TRUE(closedWhenPosted);
  // The hub opened the scanned member's page.
  ASSERT_NE(root().router().front(), nullptr);
  EXPECT_EQ(root().router().front()->depth(), 2u);
}

TEST_F(ErweimaBoardTest, TheCameraPictureFillsTheScanSquareUntilTheCodeIsRead) {
  devices.qrScanner.frame = "/camera/card.png";
  ASSERT_NE(openScanner(), nullptr);
  auto* camera = dynamic_cast<QrPreviewView*>(screen.find("#camera"));
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->shownFrame(), "/camera/card.png");
  EXPECT_EQ(screen.frame("#camera"), (Rect{20, 110, 280, 280}));
  devices.qrScanner.show("qzv10002");
  EXPECT_FALSE(camera->isRunning()) << "the preview stops with the capture";
}

TEST_F(ErweimaBoardTest, CancelPostsNothing) {
  ASSERT_NE(openScanner(), nullptr);
  ASSERT_TRUE(screen.tap("#cancel"));
  devices.qrScanner.show("qzv10002");
  settle();
  EXPECT_EQ(root().presented(), nullptr);
  EXPECT_TRUE(posts("erweima").empty());
  ASSERT_NE(root().router().front(), nullptr);
  EXPECT_EQ(root().router().front()->depth(), 1u);
}

TEST_F(ErweimaBoardTest, WithoutACameraTheHintSaysSoAndCancelStillCloses) {
  devices.qrScanner.camera = false;
  ASSERT_NE(openScanner(), nullptr);
  EXPECT_EQ(screen.text("#hint"), "没有可用的摄像头，无法扫描二维码。");
  ASSERT_TRUE(screen.tap("#cancel"));
  settle();
  EXPECT_EQ(root().presented(), nullptr);
}

TEST_F(ErweimaBoardTest, TheScanLineTurnsBackAtItsEnds) {
  std::shared_ptr<ErweimaBoard_iPhone> scanner = openScanner();
  ASSERT_NE(scanner, nullptr);
  // Opening ran the line for the time it took; start the count from the top.
  while (scanner->num() != 0 || scanner->upOrdown()) scanner->animation1();
  struct Step {
    int steps;
    double top;
    bool up;
  };
  for (Step step : {Step{1, 112, false}, Step{139, 390, true}, Step{1, 388, true}, Step{139, 110, false}}) {
    for (int i = 0; i < step.steps; ++i) scanner->animation1();
    EXPECT_EQ(screen.frame("#line").y, step.top);
    EXPECT_EQ(scanner->upOrdown(), step.up);
  }
  EXPECT_EQ(screen.frame("#line").x, 50);
  EXPECT_EQ(screen.frame("#line").width, 220);
}

TEST_F(ErweimaBoardTest, TheTimerMovesTheLineEveryTwoHundredthsOfASecond) {
  std::shared_ptr<ErweimaBoard_iPhone> scanner = openScanner();
  ASSERT_NE(scanner, nullptr);
  while (scanner->num() != 0 || scanner->upOrdown()) scanner->animation1();
  screen.advance(0.02 * 10);
  EXPECT_EQ(scanner->num(), 10);
  screen.tap("#cancel");
  settle();
  int stopped = scanner->num();
  screen.advance(1);
  EXPECT_EQ(scanner->num(), stopped);
}

TEST_F(ErweimaBoardTest, AScannerLetGoWithoutClosingIsFreedAndItsTimerStops) {
  auto scanner = Board::make<ErweimaBoard_iPhone>(app());
  scanner->view();  // the views, and with them the scan-line timer
  std::weak_ptr<ErweimaBoard_iPhone> watched = scanner;
  scanner.reset();
  EXPECT_TRUE(watched.expired()) << "the timer must not keep the board";
  screen.advance(1);  // a timer left set would step a board that is gone
}

}  // namespace
}  // namespace qzv::test
