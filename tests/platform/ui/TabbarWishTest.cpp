// A board's tab-bar wish: its stack shows or hides the root board's tab bar
// as the board is about to appear on top, journaled in order with the
// boards' own appearance signals; a board without a wish leaves the bar.
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/board/RootBoard.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

using Lines = std::vector<std::string>;

// A root board that only journals what the boards ask of it.
class JournalRoot : public RootBoard {
 public:
  explicit JournalRoot(Journal journal) : journal_(std::move(journal)) {}
  void showTabbar() override { journal_->push_back("root:showTabbar"); }
  void hideTabbar() override { journal_->push_back("root:hideTabbar"); }
  void showLoginView() override { journal_->push_back("root:showLoginView"); }
  void showLogin() override { journal_->push_back("root:showLogin"); }
  void hideRegister() override { journal_->push_back("root:hideRegister"); }
  void ringForNewMessage(bool, bool) override { journal_->push_back("root:ring"); }

 private:
  Journal journal_;
};

class TabbarWishTest : public ::testing::Test {
 protected:
  TabbarWishTest() { RootBoard::install(screen.app(), root); }

  std::shared_ptr<ProbeBoard> make(const std::string& label, Board::Tabbar tabbar) {
    auto board = Board::make<ProbeBoard>(screen.app(), "Probe" + label + "_iPhone", journal, label);
    board->setTabbar(tabbar);
    return board;
  }
  // The tab-bar requests and the WILL_APPEAR signals so far, emptied.
  Lines take() {
    Lines lines;
    for (const std::string& line : *journal)
      if (line.starts_with("root:") || line.ends_with(":WILL_APPEAR")) lines.push_back(line);
    journal->clear();
    return lines;
  }

  Journal journal = makeJournal();
  std::shared_ptr<JournalRoot> root = std::make_shared<JournalRoot>(journal);
  ScreenHarness screen;
};

TEST_F(TabbarWishTest, EachTransitionAppliesTheWishOfTheBoardComingOnTop) {
  screen.open(make("Tab", Board::Tabbar::shown));
  EXPECT_EQ(take(), (Lines{"root:showTabbar", "Tab:WILL_APPEAR"}));

  screen.stack().push(make("Detail", Board::Tabbar::hidden), false);
  EXPECT_EQ(take(), (Lines{"root:hideTabbar", "Detail:WILL_APPEAR"}));

  screen.stack().push(make("Plain", Board::Tabbar::unchanged), false);
  EXPECT_EQ(take(), (Lines{"Plain:WILL_APPEAR"}));

  screen.stack().pop(false);
  EXPECT_EQ(take(), (Lines{"root:hideTabbar", "Detail:WILL_APPEAR"}));

  screen.stack().popToFirst(false);
  EXPECT_EQ(take(), (Lines{"root:showTabbar", "Tab:WILL_APPEAR"}));
}

TEST_F(TabbarWishTest, AStackOffScreenAsksNothingUntilItAppears) {
  auto stack = BoardStack::make(screen.app(), make("Tab", Board::Tabbar::shown));
  stack->push(make("Detail", Board::Tabbar::hidden), false);
  EXPECT_EQ(take(), Lines{});

  screen.open(make("Home", Board::Tabbar::unchanged));
  take();
  screen.stack().present(stack, false);
  screen.runUntilIdle();
  EXPECT_EQ(take(), (Lines{"root:hideTabbar", "Detail:WILL_APPEAR"}));
}

TEST_F(TabbarWishTest, WithoutARootBoardTheWishesAreIgnored) {
  root.reset();
  EXPECT_EQ(RootBoard::of(screen.app()), nullptr);
  screen.open(make("Tab", Board::Tabbar::shown));
  screen.stack().push(make("Detail", Board::Tabbar::hidden), false);
  EXPECT_EQ(take(), (Lines{"Tab:WILL_APPEAR", "Detail:WILL_APPEAR"}));
}

}  // namespace
}  // namespace qzv::test
