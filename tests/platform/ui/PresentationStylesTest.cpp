/*
 * Presents one board over another in each pairing of two presentation styles and two transitions,
 * checking frames, alpha, layers and lifecycle signals along the way. A full-screen sheet covers
 * its presenter, which gets disappear and appear signals; with overCurrentContext the presenter
 * stays visible and hears nothing. Both boards write to one journal, labelled A and G, which is
 * emptied between steps so that each comparison sees only new lines.
 */
#include "platform/ui/board/BoardStack.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qzv::test {
namespace {

using Lines = std::vector<std::string>;

const Rect kScreen{0, 0, 320, 568};

struct StyleCase {
  const char* name;
  PresentationStyle style;
  TransitionStyle transition;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }

class PresentationStylesTest : public ::testing::TestWithParam<StyleCase> {
 protected:
  PresentationStylesTest() {
    presenter = Board::make<ProbeBoard>(screen.app(), "ProbeA_iPhone", journal, "A");
    screen.open(presenter);
    sheet = Board::make<ProbeBoard>(screen.app(), "ProbeG_iPhone", journal, "G");
    sheet->setPresentationStyle(GetParam().style);
    sheet->setTransitionStyle(GetParam().transition);
    // Loads the view early, so its creation signals land in the journal before it is cleared.
    sheet->view();
    journal->clear();
  }
  bool overContext() const { return GetParam().style == PresentationStyle::overCurrentContext; }
  bool fades() const { return GetParam().transition == TransitionStyle::crossDissolve; }
  // The presenter's journal lines so far; the journal is emptied.
  Lines takePresenterLines() {
    Lines lines;
    // Only lines starting with "A:" are kept; the sheet's own lines are dropped when the journal
    // is cleared.
    std::copy_if(journal->begin(), journal->end(), std::back_inserter(lines),
                 [](const std::string& line) { return line.rfind("A:", 0) == 0; });
    journal->clear();
    return lines;
  }
  // Where a controller's view lies among the window's layers, -1 when it is not there.
  long layerOf(ViewController& controller) {
    const auto& layers = screen.window().rootView().subviews();
    auto it = std::find_if(layers.begin(), layers.end(), [&](const auto& v) { return v.get() == controller.view().get(); });
    // Later subviews are drawn in front, so a larger index means nearer to the viewer.
    return it == layers.end() ? -1 : it - layers.begin();
  }

