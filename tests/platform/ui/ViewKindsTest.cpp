/*
 * Checks the small view kinds on their own: which look a button shows in each state, when pagers
 * and spinners hide, how values are held in range and how a label sizes itself. Most tests set
 * properties on a bare view and read the result back, with no window involved. The switch is the
 * exception: it sits on a board, because its signal has to travel from a tap to a handler.
 */
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ProgressBar.h"
#include "platform/ui/view/Slider.h"
#include "platform/ui/view/Switch.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/FixedTextMetrics.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

TEST(ViewKindsTest, AButtonStateWithoutItsOwnLookFallsBackToNormal) {
  auto button = View::make<Button>();
  button->setTitle("发送");
  button->setTitleColor(Color::rgb(197, 92, 239));
  button->setTitleColor(Color::white(1), ControlState::highlighted);
  button->setImage(ImageRef::bundle("a.png"), ControlState::normal);
  button->setImage(ImageRef::bundle("a_on.png"), ControlState::selected);
  EXPECT_EQ(button->currentTitleColor(), Color::rgb(197, 92, 239));
  // Only the colour has a highlighted variant, so the title still comes from the normal state.
  button->setHighlighted(true);
  EXPECT_EQ(button->currentTitleColor(), Color::white(1));
  EXPECT_EQ(button->currentTitle(), "发送");
  button->setHighlighted(false);
  button->setSelected(true);
  EXPECT_EQ(button->currentImage(), ImageRef::bundle("a_on.png"));
  // The button is still selected, but disabled takes precedence. With no disabled image set, the
  // look falls back to normal and not to the selected image.
  button->setEnabled(false);
  EXPECT_EQ(button->state(), ControlState::disabled);
  EXPECT_EQ(button->currentImage(), ImageRef::bundle("a.png"));
  EXPECT_EQ(button->text(), "发送");
}

TEST(ViewKindsTest, APageIndicatorHidesForOnePageAndShowsAgainForMore) {
  auto pager = View::make<PageIndicator>();
  pager->setHidesForSinglePage(true);
  pager->setNumberOfPages(1);
  EXPECT_TRUE(pager->isHidden());
  pager->setNumberOfPages(4);
  EXPECT_FALSE(pager->isHidden());
  // Four pages have the indexes 0 to 3, so 7 is held at 3.
  pager->setCurrentPage(7);
  EXPECT_EQ(pager->currentPage(), 3);
  // A pager hidden by its owner stays hidden when pages change.
  pager->setHidden(true);
  // Passing through one page and back must not undo the owner's own hiding: the single-page rule
  // and the owner's choice are separate.
  pager->setNumberOfPages(1);
  pager->setNumberOfPages(3);
  EXPECT_TRUE(pager->isHidden());
}

TEST(ViewKindsTest, ASpinnerShowsOnlyWhileItTurns) {
  auto spinner = View::make<ActivitySpinner>();
  // Hidden from the start, before it has ever turned.
  EXPECT_TRUE(spinner->isHidden());
  spinner->startAnimating();
  EXPECT_FALSE(spinner->isHidden());
  EXPECT_TRUE(spinner->isAnimating());
  spinner->stopAnimating();
  EXPECT_TRUE(spinner->isHidden());
}

TEST(ViewKindsTest, ValuesAreKeptInTheirRanges) {
  auto slider = View::make<Slider>();
  slider->setRange(10, 20);
  // 25 lies beyond 10 to 20 and is held at 20, which is the whole way along: (20 - 10) / (20 - 10)
  // = 1.
  slider->setValue(25);
  EXPECT_EQ(slider->value(), 20);
  EXPECT_EQ(slider->fraction(), 1);
  auto bar = View::make<ProgressBar>();
  bar->setProgress(-1);
  EXPECT_EQ(bar->progress(), 0);
  bar->setProgress(0.4);
  EXPECT_EQ(bar->progress(), 0.4);
}

TEST(ViewKindsTest, ALabelSizesItselfToItsText) {
  FixedTextMetrics metrics;
  auto label = View::make<Label>();
  // At size 10 a Chinese character is 10 points wide and a Latin letter 5, so the text measures 10
  // + 10 + 5 + 5 = 30 by 12.
  label->mutableStyle().font.size = 10;
  label->setText("中文ab");
  label->sizeToFit(metrics);
  EXPECT_EQ(label->frame().size(), (Size{30, 12}));
  // Zero lifts the limit on lines. A width of 25 then holds two characters, so four take two
  // lines, 24 points high.
  label->mutableStyle().numberOfLines = 0;
  label->setText("中文中文");
  label->setFrame({0, 0, 25, 0});
  label->sizeToFit(metrics);
  EXPECT_EQ(label->frame().height, 24);
  label->addSpan({0, 2, Color::rgb(200, 100, 240), std::nullopt, false});
  // Spans refer to positions in the old text, so new text drops them.
  label->setText("新");
  EXPECT_TRUE(label->spans().empty());
}

TEST(ViewKindsTest, TappingASwitchFlipsItAndRaisesStateChanged) {
  ScreenHarness screen{{uiTestTemplates()}};
  auto board = screen.open<ProbeBoard>("Probe_iPhone", nullptr);
  auto toggle = View::make<Switch>();
  toggle->setId("one");
  toggle->setFrame({10, 100, 51, 31});
  board->view()->addSubview(toggle);
  int changes = 0;
  board->handle("STATE_CHANGED", [&](ViewSignal& s) {
    ++changes;
    EXPECT_EQ(s.source(), toggle.get());
  });
  EXPECT_TRUE(screen.tap("#one"));
  EXPECT_TRUE(toggle->isOn());
  // Setting the value in code flips the switch but raises no signal, so the count stays at the one
  // tap.
  toggle->setOn(false);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace qzv::test
