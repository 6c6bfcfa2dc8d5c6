/*
 * Drives the pull-to-refresh header and the load-more footer inside a real list and checks their
 * texts, visibility and animation. The fixture opens a board with 30 rows whose set-up hook
 * installs both loaders and counts the refresh and load-more calls. Some tests then set a loader's
 * state directly, others pull, scroll or tap through the screen harness. Time moves only through
 * screen.advance, so an animation can be stopped halfway, and the clock starts at a fixed date
 * that the header prints.
 */
#include "common/CommonFootLoader.h"
#include "common/CommonPullLoader.h"
#include "common/CommonRegistration.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "tests/platform/ui/ListProbes.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <chrono>

namespace qzv::test {
namespace {

using namespace std::chrono;

class ListLoadersTest : public ::testing::Test {
 protected:
  // The order matters: the common classes and the cell are registered and the set-up hook is
  // assigned before the board opens. The loaders are fetched after the screen is idle, when the
  // list has made them.
  ListLoadersTest() {
    registerCommon(screen.app());
    // Midday, so that the date is the same in any device time zone.
    screen.app().manualClock()->set(sys_days{year{2026} / March / 15} + hours(12));
    CountedCell::addTo(screen.app(), std::make_shared<CellTally>());
    board = Board::make<ListBoard>(screen.app());
    board->items = countedItems(30, {160, 100});
    board->setUp = [this](ListView& list) {
      list.setHeaderClass<CommonPullLoader>();
      list.setFooterClass<CommonFootLoader>();
      list.showHeader(true);
      list.showFooter(true);
      list.onRefresh([this](ListView&) { ++refreshes; });
      list.onLoadMore([this](ListView&) { ++loads; });
    };
    screen.open(board);
    screen.runUntilIdle();
    header = dynamic_cast<CommonPullLoader*>(&board->list->header());
    footer = dynamic_cast<CommonFootLoader*>(&board->list->footer());
  }

