/*
 * Checks how text views measure their content, keep the caret in view and treat the return key.
 * Fixed text metrics make every expected height and offset plain arithmetic: lines times line
 * height, plus 16 points of insets, minus the view's height for the furthest offset. The first
 * test measures a bare view with metrics set by hand, while the others put views on a board and
 * send keys through the window to whichever view is first responder.
 */
#include "platform/ui/textview/GrowingTextView.h"
#include "platform/ui/view/TextField.h"
#include "platform/ui/view/TextView.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/FixedTextMetrics.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// In the test metrics a 10-point Chinese character is 10 points wide and a
// line 12 points tall; a view 110 points wide has 100 points for its text.
constexpr Points lineOf10 = 12;

// Counts characters, not bytes: each one takes three bytes in UTF-8.
std::string characters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "字";
  return text;
}

TEST(TextViewContentTest, TheContentHeightIsTheTextsLinesAtTheViewsWidthWithTheInsets) {
  FixedTextMetrics metrics;
  auto view = View::make<TextView>();
  view->setFrame({0, 0, 110, 40});
  view->mutableStyle().font = Font{"", 10, false};
  EXPECT_EQ(view->contentHeight(), 0) << "nothing measures a view outside a window";
  view->setTextMetrics(&metrics);
  // Eleven characters need 110 points where 100 are free, so they take two lines: 2 * 12 + 16 =
  // 40. Empty text still counts as one line, and a trailing line break opens another.
  struct Case {
    std::string text;
    int lines;
  } cases[] = {{"", 1}, {characters(10), 1}, {characters(11), 2}, {characters(25), 3}, {"一\n二\n", 3}};
  for (const Case& c : cases) {
    view->setText(c.text);
    EXPECT_DOUBLE_EQ(view->contentHeight(), c.lines * lineOf10 + TextView::insetTop + TextView::insetBottom)
        << c.text;
  }
  // 60 points leave 50 for text, which is five characters a line, so ten characters now need two
  // lines.
  view->setFrame({0, 0, 60, 40});
  view->setText(characters(10));
  EXPECT_DOUBLE_EQ(view->contentHeight(), 2 * lineOf10 + 16) << "a narrower view breaks sooner";
}

// A text view on a board, typed into through the window.
class TextViewScrollingTest : public ::testing::Test {
 protected:
  TextViewScrollingTest() {
    auto board = screen.open<ProbeBoard>("Empty_iPhone", makeJournal());
    input = View::make<TextView>();
    input->setFrame({0, 100, 110, 40});
    input->mutableStyle().font = Font{"", 10, false};
    field = View::make<TextField>();
    field->setFrame({0, 200, 110, 30});
    board->view()->addSubview(input);
    board->view()->addSubview(field);
    // Listens to returns from the text field only. Those of the text view are observed through its
    // change filter instead.
    board->handle("TextField", "RETURN", [this](ViewSignal&) { ++returns; });
    screen.window().layoutIfNeeded();
  }

  ScreenHarness screen;
  std::shared_ptr<TextView> input;
  std::shared_ptr<TextField> field;
  int returns = 0;
};

TEST_F(TextViewScrollingTest, TypingPastTheBottomScrollsSoThatTheCaretStaysInViewAndDeletingScrollsBack) {
  // Needed before typing: with scrolling off the offset stays at 0, as the next test shows.
  input->setScrollEnabled(true);
  ASSERT_TRUE(input->becomeFirstResponder());
  screen.typeKeys(characters(20));  // two lines: 40 points of content in 40
  EXPECT_EQ(input->contentOffset(), 0);
  screen.typeKeys(characters(11));  // four lines
  // 31 characters fill three lines and start a fourth: 48 + 16 = 64 points of content in a view of
  // 40, so the offset is 24.
  EXPECT_DOUBLE_EQ(input->contentOffset(), 4 * lineOf10 + 16 - 40);
  screen.pressReturn();             // a fifth, empty line holds the caret
  EXPECT_DOUBLE_EQ(input->contentOffset(), 5 * lineOf10 + 16 - 40);

  input->setContentOffset(-5);
  EXPECT_EQ(input->contentOffset(), 0) << "kept within the range";
  input->setContentOffset(500);
  EXPECT_DOUBLE_EQ(input->contentOffset(), input->maximumContentOffset());

  // Removes the line break, so the empty fifth line goes and the offset drops from 36 to 24.
  screen.pressBackspace();
  EXPECT_DOUBLE_EQ(input->contentOffset(), 4 * lineOf10 + 16 - 40);
  screen.pressBackspace();  // 30 characters: three lines
  EXPECT_DOUBLE_EQ(input->contentOffset(), 3 * lineOf10 + 16 - 40);
  // Three lines need 52 points and the view now has 80, so the furthest offset is 0 and the old
  // one has to be pulled back.
  input->setFrame({0, 100, 110, 80});
  EXPECT_EQ(input->contentOffset(), 0) << "a view that holds its text shows it from the top";
  input->setFrame({0, 100, 110, 40});
  input->setText("");
  EXPECT_EQ(input->contentOffset(), 0);
}

