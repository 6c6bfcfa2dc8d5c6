/*
 * Checks how a router keeps one board stack for each route and swaps which one is in front. A root
 * board hosts the router and maps two routes to factories; open() runs a factory on first use and
 * afterwards returns the same stack. The shared journal shows the signals of the stacks that come
 * and go.
 */
#include "platform/ui/board/BoardRouter.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

using Lines = std::vector<std::string>;

// A root board hosting a router, as the client's root board does.
class RootProbe : public ProbeBoard {
 public:
  RootProbe(Application& app, Journal journal) : ProbeBoard(app, "RootProbe_iPhone", journal, "root") {
    router = std::make_shared<BoardRouter>(app);
    for (const char* route : {"main", "user"})
      router->map(route, [journal, route](Application& app) -> std::shared_ptr<ViewController> {
        return Board::make<ProbeBoard>(app, "Probe_iPhone", journal, route);
      });
    // Waits for the root's own views: the router's view needs a parent view to go into.
    handle("CREATE_VIEWS", [this](ViewSignal&) {
      addChild(router);
      view()->addSubview(router->view());
    });
  }
  std::shared_ptr<BoardRouter> router;
};

class BoardRouterTest : public ::testing::Test {
 protected:
  Lines take() {
    Lines lines = *journal;
    journal->clear();
    return lines;
  }
  Journal journal = makeJournal();
  ScreenHarness screen;
  // Must stay last, as its initialiser uses both the journal and the screen.
  std::shared_ptr<RootProbe> root = screen.open<RootProbe>(journal);
};

TEST_F(BoardRouterTest, ARouteBuildsItsStackOnFirstOpenAndComesToTheFront) {
  take();
  BoardStack* main = root->router->open("main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(take(), (Lines{"main:CREATE_VIEWS", "main:LAYOUT_VIEWS", "main:LOAD_DATAS", "main:WILL_APPEAR",
                           "main:DID_APPEAR"}));
  BoardStack* user = root->router->open("user");
  // The new stack is built before the old one leaves, and the signals come in the same call,
  // without a slide.
  EXPECT_EQ(take(), (Lines{"user:CREATE_VIEWS", "user:LAYOUT_VIEWS", "user:LOAD_DATAS", "main:WILL_DISAPPEAR",
                           "user:WILL_APPEAR", "main:DID_DISAPPEAR", "user:DID_APPEAR"}));
  EXPECT_EQ(root->router->front(), user);
  EXPECT_EQ(root->router->frontRoute(), "user");

  // Opening again keeps the stack and what was pushed on it.
  main->push(Board::make<ProbeBoard>(screen.app(), "Probe_iPhone", journal, "detail"), false);
  EXPECT_EQ(root->router->open("main"), main);
  EXPECT_EQ(main->depth(), 2u);
  Lines lines = take();
  // The board was pushed while "main" was hidden, so it appears on this reopening; the board
  // beneath it stays covered and hears nothing.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "detail:WILL_APPEAR"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "main:WILL_APPEAR"), 0);
}

TEST_F(BoardRouterTest, OnlyTheFrontStackCanBeTouched) {
  BoardStack* main = root->router->open("main");
  root->router->open("user");
  EXPECT_TRUE(main->view()->isHidden());
  EXPECT_FALSE(root->router->stack("user")->view()->isHidden());
}

TEST_F(BoardRouterTest, AnUnmappedRouteOpensNothing) {
  EXPECT_TRUE(root->router->isMapped("main"));
  EXPECT_FALSE(root->router->isMapped("nowhere"));
  EXPECT_EQ(root->router->open("nowhere"), nullptr);
  EXPECT_EQ(root->router->front(), nullptr);
  EXPECT_NE(screen.app().log().text().find("nowhere"), std::string::npos);
}

}  // namespace
}  // namespace qzv::test
