/*
 * Checks the order in which boards get their life-cycle signals and when they are released. Probe
 * boards write lines such as "A:WILL_APPEAR" into one journal; a test drives a stack or a
 * presentation, moves time on with screen.advance, and compares what take() returns with the exact
 * sequence. Tests of release hold a weak pointer and give up their own reference first, so that
 * the stack is the last owner. Other tests cover what ends with a board: observations, guarded
 * callbacks and sent messages.
 */
#include "platform/api/ApiMessage.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

using Lines = std::vector<std::string>;

class BoardLifecycleTest : public ::testing::Test {
 protected:
  std::shared_ptr<ProbeBoard> make(const std::string& label) {
    // The label serves twice: "A" gives the class name "ProbeA_iPhone", which the stack queries
    // use, and the prefix "A:" of the journal lines.
    return Board::make<ProbeBoard>(screen.app(), "Probe" + label + "_iPhone", journal, label);
  }
  // The journal so far, emptied.
  Lines take() {
    // Copies and clears rather than replacing the journal, because the boards go on writing to
    // this same list.
    Lines lines = *journal;
    journal->clear();
    return lines;
  }

  // Declared before the screen and so destroyed after it: boards that go down with the screen can
  // still note their last lines.
  Journal journal = makeJournal();
  ScreenHarness screen;
};

// Counts posts of "n" into its own members: while its views exist, and
// while it lives. A call after it is gone would touch freed memory.
class ListeningBoard : public Board {
 public:
  // Holds `heard` by reference, so the caller's vector must outlive the board.
  ListeningBoard(Application& app, std::vector<int>& heard) : Board(app), heard_(heard) {
    declareClass("ListeningBoard");
    setTemplateOptional();
    observe("n", [this](const Notification&) { report(++whileAlive_, whileLoaded_); });
  }

 protected:
  void createViews() override {
    // Belongs in createViews because the observation ends with the views; each new set of views
    // has to register again.
    observeWhileLoaded("n", [this](const Notification&) { report(whileAlive_, ++whileLoaded_); });
  }

 private:
  // Replaces the pair instead of adding to it. With both observers active the first post writes
  // {1, 0} or {0, 1} and then {1, 1}, so the result does not depend on which observer runs first.
  void report(int alive, int loaded) {
    heard_.clear();
    heard_.insert(heard_.end(), {alive, loaded});
  }
  std::vector<int>& heard_;
  int whileAlive_ = 0;
  int whileLoaded_ = 0;
};

TEST_F(BoardLifecycleTest, ObservationsEndWithTheViewsOrWithTheBoard) {
  std::vector<int> heard;  // {posts heard while alive, while loaded}
  auto board = Board::make<ListeningBoard>(screen.app(), heard);
  board->view();
  screen.app().notifications().post("n");
  EXPECT_EQ(heard, (std::vector<int>{1, 1}));
  board->unloadView();
  screen.app().notifications().post("n");
  EXPECT_EQ(heard, (std::vector<int>{2, 1})) << "views dropped: only the board's own observation";
  board->view();
  screen.app().notifications().post("n");
  // An observation left over from the first set of views would have made the second number 3.
  EXPECT_EQ(heard, (std::vector<int>{3, 2})) << "views made again observe once, not twice";
  board.reset();
  heard.clear();
  screen.app().notifications().post("n");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(screen.app().notifications().observerCount("n"), 0u);
}

TEST_F(BoardLifecycleTest, AGuardedCallbackRunsWhileItsBoardLivesAndNeverAfter) {
  auto board = make("A");
  std::weak_ptr<ProbeBoard> watched = board;
  std::vector<int> calls;
  // The wrapper does not own the board: the reset below expires `watched` although `late` still
  // exists. From then on a call does nothing, so `calls` keeps its single entry.
  std::function<void(int)> late = board->guarded([&calls, &watched](int value) {
    calls.push_back(value);
    EXPECT_FALSE(watched.expired());
  });
  late(1);
  board.reset();
  ASSERT_TRUE(watched.expired());
  late(2);
  EXPECT_EQ(calls, std::vector<int>{1});
}

TEST_F(BoardLifecycleTest, AGuardedCallbackKeepsItsBoardAliveWhileItRuns) {
  auto board = make("A");
  ProbeBoard* raw = board.get();
  const std::string name = raw->className();
  std::string seenAfterRelease;
  std::function<void()> closing = board->guarded([&] {
    board.reset();  // the callback lets go of the last owner, as closing a stack does
    // Reads through the raw pointer after the last owner was reset, which works because the
    // wrapper holds the board until the callback returns.
    seenAfterRelease = raw->className();
  });
  closing();
  EXPECT_FALSE(board);
  EXPECT_EQ(seenAfterRelease, name);
  // No DELETE_VIEWS line comes before it, since this board was never shown and so had no views.
  EXPECT_EQ(take(), Lines{"A:unload"}) << "released once the callback returned";
}

