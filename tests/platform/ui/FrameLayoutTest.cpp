/*
 * Checks box layout at two levels. The fixture opens a board on the LayoutProbe template and
 * compares frames found by selector, also after inline styles or hiding change the flow. The
 * parameterised test leaves the board out: it parses a declaration, applies it to a bare view and
 * passes the horizontal values to AxisPlacement.
 */
#include "platform/ui/layout/AxisPlacement.h"
#include "platform/ui/layout/CssParser.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class FrameLayoutTest : public ::testing::Test {
 protected:
  ScreenHarness screen{{uiTestTemplates()}};
  std::shared_ptr<ProbeBoard> board = screen.open<ProbeBoard>("LayoutProbe", nullptr);
};

TEST_F(FrameLayoutTest, ColumnFlowStacksChildrenAndSharesTheRest) {
  // Content box: 10 px padding on the 320 x 568 screen.
  EXPECT_EQ(screen.frame("#header"), (Rect{10, 10, 300, 44}));
  // 548 - 44 - 6 (margin) - 50 (footer) is left for the one child without a height.
  EXPECT_EQ(screen.frame("#middle"), (Rect{10, 60, 300, 448}));
  // The footer ends at the bottom of the content box: 10 + 548 - 50 = 508.
  EXPECT_EQ(screen.frame("#footer"), (Rect{10, 508, 300, 50}));
}

TEST_F(FrameLayoutTest, RowFlowTakesPercentagesOfTheContentBox) {
  // The row's content box is 292 wide after 4 px side padding.
  EXPECT_EQ(screen.frame("#a"), (Rect{14, 60, 73, 448}));
  // 292 - 73 - 50 - 2 shared by b and c.
  EXPECT_EQ(screen.frame("#b"), (Rect{87, 60, 83.5, 448}));
  // (292 - 73 - 50 - 2) / 2 = 83.5 for each of the two, so this one starts at 87 + 83.5 = 170.5.
  EXPECT_EQ(screen.frame("#c"), (Rect{170.5, 60, 83.5, 448}));
  // Its own size, its margin, and "top" moving it as relative placement.
  EXPECT_EQ(screen.frame("#d"), (Rect{256, 63, 50, 20}));
}

TEST_F(FrameLayoutTest, AbsoluteBoxesUseOffsetsAndSizes) {
  // 54.8 is a tenth of the 548-point content height and 137 a quarter of it; the leading 10 is the
  // padding above the content box.
  EXPECT_EQ(screen.frame("#badge"), (Rect{280, 10 + 54.8, 20, 20}));
  EXPECT_EQ(screen.frame("#fill"), (Rect{15, 10 + 548 - 137, 290, 137}));
}

TEST_F(FrameLayoutTest, InlineStyleMovesAnElementAtTheNextLayout) {
  // The top has to be reset to auto, because a start offset wins over an end offset when the size
  // is given too. restoreStyle then brings the earlier top back.
  board->query("#badge").style("top:auto; bottom:50px");
  EXPECT_EQ(screen.frame("#badge"), (Rect{280, 10 + 548 - 50 - 20, 20, 20}));
  board->query("#badge").restoreStyle();
  EXPECT_EQ(screen.frame("#badge").y, 10 + 54.8);
}

TEST_F(FrameLayoutTest, HiddenFlowChildTakesNoSpace) {
  board->query("#header").hide();
  // The header's 44 points go to the middle, 448 + 44 = 492, while the 6-point margin stays, so it
  // starts at 10 + 6 = 16.
  EXPECT_EQ(screen.frame("#middle"), (Rect{10, 16, 300, 492}));
}

TEST_F(FrameLayoutTest, HeightZeroCollapsesARowAndTheNextMovesUp) {
  board->query("#header").style("height:0px");
  EXPECT_EQ(screen.frame("#middle").y, 16);
}

struct AxisCase {
  const char* css;  // horizontal box of an absolute child of a 200-point extent
  Points start;
  Points size;
};

class AxisPlacementTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisPlacementTest, PlacesAnAbsoluteBox) {
  auto view = View::make<View>();
  applyStyle(CssParser::parseDeclarations(GetParam().css), *view);
  const BoxStyle& box = view->box();
  AxisSpan span =
      AxisPlacement::absolute({box.left, box.right, box.width, box.margin.left, box.margin.right}, 200);
  EXPECT_EQ(span.start, GetParam().start) << GetParam().css;
  EXPECT_EQ(span.size, GetParam().size) << GetParam().css;
}

// A missing size is what the offsets and margins leave of 200: left 10 and right 30 give 160. With
// right 10 and width 50 the box starts at 200 - 10 - 50 = 140. If left, right and width are all
// given, right is ignored. Offsets that overlap, 150 + 100, give size 0 and not -50.
const AxisCase kAxisCases[] = {
    {"left: 10px; width: 50px", 10, 50},
    {"right: 10px; width: 50px", 140, 50},
    {"left: 10px; right: 30px", 10, 160},
    {"left: 10px; right: 30px; width: 20px", 10, 20},
    {"width: 25%", 0, 50},
    {"left: 10%", 20, 180},
    {"right: 20px", 0, 180},
    {"margin-left: 5px; margin-right: 5px", 5, 190},
    {"left: 10px; margin-left: 5px; width: 10px", 15, 10},
    {"right: 0; margin-right: 10px; width: 40px", 150, 40},
    {"left: 150px; right: 100px", 150, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, AxisPlacementTest, ::testing::ValuesIn(kAxisCases));

}  // namespace
}  // namespace qzv::test
