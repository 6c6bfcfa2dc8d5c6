/*
 * Checks how the window routes touches and keys to views and which signals the board hears as a
 * result. The fixture opens a probe board and records each signal of interest as a line of text,
 * so a test can compare what happened, and in what order, with a list. Touches go to the topmost
 * view that can take them, keys to the first responder. The scroll tests also move the clock,
 * since a released scroll view settles over time.
 */
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/TextField.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

using Lines = std::vector<std::string>;

class WindowInputTest : public ::testing::Test {
 protected:
  // The board and the record are declared further down, but they are initialised before this body
  // runs.
  WindowInputTest() {
    for (const char* name : {"commit", "covered", "hidden", "insideOff", "inScroll", "WILL_ACTIVE", "DID_ACTIVED",
                             "TEXT_CHANGED", "RETURN", "WILL_DEACTIVE", "DID_DEACTIVED"})
      board->handle(name, [this](ViewSignal& s) {
        // Records "name@id", for example "commit@commit", or the name alone when the source is
        // absent or has no id.
        seen.push_back(s.name() + (s.source() && !s.source()->id().empty() ? "@" + s.source()->id() : ""));
      });
  }
  ScrollView& scroll(const char* id) { return *board->query(id).as<ScrollView>(); }

  ScreenHarness screen{{uiTestTemplates()}};
  std::shared_ptr<ProbeBoard> board = screen.open<ProbeBoard>("InputProbe_iPhone", nullptr);
  Lines seen;
};

TEST_F(WindowInputTest, AButtonRaisesItsSignalOnTouchUpInsideOnly) {
  EXPECT_TRUE(screen.tap("#commit"));
  EXPECT_EQ(seen, Lines{"commit@commit"});

  seen.clear();
  bool upOutside = false;
  board->query("#commit").as<Button>()->addAction(ControlEvent::touchUpOutside, [&] { upOutside = true; });
  Point centre = screen.frame("#commit").center();
  // Sent to the window step by step, because a harness tap would let go inside the button.
  screen.window().touchDown(centre);
  EXPECT_TRUE(board->query("#commit").as<Button>()->isHighlighted());
  // 200 points down is outside the button, so the release raises the outside event and no commit
  // signal.
  screen.window().touchMove({centre.x, centre.y + 200});
  screen.window().touchUp({centre.x, centre.y + 200});
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(upOutside);
  EXPECT_FALSE(board->query("#commit").as<Button>()->isHighlighted());
}

TEST_F(WindowInputTest, HiddenCoveredAndUntouchableViewsCannotBeTapped) {
  EXPECT_FALSE(screen.tap("#covered"));
  EXPECT_FALSE(screen.tap("#hiddenButton"));
  EXPECT_FALSE(screen.tap("#insideOff"));
  EXPECT_TRUE(seen.empty());
  // With the cover hidden, the same tap now reaches the button beneath it.
  board->query("#cover").hide();
  EXPECT_TRUE(screen.tap("#covered"));
  EXPECT_EQ(seen, Lines{"covered@covered"});
}

TEST_F(WindowInputTest, ADisabledButtonTakesTheTouchAndRaisesNothing) {
  board->query("#commit").enable(false);
  // The tap still counts as taken, so a disabled button also keeps the touch from whatever lies
  // below it.
  EXPECT_TRUE(screen.tap("#commit"));
  EXPECT_TRUE(seen.empty());
}

TEST_F(WindowInputTest, TypingGoesToTheFieldThatWasTapped) {
  ASSERT_TRUE(screen.type("#field", "138"));
  // The tap brings the two activation signals before any text arrives, and the three characters
  // together raise one change.
  EXPECT_EQ(seen, (Lines{"WILL_ACTIVE@field", "DID_ACTIVED@field", "TEXT_CHANGED@field"}));
  EXPECT_EQ(screen.text("#field"), "138");
  screen.typeKeys("中😀");
  // Removes the whole emoji, which is four bytes in UTF-8, and leaves the character before it
  // intact.
  screen.pressBackspace();
  EXPECT_EQ(screen.text("#field"), "138中");
  seen.clear();
  screen.pressReturn();
  EXPECT_EQ(seen, Lines{"RETURN@field"});

  seen.clear();
  ASSERT_TRUE(screen.type("#second", "pw"));
  // The old field finishes leaving before the new one begins to activate, so handlers never see
  // both active.
  EXPECT_EQ(seen, (Lines{"WILL_DEACTIVE@field", "DID_DEACTIVED@field", "WILL_ACTIVE@second", "DID_ACTIVED@second",
                         "TEXT_CHANGED@second"}));
  // Only the displayed text is masked. Reading the field still gives what was typed.
  EXPECT_EQ(board->query("#second").as<TextField>()->displayText(), "••");
  EXPECT_EQ(screen.text("#second"), "pw");
}