TEST_F(BoardLifecycleTest, OpeningMakesTheViewsThenShowsTheBoard) {
  auto a = make("A");
  EXPECT_TRUE(take().empty());  // views are made on first use
  screen.open(a);
  EXPECT_EQ(take(), (Lines{"A:CREATE_VIEWS", "A:LAYOUT_VIEWS", "A:LOAD_DATAS", "A:WILL_APPEAR", "A:DID_APPEAR"}));
}

TEST_F(BoardLifecycleTest, AnimatedPushAndPopOrderTheSignalsAroundTheSlide) {
  screen.open(make("A"));
  take();
  auto pushed = make("B");
  std::weak_ptr<ProbeBoard> b = pushed;
  screen.stack().push(std::move(pushed), true);
  // The incoming board is fully built and loaded before the outgoing one hears that it will
  // disappear.
  EXPECT_EQ(take(), (Lines{"B:CREATE_VIEWS", "B:LAYOUT_VIEWS", "B:LOAD_DATAS", "A:WILL_DISAPPEAR", "B:WILL_APPEAR"}));
  screen.advance(0.2);
  EXPECT_TRUE(take().empty());
  // Halfway through the slide, and a layout pass does not cut it short.
  screen.window().layoutIfNeeded();
  // Strictly between 0 and 320, the window's width: the board is still on its way in from the
  // right. The layout pass above could have put it at its final frame.
  EXPECT_GT(b.lock()->view()->frame().x, 0);
  EXPECT_LT(b.lock()->view()->frame().x, 320);
  screen.advance(0.2);
  EXPECT_EQ(take(), (Lines{"A:DID_DISAPPEAR", "B:DID_APPEAR"}));
  EXPECT_EQ(screen.top(), b.lock().get());
  EXPECT_EQ(b.lock()->view()->frameInWindow(), (Rect{0, 0, 320, 568}));

  screen.stack().pop(true);
  EXPECT_EQ(take(), (Lines{"B:WILL_DISAPPEAR", "A:WILL_APPEAR"}));
  screen.advance(0.4);
  // The views are deleted and the board is freed after both boards have heard the end of the
  // slide.
  EXPECT_EQ(take(), (Lines{"B:DID_DISAPPEAR", "A:DID_APPEAR", "B:DELETE_VIEWS", "B:unload"}));
  EXPECT_TRUE(b.expired());
}

TEST_F(BoardLifecycleTest, PopToTheFirstReleasesEveryBoardAboveIt) {
  auto a = make("A");
  screen.open(a);
  auto pushedB = make("B"), pushedC = make("C");
  std::weak_ptr<ProbeBoard> b = pushedB, c = pushedC;
  screen.stack().push(std::move(pushedB), false);
  screen.stack().push(std::move(pushedC), false);
  ASSERT_EQ(screen.stack().depth(), 3u);
  take();
  screen.stack().popToFirst(false);
  Lines lines = take();
  // The order of the first four lines is fixed. The lines that follow are merely counted, so the
  // test does not depend on whether B or C is released first.
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
            (Lines{"C:WILL_DISAPPEAR", "A:WILL_APPEAR", "C:DID_DISAPPEAR", "A:DID_APPEAR"}));
  // B never came back on screen.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "B:WILL_APPEAR"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "B:unload"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "C:unload"), 1);
  EXPECT_TRUE(b.expired());
  EXPECT_TRUE(c.expired());
  EXPECT_EQ(screen.top(), a.get());
}

TEST_F(BoardLifecycleTest, PopToAGivenBoardAndQueriesOnTheStack) {
  auto a = make("A");
  screen.open(a);
  auto b = make("B");
  screen.stack().push(b, false);
  screen.stack().push(make("C"), false);
  screen.stack().push(make("D"), false);
  EXPECT_TRUE(screen.stack().holds("ProbeC_iPhone"));
  // A query also matches a base class name: the boards are of class Probe..., yet "Board" finds
  // them, and lowest("Board") gives the bottom one.
  EXPECT_TRUE(screen.stack().holds("Board"));
  EXPECT_FALSE(screen.stack().holds("ProbeX_iPhone"));
  EXPECT_EQ(screen.stack().lowest("Board"), a.get());
  EXPECT_EQ(screen.stack().highest("ProbeB_iPhone"), b.get());
  screen.stack().popTo(*b, false);
  EXPECT_EQ(screen.top(), b.get());
  EXPECT_EQ(screen.stack().depth(), 2u);
  EXPECT_FALSE(screen.stack().holds("ProbeC_iPhone"));
  EXPECT_EQ(b->stack(), &screen.stack());
  screen.stack().pop(false);
  // `b` is still held by the test, so it can be asked after the pop; its link to the stack is
  // cleared even though it lives on.
  EXPECT_EQ(b->stack(), nullptr);
  EXPECT_FALSE(screen.stack().holds(*b));
}

