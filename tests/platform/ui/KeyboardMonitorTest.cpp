/*
 * Follows the keyboard from a field gaining focus to the end of editing, through the notifications
 * KeyboardMonitor posts and the frames they carry. The fixture listens to five of them, keeping
 * their short names in order and the info of the latest. A will-notification comes when the
 * movement starts and a did-notification when its 0.25 s are over, so the tests advance the clock
 * between the two.
 */
#include "platform/ui/animation/Animator.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/view/TextField.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class KeyboardMonitorTest : public ::testing::Test {
 protected:
  KeyboardMonitorTest() {
    board = screen.open<ProbeBoard>("InputProbe_iPhone", journal);
    keyboard = &screen.app().shared<KeyboardMonitor>();
    for (const char* name : {KeyboardMonitor::willShowNotification, KeyboardMonitor::didShowNotification,
                             KeyboardMonitor::willHideNotification, KeyboardMonitor::didHideNotification,
                             KeyboardMonitor::willChangeFrameNotification})
      watching.push_back(screen.app().notifications().observe(name, [this](const Notification& n) {
        // Keeps the part after the last dot, as in "willShow". For a name without a dot, npos + 1
        // wraps to 0 and the whole name is kept.
        heard.push_back(n.name.substr(n.name.rfind('.') + 1));
        last = *KeyboardInfo::of(n);
      }));
  }

  ScreenHarness screen{{uiTestTemplates()}};
  Journal journal = makeJournal();
  std::shared_ptr<ProbeBoard> board;
  KeyboardMonitor* keyboard = nullptr;
  std::vector<std::string> heard;
  KeyboardInfo last;
  std::vector<Observation> watching;
};

TEST_F(KeyboardMonitorTest, EditingAFieldRaisesTheKeyboardAndEndingItLowersIt) {
  ASSERT_TRUE(screen.type("#field", "138"));
  EXPECT_EQ(heard, (std::vector<std::string>{"willShow", "willChangeFrame"}));
  EXPECT_EQ(last.beginFrame, (Rect{0, 568, 320, 216}));
  // Shown, the keyboard's top is at 568 - 216 = 352; hidden, it lies just below the screen at 568.
  EXPECT_EQ(last.endFrame, (Rect{0, 352, 320, 216}));
  EXPECT_EQ(last.height(), KeyboardMonitor::defaultHeight);
  EXPECT_DOUBLE_EQ(last.duration, 0.25);
  screen.advance(0.25);
  EXPECT_EQ(heard.back(), "didShow");
  EXPECT_EQ(keyboard->frame(), (Rect{0, 352, 320, 216}));

  heard.clear();
  keyboard->endEditing();
  // Runs what is due without moving the clock, so the will-notifications are heard while didHide
  // still waits for its 0.25 s.
  screen.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{"willHide", "willChangeFrame"}));
  EXPECT_EQ(last.endFrame, (Rect{0, 568, 320, 216}));
  screen.advance(0.25);
  EXPECT_EQ(heard.back(), "didHide");
  EXPECT_FALSE(keyboard->isShown());
  EXPECT_EQ(keyboard->keyboardView()->superview(), nullptr);
}

TEST_F(KeyboardMonitorTest, MovingToAnotherFieldKeepsTheKeyboardUp) {
  screen.tap("#field");
  screen.advance(0.25);
  // Drops what the first field caused, so that only the move between the fields is judged.
  heard.clear();
  screen.tap("#second");
  screen.advance(0.25);
  EXPECT_TRUE(heard.empty()) << "neither hidden nor shown again";
  EXPECT_TRUE(keyboard->isShown());
}

TEST_F(KeyboardMonitorTest, AFieldWithAWheelAsInputViewShowsTheWheelAtItsHeight) {
  auto wheel = View::make<WheelPicker>(screen.app());
  wheel->setFrame({0, 0, 320, 180});
  wheel->setLists({{"一", "二"}});
  dynamic_cast<TextField*>(screen.find("#second"))->setInputView(wheel);
  screen.tap("#field");
  screen.advance(0.25);
  heard.clear();
  screen.tap("#second");
  // The keyboard area is already up, so nothing is shown anew; only its frame changes. The wheel
  // is 180 points high, not 216, so the top moves from 352 down to 388.
  EXPECT_EQ(heard, std::vector<std::string>{"willChangeFrame"});
  EXPECT_EQ(last.beginFrame, (Rect{0, 352, 320, 216}));
  EXPECT_EQ(last.endFrame, (Rect{0, 388, 320, 180}));
  screen.advance(0.25);
  EXPECT_EQ(screen.frame("#wheel0").y, 388);
  EXPECT_TRUE(screen.spinWheel(0, 1));
  // The keyboard area's top hairline lies over the wheel, along its top.
  screen.window().layoutIfNeeded();
  View* area = screen.find("#keyboard");
  ASSERT_NE(area, nullptr);
  // The last subview is drawn on top of its siblings, so the hairline has to be at the back of the
  // list to be seen over the wheel.
  const View& edge = *area->subviews().back();
  EXPECT_NE(&edge, wheel.get());
  EXPECT_EQ(edge.frameInWindow(), (Rect{0, 388, 320, 0.5}));
}

TEST_F(KeyboardMonitorTest, ABoardLiftsItsViewOverTheKeyboardAndPutsItBack) {
  // The shift of the register board: (field top + 32) - (view height - 216).
  Points shift = 0;
  // Works like a board that makes room for its field: the frames are read before the view has
  // moved, and the move then runs in the shared Animator.
  Observation lifting = screen.app().notifications().observe(KeyboardMonitor::willShowNotification, [&](const Notification&) {
    View& field = *screen.find("#second");
    shift = field.frameInWindow().y + 32 - (board->view()->frame().height - KeyboardMonitor::defaultHeight);
    Rect frame = board->view()->frame();
    screen.app().shared<Animator>().run(Animation({.duration = seconds(0.3)}).frame(board->view(), frame.offsetBy(0, -shift)));
  });
  Observation lowering = screen.app().notifications().observe(KeyboardMonitor::willHideNotification, [&](const Notification&) {
    Rect frame = board->view()->frame();
    // Sets y to 0 and does not add the shift back, so the view returns to its place whatever the
    // shift was.
    board->view()->setFrame({frame.x, 0, frame.width, frame.height});
  });
  // At 420 the field would be covered by the keyboard, which starts at 352.
  screen.find("#second")->applyInlineStyle("top: 420px");
  screen.tap("#second");
  screen.advance(0.3);
  // 452 - 352 = 100, so the field moves up from 420 to 320 and its first 32 points end exactly at
  // 352.
  EXPECT_EQ(shift, 420 + 32 - (568 - 216));
  EXPECT_EQ(screen.frame("#second").y, 420 - shift);
  EXPECT_EQ(screen.frame("#second").y + 32, keyboard->frame().y) << "32 points of the field show above the keyboard";
  keyboard->endEditing();
  // The way back isn't animated, so the field is in place without advancing the clock.
  screen.runUntilIdle();
  EXPECT_EQ(screen.frame("#second").y, 420);
}

}  // namespace
}  // namespace qzv::test