  ScreenHarness screen{{uiTestTemplates()}};
  std::shared_ptr<ListBoard> board;
  // Both loaders belong to the list and are not owned here. They are null if the list made another
  // class, which the first header test and the first footer test check.
  CommonPullLoader* header = nullptr;
  CommonFootLoader* footer = nullptr;
  int refreshes = 0;
  int loads = 0;
};

TEST_F(ListLoadersTest, TheHeaderStartsInvisibleWithTheDateOfToday) {
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->alpha(), 0);
  EXPECT_FALSE(header->arrow()->isHidden());
  EXPECT_TRUE(header->indicator()->isHidden());
  EXPECT_EQ(header->status()->text(), "下拉刷新");
  EXPECT_EQ(header->date()->text(), "刷新时间03/15/2026");
}

TEST_F(ListLoadersTest, EachHeaderStateShowsItsLook) {
  struct Case {
    RefreshState state;
    double alpha;
    bool arrowShown;
    double rotation;
    bool spinning;
    std::string status;
  };
  // The states follow one another on the same header, so each row also shows what the state before
  // leaves behind. The arrow keeps its turn while loading hides it, and normal brings it back to
  // 0. The angle is -179.5 degrees in radians, just short of a half turn.
  const Case cases[] = {
      {RefreshState::pulling, 1, true, -3.1328660073298216, false, "下拉刷新"},
      {RefreshState::loading, 1, false, -3.1328660073298216, true, "刷新中。。。"},
      {RefreshState::normal, 0, true, 0, false, "刷新结束"},
  };
  for (const Case& c : cases) {
    screen.advance(60);  // the date line follows the last change
    // Without animation the final values are there at once, so they can be compared exactly.
    header->setState(c.state, false);
    EXPECT_EQ(header->alpha(), c.alpha) << c.status;
    EXPECT_EQ(!header->arrow()->isHidden(), c.arrowShown) << c.status;
    EXPECT_EQ(header->arrow()->rotation(), c.rotation) << c.status;
    EXPECT_EQ(header->indicator()->isAnimating(), c.spinning) << c.status;
    EXPECT_EQ(!header->indicator()->isHidden(), c.spinning) << c.status;
    EXPECT_EQ(header->status()->text(), c.status);
  }
  EXPECT_EQ(header->date()->text(), "刷新时间03/15/2026") << "minutes later, still the same day";
  // Three minutes have passed in the loop; a whole day more moves the date to the 16th when the
  // next state change writes it.
  screen.advance(24 * 3600);
  header->setState(RefreshState::pulling, false);
  EXPECT_EQ(header->date()->text(), "刷新时间03/16/2026");
}

TEST_F(ListLoadersTest, PullingPastTheHeaderTurnsTheArrowInAQuarterSecondAndBackAgain) {
  header->setState(RefreshState::pulling, true);
  EXPECT_EQ(header->status()->text(), "下拉刷新") << "texts change at once";
  screen.advance(0.1);
  // After 0.1 of 0.25 seconds the angle must lie strictly between the start at 0 and the negative
  // end value.
  EXPECT_GT(header->arrow()->rotation(), CommonPullLoader::pullingRotation);
  EXPECT_LT(header->arrow()->rotation(), 0);
  // Together with the 0.1 before, this completes the quarter second.
  screen.advance(0.15);
  EXPECT_DOUBLE_EQ(header->arrow()->rotation(), CommonPullLoader::pullingRotation);
  EXPECT_EQ(header->alpha(), 1);

  header->setState(RefreshState::normal, true);
  screen.advance(0.25);
  EXPECT_DOUBLE_EQ(header->arrow()->rotation(), 0);
  EXPECT_EQ(header->alpha(), 0);
  EXPECT_EQ(header->status()->text(), "刷新结束");
}

TEST_F(ListLoadersTest, APullAndTheBoardsEndShowTheLoadingAndTheEnd) {
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  EXPECT_EQ(refreshes, 1);
  // Lets the animation of the state change finish before the look is checked.
  screen.advance(0.25);
  EXPECT_EQ(header->status()->text(), "刷新中。。。");
  EXPECT_TRUE(header->indicator()->isAnimating());
  EXPECT_TRUE(screen.isVisible("#status"));
  board->list->endLoading();
  screen.advance(0.25);
  EXPECT_EQ(header->status()->text(), "刷新结束");
  // The label itself is not hidden; it goes out of sight because the header's alpha is back at 0.
  EXPECT_FALSE(screen.isVisible("#status"));
}

TEST_F(ListLoadersTest, TheFooterShowsLoadingMoreAndNothingMore) {
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->alpha(), 0);
  EXPECT_EQ(footer->state()->text(), "点击加载更多");
  EXPECT_TRUE(footer->indicator()->isHidden());

  footer->setLoading(true, false);
  EXPECT_EQ(footer->alpha(), 1);
  EXPECT_EQ(footer->state()->text(), "正在加载");
  EXPECT_TRUE(footer->indicator()->isAnimating());

  // The end of a load leaves the footer in view with its first text, so that a tap can ask for
  // more.
  footer->setLoading(false, false);
  EXPECT_EQ(footer->alpha(), 1);
  EXPECT_EQ(footer->state()->text(), "点击加载更多");
  EXPECT_TRUE(footer->indicator()->isHidden());

  // The text changes at once while the footer fades out over the quarter second.
  footer->setMore(false, true);
  EXPECT_EQ(footer->state()->text(), "没有了");
  screen.advance(0.25);
  EXPECT_EQ(footer->alpha(), 0) << "the last page shows no footer";
}

TEST_F(ListLoadersTest, ReachingTheFooterAsksForTheNextPageAndATapAsksAgainOnceItEnded) {
  // An offset of the full content height lies beyond the last row, which brings the footer into
  // reach.
  screen.scrollList("#list", board->list->contentSize().height);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(footer->state()->text(), "正在加载");
  // The first load has to end before the tap, which then counts as a second request.
  board->list->endLoading();
  screen.advance(0.25);
  EXPECT_TRUE(screen.tapFooter("#list"));
  EXPECT_EQ(loads, 2);
}

}  // namespace
}  // namespace qzv::test
