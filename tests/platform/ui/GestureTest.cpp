/*
 * Sends taps, swipes and long presses to one box on a board and compares two records: what the
 * recognizers report through their actions, and which touches the box itself still gets. Time
 * moves only as the harness advances it, so the limits for double taps and long presses can be
 * tested from both sides.
 */
#include "platform/ui/gesture/LongPressGesture.h"
#include "platform/ui/gesture/PanGesture.h"
#include "platform/ui/gesture/SwipeGesture.h"
#include "platform/ui/gesture/TapGesture.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// States without a name here become "other", so an unexpected one shows up as a failed comparison.
std::string nameOf(GestureState state) {
  switch (state) {
    case GestureState::began: return "began";
    case GestureState::changed: return "changed";
    case GestureState::ended: return "ended";
    case GestureState::cancelled: return "cancelled";
    case GestureState::recognized: return "recognized";
    default: return "other";
  }
}

// A plain box on a board; its own touches are noted so a test sees what a gesture took from it.
class Box : public View {
 public:
  // An ended touch was left to the view; a cancelled one was taken over by a recognizer.
  void touchEnded(const Touch&) override { notes.push_back("touchEnded"); }
  void touchCancelled(const Touch&) override { notes.push_back("touchCancelled"); }
  std::vector<std::string> notes;
};

class GestureTest : public ::testing::Test {
 protected:
  GestureTest() {
    auto board = screen.open<ProbeBoard>("Empty_iPhone", journal);
    box = View::make<Box>();
    box->setId("box");
    box->setFrame({60, 100, 200, 200});
    board->view()->addSubview(box);
  }

  // The action adds the given name and the state at the time of the call, as in "press began". It
  // captures the fixture, so it must not run after the fixture is gone.
  GestureRecognizer::Action note(std::string name) {
    return [this, name](GestureRecognizer& g) { heard.push_back(name + " " + nameOf(g.state())); };
  }

  ScreenHarness screen;
  Journal journal = makeJournal();
  std::shared_ptr<Box> box;
  std::vector<std::string> heard;
};

TEST_F(GestureTest, ATapIsRecognisedAndTakenFromTheView) {
  auto tap = std::make_shared<TapGesture>(screen.app(), [this](GestureRecognizer& g) {
    heard.push_back("tap at " + std::to_string(static_cast<int>(g.location().x)) + "," +
                    std::to_string(static_cast<int>(g.location().y)));
  });
  box->addGestureRecognizer(tap);
  screen.tap("#box");
  // The location is in the box's own coordinates: the middle of a 200-point square is 100,100,
  // although the box itself starts at 60,100.
  EXPECT_EQ(heard, std::vector<std::string>{"tap at 100,100"});
  EXPECT_EQ(box->notes, std::vector<std::string>{"touchCancelled"});

  heard.clear();
  screen.swipe("#box", 40, 0);
  EXPECT_TRUE(heard.empty()) << "a finger that travels is no tap";
}

TEST_F(GestureTest, ADoubleTapWinsOverTheSingleTapThatWaitsForIt) {
  auto doubleTap = std::make_shared<TapGesture>(screen.app(), note("double"), 2);
  auto single = std::make_shared<TapGesture>(screen.app(), note("single"));
  // Without this the single tap would be reported at the first tap, before a second one had a
  // chance to arrive.
  single->requireToFail(doubleTap);
  box->addGestureRecognizer(doubleTap);
  box->addGestureRecognizer(single);

  screen.tap("#box");
  screen.advance(0.1);
  screen.tap("#box");
  screen.advance(1);
  EXPECT_EQ(heard, std::vector<std::string>{"double recognized"});

  heard.clear();
  screen.tap("#box");
  // The wait for a second tap lasts 0.3 s. At 0.29 s the single tap is still held back; 0.01 s
  // later the double tap has failed and the single one is released.
  screen.advance(0.29);
  EXPECT_TRUE(heard.empty());
  screen.advance(0.01);
  EXPECT_EQ(heard, std::vector<std::string>{"single recognized"});

  heard.clear();
  screen.advance(1);
  screen.tap("#box");
  // 0.5 s is past the 0.3 s wait, so the first tap is reported by itself and the second starts a
  // new wait.
  screen.advance(0.5);
  screen.tap("#box");
  screen.advance(0.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"single recognized", "single recognized"})) << "too slow for a double tap";
}

TEST_F(GestureTest, ALongPressBeginsOnceWhenItsTimeIsReached) {
  box->addGestureRecognizer(std::make_shared<LongPressGesture>(screen.app(), note("press"), 1.0));
  screen.longPress("#box", 0.9);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(box->notes, std::vector<std::string>{"touchEnded"}) << "a short press is the view's";

  // Holding for 3 s, well past the 1 s needed, still gives one "began"; "ended" comes with the
  // lift.
  screen.longPress("#box", 3);
  EXPECT_EQ(heard, (std::vector<std::string>{"press began", "press ended"}));
}

TEST_F(GestureTest, APanReportsTheFingersWayAndKeepsTheTouchFromTheView) {
  std::vector<Point> way;
  auto pan = std::make_shared<PanGesture>([&](GestureRecognizer& g) {
    // The translation counts from where the finger went down, not from the last move, so its value
    // at the end is the whole swipe of 30,80.
    if (g.state() == GestureState::ended) way.push_back(static_cast<PanGesture&>(g).translation());
    heard.push_back(nameOf(g.state()));
  });
  box->addGestureRecognizer(pan);
  screen.swipe("#box", 30, 80);
  // The number of moves depends on how the harness splits the swipe, so only the first and last
  // states are pinned.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), "began");
  EXPECT_EQ(heard.back(), "ended");
  EXPECT_EQ(way, std::vector<Point>{(Point{30, 80})});
  EXPECT_EQ(box->notes, std::vector<std::string>{"touchCancelled"});
}

TEST_F(GestureTest, ASwipeGoesOneWay) {
  box->addGestureRecognizer(std::make_shared<SwipeGesture>(note("left"), SwipeDirection::left));
  box->addGestureRecognizer(std::make_shared<SwipeGesture>(note("right"), SwipeDirection::right));
  // The first two swipes drift by 10 points sideways and still count. The third is too short at 30
  // points, and the fourth runs mostly downwards, so neither recognizer reports it.
  screen.swipe("#box", -80, 10);
  screen.swipe("#box", 80, -10);
  screen.swipe("#box", 30, 0);
  screen.swipe("#box", 10, 90);
  EXPECT_EQ(heard, (std::vector<std::string>{"left recognized", "right recognized"}));
}

}  // namespace
}  // namespace qzv::test
