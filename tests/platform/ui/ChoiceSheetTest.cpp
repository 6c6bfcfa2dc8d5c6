/*
 * Checks that a choice in a sheet reaches its board, either as a signal named after the owning
 * board or as an index given to a delegate, and that each way of closing counts once. The fixture
 * opens a board that records what it hears, and the harness picks choices by their title.
 */
#include "platform/ui/dialog/ChoiceSheet.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class SheetBoard : public ProbeBoard, public ChoiceSheetDelegate {
 public:
  SheetBoard(Application& app, Journal journal) : ProbeBoard(app, "GroupDetailBoard_iPhone", std::move(journal)) {
    for (const char* name : {"PHOTO_FROM_CAMERA", "PHOTO_FROM_LIBRARY"})
      handle("GroupDetailBoard_iPhone", name, [this](ViewSignal& s) { heard.push_back(s.fullName()); });
  }
  void choiceSheetClickedButtonAtIndex(ChoiceSheet&, int index) override { heard.push_back("index " + std::to_string(index)); }
  std::vector<std::string> heard;
};

class ChoiceSheetTest : public ::testing::Test {
 protected:
  // Opened in the constructor body, when the screen and the journal already exist.
  ChoiceSheetTest() { board = screen.open<SheetBoard>(journal); }

  std::shared_ptr<ChoiceSheet> photoSheet() {
    auto sheet = ChoiceSheet::make(screen.app());
    sheet->addChoice("相机", "PHOTO_FROM_CAMERA");
    sheet->addChoice("相册", "PHOTO_FROM_LIBRARY");
    sheet->addChoice("取消", "", ChoiceRole::cancel);
    sheet->setSignalOwner(*board);
    sheet->setOnClose([this] { ++closes; });
    return sheet;
  }

  ScreenHarness screen{{uiTestTemplates()}};
  Journal journal = makeJournal();
  std::shared_ptr<SheetBoard> board;
  int closes = 0;
};

TEST_F(ChoiceSheetTest, EachChoiceRaisesItsSignalAsTheBoardsOwn) {
  // The returned pointer is dropped after this call, so the sheet on show keeps itself available
  // for the choice below.
  photoSheet()->showInWindow();
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"相机", "相册", "取消"}));
  EXPECT_TRUE(screen.chooseSheet("相册"));
  EXPECT_EQ(board->heard, std::vector<std::string>{"signal.GroupDetailBoard_iPhone.PHOTO_FROM_LIBRARY"});
  EXPECT_EQ(screen.sheet(), nullptr);
  EXPECT_EQ(closes, 1);
}

TEST_F(ChoiceSheetTest, ADelegateHearsTheIndexInTheOrderTheChoicesWereAdded) {
  auto sheet = ChoiceSheet::make(screen.app(), "移除黑名单");
  sheet->addChoice("确定", "", ChoiceRole::destructive);
  sheet->addChoice("取消", "", ChoiceRole::cancel);
  sheet->setDelegate(*board);
  sheet->setSheetStyle(ChoiceSheetStyle::blackTranslucent);
  sheet->showIn(*board->view());
  EXPECT_EQ(screen.text("#choiceTitle"), "移除黑名单");
  screen.chooseSheet("确定");
  // Indexes count from 0 in the order of addChoice, so the destructive choice, added first, is 0.
  EXPECT_EQ(board->heard, std::vector<std::string>{"index 0"});
}

TEST_F(ChoiceSheetTest, EveryWayOfClosingRunsTheCloseCallbackOnce) {
  auto chosen = photoSheet();
  chosen->showInWindow();
  screen.chooseSheet("取消");
  EXPECT_TRUE(board->heard.empty()) << "the cancel choice has no signal";

  auto backdrop = photoSheet();
  backdrop->showInWindow();
  // Lets the panel finish sliding in, so that the tap near the top lands beside it.
  screen.advance(ChoiceSheet::slideSeconds);
  screen.tapAt({160, 40});
  EXPECT_FALSE(backdrop->isShowing()) << "a tap beside the panel is the cancel choice";

  auto dismissed = photoSheet();
  dismissed->showInWindow();
  dismissed->dismiss();
  // The second dismissal must not count: one choice, one tap and one dismissed sheet give 3.
  dismissed->dismiss();
  EXPECT_EQ(closes, 3);
}

}  // namespace
}  // namespace qzv::test
