/*
 * Exercises the navigation bar through a ProbeBoard on the harness's stack, and at the end through
 * a plain view controller. Title, buttons and visibility are set on a board, and the bar shows
 * those of the board on top. Taps travel the other way, as LEFT_TOUCHED and RIGHT_TOUCHED signals
 * to a board or as calls to a controller's overrides. After buttons or views change, a layout pass
 * comes before their frames are read or tapped.
 */
#include "platform/ui/board/NavigationBarAppearance.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/view/TextField.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class NavigationBarTest : public ::testing::Test {
 protected:
  NavigationBarTest() {
    // Set before the bar is shown and titled; the first test expects the title label to carry this
    // colour.
    screen.app().shared<NavigationBarAppearance>().titleColor = Color::rgb(200, 100, 240);
    board->handle("LEFT_TOUCHED", [this](ViewSignal&) { touched.push_back("left"); });
    board->handle("RIGHT_TOUCHED", [this](ViewSignal&) { touched.push_back("right"); });
    board->showNavigationBar();
    board->setTitle("登录");
    board->showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
    board->showBarButton(BarSide::right, BarButton::picture("regist.png"));
    // Gives the buttons their frames now, since tests read them and tap at their centres.
    screen.window().layoutIfNeeded();
  }

  // The bar belongs to the stack, not to a board, so the same call serves before and after a push.
  NavigationBar& bar() { return screen.stack().navigationBar(); }

  ScreenHarness screen;
  // Opened from screen, which therefore must be declared first.
  std::shared_ptr<ProbeBoard> board = screen.open<ProbeBoard>("Probe_iPhone", nullptr);
  std::vector<std::string> touched;
};

TEST_F(NavigationBarTest, ShowsTheTopBoardsTitleAndButtons) {
  EXPECT_FALSE(bar().isHidden());
  EXPECT_EQ(bar().frameInWindow(), (Rect{0, 0, 320, 64}));
  ASSERT_NE(bar().titleLabel(), nullptr);
  EXPECT_EQ(bar().titleLabel()->text(), "登录");
  EXPECT_EQ(bar().titleLabel()->style().textColor, Color::rgb(200, 100, 240));
  auto* left = dynamic_cast<Button*>(bar().buttonView(BarSide::left).get());
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->currentImage(), ImageRef::bundle("backleft2.png"));
  // The button is 5 from the left edge and fills the 44 points below the top 20, down to the bar's
  // height of 64.
  EXPECT_EQ(left->frameInWindow(), (Rect{5, 20, 44, 44}));
  // Mirrors the left one: 320 - 5 - 44 = 271.
  EXPECT_EQ(bar().buttonView(BarSide::right)->frameInWindow(), (Rect{271, 20, 44, 44}));
}

TEST_F(NavigationBarTest, ButtonsRaiseLeftAndRightTouchedToTheBoard) {
  // Tapping by position also checks that nothing in the window covers the buttons.
  screen.tapAt(bar().buttonView(BarSide::left)->frameInWindow().center());
  screen.tapAt(bar().buttonView(BarSide::right)->frameInWindow().center());
  EXPECT_EQ(touched, (std::vector<std::string>{"left", "right"}));
  // The same buttons by their ids, as a script taps them.
  EXPECT_TRUE(screen.tap("#navRight"));
  EXPECT_TRUE(screen.tap("#navLeft"));
  EXPECT_EQ(touched, (std::vector<std::string>{"left", "right", "right", "left"}));
}

