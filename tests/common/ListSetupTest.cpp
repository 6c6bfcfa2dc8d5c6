/*
 * Checks how setUpList turns a ListSetup into a working list: its loaders, hooks, insets, line
 * count and rows. Each test describes a setup and passes it to the fixture's open, which shows a
 * fresh board and returns the list that setUpList found. The tests then pull or scroll that list
 * and see which hook answered, the board's own or the pager's. The pager here only notes the pages
 * it is asked for, so its state does not move on between requests.
 */
#include "common/CommonFootLoader.h"
#include "common/CommonPullLoader.h"
#include "common/CommonRegistration.h"
#include "common/ListSetup.h"
#include "common/Pager.h"
#include "platform/ui/list/ListDefaults.h"
#include "tests/platform/ui/ListProbes.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace qzv::test {
namespace {

class ListSetupTest : public ::testing::Test {
 protected:
  ListSetupTest() {
    registerCommon(screen.app());
    CountedCell::addTo(screen.app(), std::make_shared<CellTally>());
    // Nonzero values at top and bottom tell the base insets from the zero ones of the template.
    screen.app().shared<ListDefaults>().baseInsets = {64, 0, 49, 0};
  }

  // Opens a list board whose views are set up by `setup`, with 30 rows of
  // counted cells unless the setup names its own reload; the list found.
  std::shared_ptr<ListView> open(ListSetup setup) {
    // The default rows fill in only for a missing reload, so a test can still bring its own.
    if (!setup.reload) setup.reload = [](ListView& list) { list.setRows("CountedCell_iPhone", rows(), Size{160, 100}); };
    board = Board::make<ListBoard>(screen.app());
    // The setup is captured by value because the board keeps the hook after this call. The hook
    // reads the board member when it runs, so that member must be set before the screen opens it.
    board->setUp = [this, setup](ListView&) { found = setUpList(*board, setup); };
    screen.open(board);
    screen.runUntilIdle();
    return found;
  }

  // Built once on first use and shared by the tests: thirty objects named "0" to "29".
  static const Json& rows() {
    static const Json all = [] {
      Json made = Json::array();
      for (int i = 0; i < 30; ++i) made.push_back({{"name", std::to_string(i)}});
      return made;
    }();
    return all;
  }

  ScreenHarness screen{{uiTestTemplates()}};
  std::shared_ptr<ListBoard> board;
  std::shared_ptr<ListView> found;
  std::vector<int> asked;
  // Notes the page number and returns a null message, so no page ever arrives and the pager stays
  // before its first one.
  Pager pager{[this](int page) -> ApiMessagePtr {
    asked.push_back(page);
    return nullptr;
  }};
};

TEST_F(ListSetupTest, TheLoadersShowExactlyWhereTheBoardGivesTheirHooks) {
  struct Case {
    bool refresh;
    bool loadMore;
  };
  // The four combinations show that each loader depends on its own hook and not on the other.
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    int refreshes = 0, loads = 0;
    ListSetup setup;
    // The hooks capture the counters by reference, so they may run only within this pass of the
    // loop; the next pass opens a new board.
    if (c.refresh) setup.refresh = [&](ListView&) { ++refreshes; };
    if (c.loadMore) setup.loadMore = [&](ListView&) { ++loads; };
    std::shared_ptr<ListView> list = open(std::move(setup));
    ASSERT_NE(list, nullptr);
    const std::string shape = std::string(c.refresh ? "refresh" : "-") + (c.loadMore ? " load-more" : " -");
    EXPECT_EQ(list->lineCount(), 1) << shape;
    EXPECT_EQ(list->animationSeconds(), 0.25) << shape;
    EXPECT_EQ(list->isHeaderShown(), c.refresh) << shape;
    EXPECT_EQ(list->isFooterShown(), c.loadMore) << shape;
    if (c.refresh) {
      EXPECT_NE(dynamic_cast<CommonPullLoader*>(&list->header()), nullptr) << shape;
      ASSERT_TRUE(screen.pullToRefresh("#list")) << shape;
      EXPECT_EQ(refreshes, 1) << shape;
    }
    if (c.loadMore) {
      EXPECT_NE(dynamic_cast<CommonFootLoader*>(&list->footer()), nullptr) << shape;
      screen.scrollList("#list", list->contentSize().height);
      EXPECT_EQ(loads, 1) << shape;
    }
  }
}

TEST_F(ListSetupTest, APagedListAsksItsPagerUnlessTheBoardGivesItsOwnHook) {
  // Neither hook is given, yet both loaders show, because the pager stands in for both.
  std::shared_ptr<ListView> list = open({.pager = &pager});
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isHeaderShown() && list->isFooterShown());
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  EXPECT_EQ(asked, (std::vector<int>{1})) << "a pull asks page 1 again";
  EXPECT_TRUE(list->isFooterShown());
  screen.scrollList("#list", list->contentSize().height);
  // A pager that had received page 1 would ask for page 2 here.
  EXPECT_EQ(asked, (std::vector<int>{1, 1})) << "no page arrived yet: the next is page 1";

  asked.clear();
  int ownRefreshes = 0;
  // The hooks are replaced one by one: the refresh goes to the board, while the load-more stays
  // with the pager.
  list = open({.refresh = [&](ListView&) { ++ownRefreshes; }, .pager = &pager});
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  EXPECT_EQ(ownRefreshes, 1);
  EXPECT_TRUE(asked.empty()) << "the board's own refresh replaces the pager's";
  screen.scrollList("#list", list->contentSize().height);
  EXPECT_EQ(asked, (std::vector<int>{1})) << "the load-more is still the pager's";
}

TEST_F(ListSetupTest, TheInsetsAreTheTemplatesTheBaseOnesOrTheBoardsOwn) {
  struct Case {
    const char* name;
    bool baseInsets;
    std::optional<EdgeInsets> inset;
    EdgeInsets expected;
  };
  // A board's own inset replaces the base one as a whole and is not merged with it: a bottom of 60
  // over the base of 64 and 49 leaves the top at 0.
  for (const Case& c : {Case{"template's", false, std::nullopt, EdgeInsets{}},
                        Case{"base", true, std::nullopt, EdgeInsets{64, 0, 49, 0}},
                        Case{"own", false, EdgeInsets{.top = 100}, EdgeInsets{.top = 100}},
                        Case{"own over base", true, EdgeInsets{.bottom = 60}, EdgeInsets{.bottom = 60}}}) {
    std::shared_ptr<ListView> list = open({.baseInsets = c.baseInsets, .inset = c.inset});
    ASSERT_NE(list, nullptr) << c.name;
    EXPECT_EQ(list->contentInset(), c.expected) << c.name;
  }
}

TEST_F(ListSetupTest, TheBoardsListIsFoundByItsSelectorOrThereIsNone) {
  std::shared_ptr<ListView> list = open({.lines = 3});
  ASSERT_NE(list, nullptr);
  // The list returned is the board's own, not a second one made by the set-up.
  EXPECT_EQ(list.get(), board->list);
  EXPECT_EQ(list->lineCount(), 3);
  EXPECT_EQ(list->total(), rows().size()) << "the setup's reload hook fills it";

  // A selector that matches no view gives null, so a caller must check the result before using it.
  EXPECT_EQ(open({.selector = "#absent"}), nullptr);
}

}  // namespace
}  // namespace qzv::test