TEST_F(TextViewScrollingTest, WithoutScrollingTheTextStaysAtTheTop) {
  input->setText(characters(60));
  // Ignored while scrolling is off, although six lines do not fit into the view.
  input->setContentOffset(30);
  EXPECT_EQ(input->contentOffset(), 0);
  input->setScrollEnabled(true);
  // 60 characters make six lines: 72 + 16 - 40 = 48, the furthest offset, which shows the caret at
  // the end of the text that was set.
  EXPECT_DOUBLE_EQ(input->contentOffset(), 6 * lineOf10 + 16 - 40) << "turned on, it shows the caret";
  input->setScrollEnabled(false);
  EXPECT_EQ(input->contentOffset(), 0);
}

TEST_F(TextViewScrollingTest, AnAutomaticReturnKeyDoesNothingWhileTheTextIsEmpty) {
  // The key is dead only when the automatic setting is on and the text is empty. A single space
  // already counts as text.
  struct Case {
    bool automatic;
    std::string text;
    bool acts;
  } cases[] = {{false, "", true}, {true, "", false}, {true, " ", true}, {true, "发送", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "automatic " << c.automatic << " text \"" << c.text << "\"");
    int asked = 0;
    input->setChangeFilter([&](std::size_t, std::size_t, std::string_view typed) {
      // The return key reaches the filter as "\n", so asked tells whether the key acted at all,
      // even though the break is then refused.
      asked += typed == "\n";
      return false;  // a chat input sends instead of typing the line break
    });
    input->setEnablesReturnKeyAutomatically(c.automatic);
    input->setText(c.text);
    ASSERT_TRUE(input->becomeFirstResponder());
    EXPECT_EQ(input->isReturnKeyEnabled(), c.acts);
    screen.pressReturn();
    EXPECT_EQ(asked, c.acts ? 1 : 0);

    field->setEnablesReturnKeyAutomatically(c.automatic);
    field->setText(c.text);
    // Moves the focus from the text view to the field, so the next return goes there.
    ASSERT_TRUE(field->becomeFirstResponder());
    returns = 0;
    screen.pressReturn();
    EXPECT_EQ(returns, c.acts ? 1 : 0);
  }
  // The last filter refers to a counter that ended with the loop, and it refuses all typing, so it
  // has to go before keys are sent again.
  input->setChangeFilter({});
  input->setEnablesReturnKeyAutomatically(true);
  input->setText("");
  input->becomeFirstResponder();
  screen.typeKeys("好");
  screen.pressReturn();
  EXPECT_EQ(input->text(), "好\n") << "with text the key types its line break";
}

TEST_F(TextViewScrollingTest, AGrowingTextViewScrollsInsideBeyondItsLastLine) {
  auto growing = View::make<GrowingTextView>(screen.app());
  growing->setMaxNumberOfLines(3);
  growing->setFrame({0, 300, 225, 40});
  screen.top()->view()->addSubview(growing);
  screen.window().layoutIfNeeded();
  TextView& inner = growing->internalTextView();
  ASSERT_TRUE(growing->becomeInputFocus());
  // 215 points of text room hold 13 characters of 16 points a line; a line is 19.2 points.
  std::string line = characters(13);
  // 39 characters fill exactly three lines, the most this view grows to.
  screen.typeKeys(line + line + line);
  screen.window().layoutIfNeeded();
  EXPECT_EQ(inner.contentOffset(), 0) << "three lines fit";
  screen.typeKeys(line + line);
  screen.window().layoutIfNeeded();
  // The outer height reckons 20 points a line while the text inside is measured at 19.2, which is
  // why the offset below is taken from the actual frame.
  EXPECT_EQ(growing->frame().height, 3 * 20 + 2 * GrowingTextView::textInset) << "stays at three lines";
  // Five lines make 5 * 19.2 + 16 = 112 points of content. The frame stops growing, so the rest
  // has to scroll inside.
  EXPECT_DOUBLE_EQ(inner.contentOffset(), 5 * 19.2 + 16 - growing->frame().height);
  EXPECT_DOUBLE_EQ(inner.contentOffset(), inner.maximumContentOffset());

  growing->clearText();
  screen.window().layoutIfNeeded();
  EXPECT_EQ(inner.contentOffset(), 0);
}

}  // namespace
}  // namespace qzv::test
