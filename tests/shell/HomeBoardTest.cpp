// The first-run pages: the button only on the fourth page, the places of the
// page control and the button on both screen heights, and the end of the
// introduction.
#include "accounts/LoginBoard_iPhone.h"
#include "app/Subsystems.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/window/Screen.h"
#include "shell/HomeBoard_iPhone.h"
#include "tests/shell/ShellFixture.h"

namespace qzv::test {
namespace {

class HomeBoardTest : public ShellFixture {
 protected:
  void swipeToNextPage() {
    screen.swipe("#banner", -200, 0);
    settle();
  }
  void swipeToPreviousPage() {
    screen.swipe("#banner", 200, 0);
    settle();
  }
  int currentPage() { return screen.find("#pager") ? dynamic_cast<PageIndicator*>(screen.find("#pager"))->currentPage() : -1; }
};

TEST_F(HomeBoardTest, TheButtonShowsOnlyOnTheFourthPage) {
  launch();
  ASSERT_EQ(frontRoute(), "home");
  auto* pager = dynamic_cast<PageIndicator*>(screen.find("#pager"));
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->numberOfPages(), 4);
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(currentPage(), page);
    EXPECT_FALSE(screen.isVisible("#login"));
    swipeToNextPage();
  }
  EXPECT_EQ(currentPage(), 3);
  EXPECT_TRUE(screen.isVisible("#login"));
  swipeToNextPage();  // there is no fifth page
  EXPECT_EQ(currentPage(), 3);
  EXPECT_TRUE(screen.isVisible("#login"));
  swipeToPreviousPage();
  EXPECT_EQ(currentPage(), 2);
  EXPECT_FALSE(screen.isVisible("#login"));
}

TEST_F(HomeBoardTest, PageControlAndButtonSitHigherOnTheTallScreen) {
  struct Case {
    double height;
    double pagerBottom;
    double buttonBottom;
  };
  for (Case c : {Case{568, 50, 70}, Case{480, 20, 40}}) {
    SCOPED_TRACE(c.height);
    ScreenHarness fresh;
    registerSubsystems(fresh.app());
    fresh.app().shared<Screen>().setSize({320, c.height});
    auto board = fresh.open<HomeBoard_iPhone>();
    fresh.runUntilIdle();
    Rect pager = fresh.frame("#pager");
    Rect button = fresh.frame("#login");
    EXPECT_EQ(pager.y + pager.height, c.height - c.pagerBottom);
    EXPECT_EQ(button.y + button.height, c.height - c.buttonBottom);
    // Every page fills the screen.
    ASSERT_NE(board->banner(), nullptr);
    EXPECT_EQ(board->banner()->itemFrame(0).height, c.height);
  }
}

TEST_F(HomeBoardTest, TheButtonEndsTheIntroductionForGoodAndPresentsTheSignInStack) {
  launch();
  for (int page = 0; page < 3; ++page) swipeToNextPage();
  ASSERT_TRUE(screen.tap("#login"));
  // Already on disk: a client started now skips the pages.
  TestApp later(app().dataDir());
  EXPECT_EQ(later->shared<SettingsStore>().text("isFirst"), "second");
  settle();
  ASSERT_NE(presentedTop(), nullptr);
  EXPECT_EQ(presentedTop()->className(), LoginBoard_iPhone::declaredClass);
  EXPECT_EQ(frontRoute(), "home");
  EXPECT_TRUE(tabbar().isHidden());
}

}  // namespace
}  // namespace qzv::test
