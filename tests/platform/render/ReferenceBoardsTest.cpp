/*
 * Draws whole boards from test templates and compares each one with a stored reference picture. A
 * test opens a board, puts it into the wanted state by typing or scrolling, and then calls draw(),
 * which lays out the window before rendering it. The comparison itself, with its tolerances, is
 * left to matchesReference.
 */
#include "platform/render/ScreenCanvas.h"
#include "generated/BuildPaths.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/window/Screen.h"
#include "tests/platform/render/ReferenceImage.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

// A board that shows its template as it is, under a navigation bar with a title.
class ProbeBoard : public Board {
 public:
  ProbeBoard(Application& app, std::string className, std::string title) : Board(app) {
    declareClass(std::move(className));
    // The handler runs when the board is asked to create its views, after the constructor has
    // returned, so it holds its own copy of the title.
    handle("CREATE_VIEWS", [this, title](ViewSignal&) {
      setTitle(title);
      showNavigationBar();
    });
  }
};

class ReferenceBoardsTest : public ::testing::Test {
 protected:
  ReferenceBoardsTest() : screen({std::filesystem::path(QZV_SOURCE_DIR) / "tests/platform/render/templates"}) {}

  void open(const char* className, const char* title) {
    screen.open<ProbeBoard>(className, title);
    screen.advance(1);  // past the opening transition
  }
  const ScreenCanvas& draw() {
    // Typing and scrolling may leave the layout out of date, so it is settled before the tree is
    // drawn.
    screen.window().layoutIfNeeded();
    canvas.draw(renderer, screen.window().rootView());
    return canvas;
  }

  test::ScreenHarness screen;
  ViewRenderer renderer{screen.app()};
  // The canvas takes the size of the application's screen, and a reference picture must have the
  // same pixel size to match.
  ScreenCanvas canvas{screen.app().shared<Screen>().size()};
};

TEST_F(ReferenceBoardsTest, ASignInFormWithTypedTextAndATip) {
  open("RenderFormProbe_iPhone", "登录");
  ASSERT_TRUE(screen.type("#mobile", "13800138000"));
  EXPECT_TRUE(test::matchesReference(draw(), "form"));
}

TEST_F(ReferenceBoardsTest, ADenseListWithAvatarsPricesBadgesAndATabBar) {
  open("RenderListProbe_iPhone", "消息");
  EXPECT_TRUE(test::matchesReference(draw(), "list"));
}

TEST_F(ReferenceBoardsTest, AnAlertOverAMaskWithPicturesAndAScrolledWheel) {
  open("RenderAlertProbe_iPhone", "订单");
  auto* wheel = dynamic_cast<ScrollView*>(screen.find("#wheel"));
  ASSERT_TRUE(wheel);
  // Set directly and without a gesture, so the wheel stands at the same place in every run.
  wheel->setContentOffset(Point{0, 36});
  EXPECT_TRUE(test::matchesReference(draw(), "alert"));
}

}  // namespace
}  // namespace qzv