  Journal journal = makeJournal();
  ScreenHarness screen;
  std::shared_ptr<ProbeBoard> presenter;
  std::shared_ptr<ProbeBoard> sheet;
};

TEST_P(PresentationStylesTest, PresentAndDismissMoveTheSheetAndTellThePresenterOnlyWhenCovered) {
  // Stopping halfway catches the animation in motion, before either end state could hide a missing
  // one.
  const double half = ViewController::transitionSeconds / 2;
  const Lines covered = overContext() ? Lines{} : Lines{"A:WILL_DISAPPEAR"};
  int presented = 0;
  presenter->present(sheet, true, [&] { ++presented; });
  EXPECT_EQ(takePresenterLines(), covered);

  screen.advance(half);
  // Used through the dismissal and the second showing, so the test relies on the sheet keeping
  // this same view.
  const View& shown = *sheet->view();
  if (fades()) {
    EXPECT_EQ(shown.frame(), kScreen) << "a cross-dissolve does not move the view";
    EXPECT_GT(shown.alpha(), 0);
    EXPECT_LT(shown.alpha(), 1);
  } else {
    EXPECT_EQ(shown.alpha(), 1);
    // Sliding up from below, the view is between the bottom edge at 568 and its place at 0.
    EXPECT_GT(shown.frame().y, 0);
    EXPECT_LT(shown.frame().y, 568);
  }
  // The completion waits for the whole transition.
  EXPECT_EQ(presented, 0);

  screen.advance(half);
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(shown.frame(), kScreen);
  EXPECT_EQ(shown.alpha(), 1);
  EXPECT_EQ(takePresenterLines(), overContext() ? Lines{} : Lines{"A:DID_DISAPPEAR"});
  EXPECT_EQ(presenter->isVisible(), overContext());
  // Drawn in front of the presenter's screen, which stays in the window beneath.
  EXPECT_GT(layerOf(*sheet), layerOf(screen.stack()));
  EXPECT_EQ(layerOf(screen.stack()), 0);

  int dismissed = 0;
  sheet->dismiss(true, [&] { ++dismissed; });
  // The presenter hears WILL_APPEAR as the dismissal starts and DID_APPEAR only when it has ended.
  EXPECT_EQ(takePresenterLines(), overContext() ? Lines{} : Lines{"A:WILL_APPEAR"});
  screen.advance(half);
  if (fades()) {
    EXPECT_EQ(shown.frame(), kScreen);
    EXPECT_LT(shown.alpha(), 1);
  } else {
    EXPECT_GT(shown.frame().y, 0);
  }
  screen.advance(half);
  EXPECT_EQ(dismissed, 1);
  // The view has left the window, not merely become invisible.
  EXPECT_EQ(layerOf(*sheet), -1);
  EXPECT_EQ(takePresenterLines(), overContext() ? Lines{} : Lines{"A:DID_APPEAR"});
  EXPECT_TRUE(presenter->isVisible());
  EXPECT_EQ(screen.stack().presented(), nullptr);

  // Shown again at once, the sheet is whole and in place.
  int again = 0;
  presenter->present(sheet, false, [&] { ++again; });
  // Without animation the completion runs before present returns, and both disappear signals come
  // within the same call.
  EXPECT_EQ(again, 1);
  // The dismissal left the view faded or moved away; presenting it again must undo that even
  // without an animation.
  EXPECT_EQ(shown.alpha(), 1);
  EXPECT_EQ(shown.frame(), kScreen);
  EXPECT_EQ(takePresenterLines(), (overContext() ? Lines{} : Lines{"A:WILL_DISAPPEAR", "A:DID_DISAPPEAR"}));
  screen.advance(1);
  // Time passing afterwards must not call the completion a second time.
  EXPECT_EQ(again, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PresentationStylesTest,
    ::testing::Values(StyleCase{"FullScreenSlide", PresentationStyle::fullScreen, TransitionStyle::slideUp},
                      StyleCase{"FullScreenFade", PresentationStyle::fullScreen, TransitionStyle::crossDissolve},
                      StyleCase{"OverContextSlide", PresentationStyle::overCurrentContext, TransitionStyle::slideUp},
                      StyleCase{"OverContextFade", PresentationStyle::overCurrentContext,
                                TransitionStyle::crossDissolve}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

TEST(OverCurrentContextTest, TheSheetGetsItsOwnSignalsInOrderAndIsReleasedWhenDismissed) {
  Journal journal = makeJournal();
  ScreenHarness screen;
  auto presenter = Board::make<ProbeBoard>(screen.app(), "ProbeA_iPhone", journal, "A");
  screen.open(presenter);
  journal->clear();
  auto made = Board::make<ProbeBoard>(screen.app(), "ProbeG_iPhone", journal, "G");
  made->setPresentationStyle(PresentationStyle::overCurrentContext);
  // Taken before the pointer is moved away. The test then owns no share of the sheet, and
  // expired() can tell whether the dismissal released it.
  std::weak_ptr<ProbeBoard> sheet = made;
  presenter->present(std::move(made), true);
  // Here the view was not loaded beforehand, so its creation signals come during present, ahead of
  // WILL_APPEAR.
  EXPECT_EQ(*journal, (Lines{"G:CREATE_VIEWS", "G:LAYOUT_VIEWS", "G:LOAD_DATAS", "G:WILL_APPEAR"}));
  journal->clear();
  screen.advance(1);
  EXPECT_EQ(*journal, (Lines{"G:DID_APPEAR"}));
  journal->clear();

  // The presenter asks; the sheet goes and nothing under it comes back on screen.
  presenter->dismiss(true);
  screen.advance(1);
  // The views are deleted only after DID_DISAPPEAR, and unload comes last. No "A:" line appears,
  // since the presenter was never covered.
  EXPECT_EQ(*journal, (Lines{"G:WILL_DISAPPEAR", "G:DID_DISAPPEAR", "G:DELETE_VIEWS", "G:unload"}));
  EXPECT_TRUE(sheet.expired());
  EXPECT_EQ(presenter->appearance(), ViewController::Appearance::appeared);
}

}  // namespace
}  // namespace qzv::test
