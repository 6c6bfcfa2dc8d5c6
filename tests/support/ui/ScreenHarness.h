// Drives screens the way a person does, for tests: a fresh client (TestApp)
// with its window shown, boards opened on it, taps at an element's centre
// through hit testing (so hidden or covered elements are not reached),
// typing into fields, swipes, scrolls and long presses, and reads of what
// the screen shows. Time moves only when the test advances it.
//
//   ScreenHarness screen({templatesFolder});
//   auto board = screen.open<LoginBoard>();
//   screen.type("#mobile", "13800138000");
//   EXPECT_TRUE(screen.tap("#commit"));
//   screen.advance(1);
//   EXPECT_EQ(screen.text("#tip"), "...");
//
// Selectors are those of ViewQuery ("#id", "#outer #inner"), looked for in
// what is in front: the window's layers from front to back, skipping
// hidden subtrees (a hidden element is found only when nothing visible matches).
//
// It also reads and answers what lies over the screens: the tip shown
// (ToastCenter), the front alert, choice sheet and wheel (choosing buttons
// and turning wheels by touch), and drives lists: pull to refresh, tap the
// load-more footer, scroll by drags.
#pragma once

#include "platform/ui/board/Board.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/window/Window.h"
#include "tests/support/TestApp.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {
class AlertDialog;
class ChoiceSheet;
class ListView;
class WheelPicker;
}  // namespace qzv

namespace qzv::test {

class ScreenHarness {
 public:
  // Template folders are searched before the harness's own (its test pages)
  // and the client's.
  explicit ScreenHarness(std::vector<std::filesystem::path> templateFolders = {});

  TestApp& testApp() { return app_; }
  Application& app() { return app_.app(); }
  Window& window() { return app().shared<Window>(); }

  // Makes the window's root a new stack whose first controller is `first`
  // and shows the window.
  BoardStack& open(std::shared_ptr<ViewController> first);
  template <class B, class... Args>
  std::shared_ptr<B> open(Args&&... args) {
    auto board = Board::make<B>(app(), std::forward<Args>(args)...);
    open(board);
    return board;
  }
  // The stack open() made.
  BoardStack& stack() { return *stack_; }

  // --- a person's input. Each tap lays the window out first.
  // Taps the centre of the element; true when the touch reached it, a view
  // inside it, or (for an element that takes no touches, like a label) the
  // view beneath it; false when it is missing, hidden or covered.
  bool tap(std::string_view selector);
  // The same for a view at hand.
  bool tapView(View& view);
  void tapAt(Point location);
  // Taps the field and types `text` into it; false when the field did not
  // become the first responder.
  bool type(std::string_view selector, std::string_view text);
  void typeKeys(std::string_view text) { window().typeText(text); }
  void pressReturn() { window().pressReturn(); }
  void pressBackspace() { window().pressBackspace(); }
  // Drags from `from` to `to` in steps over `seconds`, then lets go.
  void drag(Point from, Point to, double seconds = 0.2);
  // Drags across the element's centre by (dx, dy).
  bool swipe(std::string_view selector, Points dx, Points dy);
  // Scrolls the content of a scroll view by `dy` (a finger moving up by dy).
  bool scroll(std::string_view selector, Points dy) { return swipe(selector, 0, -dy); }
  // Holds a finger on the element's centre for `seconds`.
  bool longPress(std::string_view selector, double seconds);

  // --- reading what the screen shows
  View* find(std::string_view selector);
  std::string text(std::string_view selector);
  // Shown: in the window, neither it nor an ancestor hidden or transparent.
  bool isVisible(std::string_view selector);
  // The frame in window points (empty when missing).
  Rect frame(std::string_view selector);
  // The top controller of the stack open() made.
  ViewController* top() { return stack_ ? stack_->top() : nullptr; }

  // The stack in front: the last stack presented over the one open() made, or that one.
  BoardStack* frontStack();
  // Taps the left or right button of the front stack's navigation bar;
  // false when it has none.
  bool tapBarButton(BarSide side);

  // --- tips (ToastCenter): the text of the tip shown, "" when none
  std::string tipText();
  bool isLoadingTipShown();
  bool isMessageTipShown();

  // --- hints (ProgressHud) on the window: the texts of those showing, back
  // to front, and the front one showing in text mode ("" when none)
  std::vector<std::string> hintTexts();
  std::string hintText();

  // --- alerts, sheets and wheels: the front-most one showing, or null
  AlertDialog* alert();
  // The front alert's message, "" when none.
  std::string alertMessage();
  std::vector<std::string> alertButtons();
  // Taps the alert's button titled `title`; false when no alert shows one.
  bool chooseAlertButton(std::string_view title);
  ChoiceSheet* sheet();
  std::vector<std::string> sheetChoices();
  // Taps the sheet's choice titled `title`; false when no sheet shows one.
  bool chooseSheet(std::string_view title);
  WheelPicker* wheel();
  // The titles of the wheel's selected rows, one per component.
  std::vector<std::string> wheelValues();
  // Drags component `component` of the front wheel to `row` as a finger would.
  bool spinWheel(int component, int row);

  // --- lists
  ListView* list(std::string_view selector);
  // Drags the list down from its top far enough to start a refresh, and lets go.
  bool pullToRefresh(std::string_view selector);
  // Taps the list's load-more footer; false when it is not reachable.
  bool tapFooter(std::string_view selector);
  // Scrolls the list's content by `dy` points (up for positive), as drags of
  // at most a screen each, letting the content settle after each.
  bool scrollList(std::string_view selector, Points dy);

  void advance(double seconds) { app_.advance(seconds); }
  void runUntilIdle() { app_.runUntilIdle(); }

 private:
  // Whether a touch at the element's centre lands on it; the centre when it does.
  bool reachable(View& view, Point& centre);
  // The front-most overlay of kind T in the window, or null.
  template <class T>
  T* frontOverlay();

  TestApp app_;
  std::shared_ptr<BoardStack> stack_;
};

}  // namespace qzv::test