TEST_F(NavigationBarTest, TitleChangesLaterAndButtonsComeAndGo) {
  board->setTitle("编辑商品");
  EXPECT_EQ(bar().titleLabel()->text(), "编辑商品");
  board->hideBarButton(BarSide::right);
  // Hiding takes the view away altogether, so buttonView must be checked for null after it.
  EXPECT_EQ(bar().buttonView(BarSide::right), nullptr);
  board->showBarButton(BarSide::right, BarButton::text("发布", Color::rgb(200, 100, 240), {60, 20}));
  screen.window().layoutIfNeeded();
  auto* right = dynamic_cast<Button*>(bar().buttonView(BarSide::right).get());
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->currentTitle(), "发布");
  // A text button keeps its own 60 x 20 size: x is 320 - 5 - 60 = 255, and centring in the 44
  // points gives y = 20 + (44 - 20) / 2 = 32.
  EXPECT_EQ(right->frameInWindow(), (Rect{255, 32, 60, 20}));
}

TEST_F(NavigationBarTest, AnUntouchableButtonRaisesNothing) {
  BarButton back = BarButton::picture("back.png");
  back.touchable = false;
  // Replaces the left button from the fixture. The new one still has a view and a frame, so the
  // tap lands on it and is ignored there.
  board->showBarButton(BarSide::left, back);
  screen.window().layoutIfNeeded();
  screen.tapAt(bar().buttonView(BarSide::left)->frameInWindow().center());
  EXPECT_TRUE(touched.empty());
}

TEST_F(NavigationBarTest, AHiddenBarShowsNothingAndAPushedBoardBringsItsOwnItem) {
  auto next = Board::make<ProbeBoard>(screen.app(), "Probe_iPhone", nullptr);
  screen.stack().push(next, false);
  // The new board has not asked for a bar yet, and the one below, which has, no longer counts.
  EXPECT_TRUE(bar().isHidden());
  next->showNavigationBar();
  next->setTitle("第二页");
  EXPECT_FALSE(bar().isHidden());
  EXPECT_EQ(bar().titleLabel()->text(), "第二页");
  // The board below no longer drives the bar.
  board->setTitle("不显示");
  EXPECT_EQ(bar().titleLabel()->text(), "第二页");
  screen.stack().pop(false);
  // A title set while the board was covered is kept and shows when the board is on top again.
  EXPECT_EQ(bar().titleLabel()->text(), "不显示");
}

TEST_F(NavigationBarTest, ATextFieldInTheTitleViewBubblesToTheBoard) {
  auto titleView = View::make<View>();
  titleView->setFrame({0, 0, 320, 44});
  auto field = View::make<TextField>();
  field->setFrame({10, 7, 300, 30});
  titleView->addSubview(field);
  // The field now sits inside the bar rather than in the board's own view, yet its RETURN signal
  // must still find the board's handler.
  board->setTitleView(titleView);
  bool returned = false;
  board->handle("RETURN", [&](ViewSignal&) { returned = true; });
  screen.window().layoutIfNeeded();
  screen.tapAt(field->frameInWindow().center());
  // Return is pressed only once the tap has given the field the focus.
  ASSERT_TRUE(field->isFirstResponder());
  screen.pressReturn();
  EXPECT_TRUE(returned);
}

// A plain view controller that answers its bar's buttons by overriding.
class BarController : public ViewController {
 public:
  using ViewController::ViewController;
  std::vector<std::string> touched;

 protected:
  void leftTouched() override { touched.push_back("left"); }
  void rightTouched() override { touched.push_back("right"); }
};

TEST(PlainControllerBarTest, TheBarsButtonsReachTheControllersOverridesOnce) {
  ScreenHarness screen;
  auto controller = std::make_shared<BarController>(screen.app());
  // The item is filled in before the controller is opened, so the bar has to pick up buttons that
  // were there beforehand.
  controller->navigationItem().setBarHidden(false);
  controller->navigationItem().setButton(BarSide::left, BarButton::picture("backleft2.png"));
  controller->navigationItem().setButton(BarSide::right, BarButton::picture("regist.png"));
  screen.open(controller);
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  // Comparing the whole list also catches a tap delivered twice, which would add an entry.
  EXPECT_EQ(controller->touched, (std::vector<std::string>{"left", "right", "left"}));
}

}  // namespace
}  // namespace qzv::test
