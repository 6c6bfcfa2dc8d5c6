/*
 * Types into a GrowingTextView on a board and checks how its height follows the number of lines,
 * up to the maximum of five. The fixture records the heights announced and the text after each
 * change, so the tests can check the order and number of callbacks as well as the final frame. The
 * return key is tested through the handler that may refuse it.
 */
#include "platform/ui/textview/GrowingTextView.h"
#include "platform/ui/view/TextView.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class GrowingTextViewTest : public ::testing::Test {
 protected:
  GrowingTextViewTest() {
    auto board = screen.open<ProbeBoard>("Empty_iPhone", journal);
    input = View::make<GrowingTextView>(screen.app());
    input->setMaxNumberOfLines(5);
    input->setPlaceholder("说点什么吧");
    input->setFrame({40, 300, 225, 40});
    input->setWillChangeHeight([this](GrowingTextView&, Points h) { heights.push_back(h); });
    input->setDidChange([this](GrowingTextView& v) { changes.push_back(v.text()); });
    board->view()->addSubview(input);
    screen.window().layoutIfNeeded();
  }

  // The height of `lines` lines of 16-point text in the test metrics (1.2 x 16, rounded up).
  static Points heightOf(int lines) { return lines * 20 + 2 * GrowingTextView::textInset; }

  ScreenHarness screen;
  Journal journal = makeJournal();
  std::shared_ptr<GrowingTextView> input;
  std::vector<Points> heights;
  std::vector<std::string> changes;
};

TEST_F(GrowingTextViewTest, ItGrowsLineByLineUpToFiveAndTellsBeforeEachChange) {
  EXPECT_EQ(input->frame().height, heightOf(1));
  ASSERT_TRUE(input->becomeInputFocus());
  // 209 points of text room hold 13 Chinese characters of 16 points a line.
  std::string line = "一二三四五六七八九十一二三";
  // 13 x 16 = 208 points fit into 209, so the line is exactly full and the next character has to
  // wrap.
  screen.typeKeys(line);
  EXPECT_EQ(input->lineCount(), 1);
  screen.typeKeys("四");
  EXPECT_EQ(input->lineCount(), 2);
  EXPECT_EQ(input->frame().height, heightOf(2));
  // From 14 characters, each round adds 13: 27, 40 and 53 characters need 3, 4 and 5 lines. The
  // later rounds go past five, so the height stays and no further height is announced. The changes
  // number 1 + 1 + 6 = 8, one for each typeKeys call and not one per character.
  for (int i = 0; i < 6; ++i) screen.typeKeys(line);
  EXPECT_EQ(input->frame().height, heightOf(5)) << "at most five lines";
  EXPECT_EQ(heights, (std::vector<Points>{heightOf(2), heightOf(3), heightOf(4), heightOf(5)}));
  EXPECT_EQ(changes.size(), 8u);

  input->clearText();
  EXPECT_EQ(input->frame().height, heightOf(1));
  EXPECT_TRUE(input->internalTextView().showsPlaceholder());
  EXPECT_EQ(input->placeholder(), "说点什么吧");
}

TEST_F(GrowingTextViewTest, TheReturnKeyCanBeKeptOutOfTheText) {
  int returns = 0;
  input->setShouldReturn([&](GrowingTextView&) {
    // Returning false drops the key. With true the line break enters the text, and the empty line
    // after it counts as the second line.
    ++returns;
    return false;
  });
  input->becomeInputFocus();
  screen.typeKeys("你好");
  screen.pressReturn();
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(input->text(), "你好");

  input->setShouldReturn([](GrowingTextView&) { return true; });
  screen.pressReturn();
  EXPECT_EQ(input->text(), "你好\n");
  EXPECT_EQ(input->lineCount(), 2);
}

}  // namespace
}  // namespace qzv::test