TEST_F(WindowInputTest, EndingEditingResignsTheFieldAndTellsTheWindowsWatchers) {
  int changes = 0;
  Observation watching =
      screen.app().notifications().observe(Window::firstResponderChanged, [&](const Notification&) { ++changes; });
  ASSERT_TRUE(screen.type("#field", "1"));
  EXPECT_EQ(changes, 1);
  board->view()->endEditing();
  EXPECT_EQ(screen.window().firstResponder(), nullptr);
  EXPECT_EQ(changes, 2);
  // With no first responder the key goes nowhere, so the field keeps its "1".
  screen.typeKeys("2");
  EXPECT_EQ(screen.text("#field"), "1");
}

TEST_F(WindowInputTest, HidingTheFieldBeingEditedEndsItsEditing) {
  ASSERT_TRUE(screen.type("#field", "1"));
  board->query("#field").hide();
  EXPECT_EQ(screen.window().firstResponder(), nullptr);
}

TEST_F(WindowInputTest, AChangeFilterCanRefuseTypedText) {
  // Accepts text that ends within three bytes: "3" typed at position 2 gives 2 + 1 = 3 and passes,
  // while "4" at position 3 gives 4 and is refused.
  board->query("#field").as<TextField>()->setChangeFilter(
      [](std::size_t start, std::size_t, std::string_view text) { return start + text.size() <= 3; });
  ASSERT_TRUE(screen.type("#field", "12"));
  screen.typeKeys("3");
  screen.typeKeys("4");
  EXPECT_EQ(screen.text("#field"), "123");
}

TEST_F(WindowInputTest, DraggingAButtonInsideAScrollViewScrollsInsteadOfTapping) {
  EXPECT_EQ(scroll("#scroller").contentSize(), (Size{200, 1000}));
  EXPECT_TRUE(screen.scroll("#inScroll", 60));
  // The drag began on the button, but the scroll view took it over, so the button raised nothing.
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(scroll("#scroller").contentOffset(), (Point{0, 60}));
  // The button moved with the content.
  EXPECT_EQ(screen.frame("#inScroll").y, 220 - 60);
  // A top inset of 64 moves the resting top to offset -64, which is where scrollToTop has to end.
  scroll("#scroller").setContentInset({64, 0, 0, 0});
  scroll("#scroller").scrollToTop(true);
  screen.advance(ScrollView::settleSeconds);
  EXPECT_EQ(scroll("#scroller").contentOffset(), (Point{0, -64}));
}

TEST_F(WindowInputTest, DraggingPastTheTopSpringsBackWhenReleased) {
  std::vector<ScrollEvent> events;
  scroll("#scroller").addListener([&](ScrollView&, ScrollEvent e) {
    // Plain scroll events come with every movement, so they are left out to keep the list to the
    // start and end of the drag.
    if (e != ScrollEvent::didScroll) events.push_back(e);
  });
  // The view is already at its top, so the whole pull of 40 lies beyond the range and moves the
  // content by only 20.
  screen.scroll("#scroller", -40);
  EXPECT_EQ(scroll("#scroller").contentOffset().y, -20);  // half the pull beyond the range
  EXPECT_EQ(events, (std::vector<ScrollEvent>{ScrollEvent::willBeginDragging, ScrollEvent::didEndDragging}));
  // The spring back takes time. The event that ends the scrolling arrives only once it has
  // settled.
  screen.advance(ScrollView::settleSeconds);
  EXPECT_EQ(scroll("#scroller").contentOffset().y, 0);
  EXPECT_EQ(events.back(), ScrollEvent::didEndScrolling);
}

TEST_F(WindowInputTest, APagingScrollViewSettlesOnWholePages) {
  // 960 points are three pages of 320. A swipe of 100 is enough to turn to the next page and one
  // of 30 is not.
  ASSERT_EQ(scroll("#pages").contentSize().width, 960);
  screen.swipe("#pages", -100, 0);
  screen.advance(ScrollView::settleSeconds);
  EXPECT_EQ(scroll("#pages").contentOffset().x, 320);
  EXPECT_EQ(scroll("#pages").currentPage(), 1);
  screen.swipe("#pages", -30, 0);  // too short to turn a page
  screen.advance(ScrollView::settleSeconds);
  EXPECT_EQ(scroll("#pages").currentPage(), 1);
  screen.swipe("#pages", 200, 0);
  screen.advance(ScrollView::settleSeconds);
  EXPECT_EQ(scroll("#pages").currentPage(), 0);
  // The offset settles at 0 again, since the first page is the lower limit.
  screen.swipe("#pages", 150, 0);  // nothing before the first page
  screen.advance(ScrollView::settleSeconds);
  EXPECT_EQ(scroll("#pages").contentOffset().x, 0);
}

}  // namespace
}  // namespace qzv::test
