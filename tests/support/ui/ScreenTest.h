// The base of the screen-test fixtures: a window on a fresh client and the
// steps every screen test takes (open a board, read the top one, let the
// clock run, read the tip, the hints and the alert, tap the bar). A fixture
// adds only what its screens need. Main-loop thread only, like the client.
#pragma once

#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qzv::test {

class ScreenTest : public ::testing::Test {
 protected:
  // settle() runs the clock `settleSeconds`; `templateFolders` are searched
  // before the client's own.
  explicit ScreenTest(double settleSeconds = 0.5, std::vector<std::filesystem::path> templateFolders = {})
      : screen(std::move(templateFolders)), settleSeconds_(settleSeconds) {}

  Application& app() { return screen.app(); }
  SettingsStore& settings() { return app().shared<SettingsStore>(); }

  // Opens `first` as the first board of the window's stack and settles.
  template <class B>
  B* open(std::shared_ptr<B> first) {
    screen.open(first);
    settle();
    return first.get();
  }
  // The top of the stack, as B, or null.
  template <class B>
  B* top() {
    return dynamic_cast<B*>(screen.top());
  }
  // Lets messages settle, slides and tips end, and lays the window out. A
  // fixture whose screens settle otherwise (in rounds, a queue drained)
  // overrides it; open() settles through it.
  virtual void settle() {
    screen.advance(settleSeconds_);
    screen.window().layoutIfNeeded();
  }
  // The text of the tip shown now, or "".
  std::string tip() { return screen.tipText(); }
  // The front hint shown in text mode, or "".
  std::string hint() { return screen.hintText(); }
  // The texts of every hint shown, back to front.
  std::vector<std::string> hints() { return screen.hintTexts(); }
  // The message of the front alert, or "".
  std::string alertMessage() { return screen.alertMessage(); }
  // The message of the front alert, "" when none; taps its "确定" and settles.
  std::string confirmAlert() {
    if (!screen.alert()) return "";
    std::string message = screen.alertMessage();
    screen.chooseAlertButton("确定");
    settle();
    return message;
  }
  // Taps the left or right button of the navigation bar; false when there is none.
  bool tapBar(BarSide side) { return screen.tapBarButton(side); }

  ScreenHarness screen;

 private:
  double settleSeconds_;
};

}  // namespace qzv::test