TEST_F(BoardLifecycleTest, TheFirstBoardIsNeverPopped) {
  auto a = make("A");
  screen.open(a);
  take();
  screen.stack().pop(true);
  screen.advance(1);
  EXPECT_EQ(screen.top(), a.get());
  EXPECT_TRUE(take().empty());
}

TEST_F(BoardLifecycleTest, APresentedStackCoversTheBoardUntilDismissed) {
  auto a = make("A");
  screen.open(a);
  take();
  auto first = make("L");
  std::weak_ptr<ProbeBoard> login = first;
  auto modal = BoardStack::make(screen.app(), std::move(first));
  bool presented = false;
  // The callback runs when the slide ends, not on this call, so `presented` has to stay in scope
  // until then.
  a->present(modal, true, [&] { presented = true; });
  EXPECT_EQ(take(), (Lines{"L:CREATE_VIEWS", "L:LAYOUT_VIEWS", "L:LOAD_DATAS", "A:WILL_DISAPPEAR", "L:WILL_APPEAR"}));
  EXPECT_FALSE(presented);
  screen.advance(0.4);
  EXPECT_TRUE(presented);
  EXPECT_EQ(take(), (Lines{"A:DID_DISAPPEAR", "L:DID_APPEAR"}));
  // The board passed the request on: the stack that holds `a` is what presents the modal.
  EXPECT_EQ(screen.stack().presented(), modal.get());
  EXPECT_EQ(modal->view()->frameInWindow(), (Rect{0, 0, 320, 568}));

  bool dismissed = false;
  // The presented board asks for its own dismissal.
  login.lock()->dismiss(true, [&] { dismissed = true; });
  EXPECT_EQ(take(), (Lines{"L:WILL_DISAPPEAR", "A:WILL_APPEAR"}));
  // Leaves the presentation as the modal's last owner. While the test held it, the login board
  // could not be unloaded when the dismissal ends.
  modal.reset();
  screen.advance(0.4);
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(take(), (Lines{"L:DID_DISAPPEAR", "A:DID_APPEAR", "L:DELETE_VIEWS", "L:unload"}));
  EXPECT_EQ(screen.stack().presented(), nullptr);
  EXPECT_TRUE(login.expired());
}

TEST_F(BoardLifecycleTest, DismissWithNothingPresentedStillCompletes) {
  auto a = make("A");
  screen.open(a);
  bool done = false;
  // An animated dismissal usually completes after its slide; with nothing to slide, the callback
  // runs within this call and no time has to pass.
  a->dismiss(true, [&] { done = true; });
  EXPECT_TRUE(done);
}

TEST_F(BoardLifecycleTest, BoardsPushedOffScreenAppearOnlyWhenTheStackDoes) {
  auto stack = BoardStack::make(screen.app(), make("A"));
  take();
  stack->push(make("B"), true);
  // Views and data are made on the push, but no appear signals come, and the animated flag starts
  // no slide. A is already covered when the window shows the stack, so it never appears.
  EXPECT_EQ(take(), (Lines{"B:CREATE_VIEWS", "B:LAYOUT_VIEWS", "B:LOAD_DATAS"}));
  screen.window().setRootViewController(stack);
  screen.window().makeKeyAndVisible();
  EXPECT_EQ(take(), (Lines{"B:WILL_APPEAR", "B:DID_APPEAR"}));
}

TEST_F(BoardLifecycleTest, UnloadingCancelsTheMessagesTheBoardSent) {
  auto a = make("A");
  screen.open(a);
  auto b = make("B");
  screen.stack().push(b, false);
  ApiMessagePtr message = b->sendMessage(ApiMessage::nameFor("ProbeController", "fetch"));
  // Without this reset the pop would not destroy the board, and its destruction is what the
  // cancelled message is tested against.
  b.reset();
  screen.stack().pop(false);
  EXPECT_TRUE(message->cancelled());
}

}  // namespace
}  // namespace qzv::test
