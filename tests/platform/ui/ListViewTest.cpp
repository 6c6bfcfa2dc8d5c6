/*
 * Drives a ListView through a simulated screen: a board fills the list in its reload hook, the
 * loop runs until idle, and the tests read slot frames, live cells and offsets. The base fixture
 * registers a counted cell class before a list opens, so the cells made and still alive can be
 * tallied. One derived fixture calls the row helpers on a list that is on no board; another opens
 * thirty items, then turns on header and footer to count requests for a refresh or for more.
 * Expected frames assume a width of 320 points in two columns of 160.
 */
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListDefaults.h"
#include "platform/ui/list/ListView.h"
#include "tests/platform/ui/ListProbes.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace qzv::test {
namespace {

class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() { CountedCell::addTo(screen.app(), tally); }

  // Opens the list board with `items`, lets its first reload run.
  ListBoard& open(std::vector<ListItem> items) {
    // The items must be on the board before the screen opens it, since the reload hook reads them
    // when the loop first runs. Set later, they would stay unseen until another reload.
    board = Board::make<ListBoard>(screen.app());
    board->items = std::move(items);
    screen.open(board);
    screen.runUntilIdle();
    return *board;
  }

  // The item indexes whose slots meet the list's visible bounds.
  std::set<std::size_t> indexesInView() const {
    ListView& list = *board->list;
    // Slots are placed in content coordinates, so the visible rectangle starts at the scroll
    // offset and not at the list's own origin.
    Rect visible{list.contentOffset().x, list.contentOffset().y, list.frame().width, list.frame().height};
    std::set<std::size_t> result;
    for (std::size_t i = 0; i < list.total(); ++i)
      if (list.itemFrame(i).intersects(visible)) result.insert(i);
    return result;
  }

  // Asks for a cell at every index, not just near the visible part, so a cell left bound far
  // outside the view is found too. A null from cellAt means that no cell is bound to that item.
  std::set<std::size_t> liveIndexes() const {
    std::set<std::size_t> result;
    for (std::size_t i = 0; i < board->list->total(); ++i)
      if (board->list->cellAt(i)) result.insert(i);
    return result;
  }

  // Members are destroyed in reverse order, so the screen goes last. Cells it still holds can
  // count themselves down then, because each shares ownership of the tally.
  ScreenHarness screen{{uiTestTemplates()}};
  std::shared_ptr<CellTally> tally = std::make_shared<CellTally>();
  std::shared_ptr<ListBoard> board;
};

TEST_F(ListViewTest, TenThousandItemsInTwoColumnsKeepOnlyTheVisibleCellsAlive) {
  open(countedItems(10'000, {160, 100}));
  ListView& list = *board->list;
  ASSERT_EQ(list.total(), 10'000u);
  // 10,000 items in two columns make 5,000 rows of 100 points, so the content is 500,000 points
  // tall although few cells exist.
  EXPECT_EQ(list.contentSize().height, 5'000 * 100);

  for (int step = 0; step < 6; ++step) {
    screen.scrollList("#list", 1'500);
    // Equal sets rule out both errors at once: a visible slot without a cell, and a cell kept for
    // a slot that has left the view.
    EXPECT_EQ(liveIndexes(), indexesInView()) << "after scrolling " << (step + 1) * 1'500 << " points";
  }
  // Six scrolls ask for 9,000 points. Without this check a list that did not move at all would
  // pass the comparisons above.
  EXPECT_GT(list.contentOffset().y, 8'000);
  // A screenful is at most 7 rows of 2 cells; the pool adds at most a row or two.
  EXPECT_LE(tally->alive, 20);
  // Passing 8,000 points means that over 80 rows, or 160 items, went by. At most 20 constructions
  // for them shows that cells are reused and not made anew for each item.
  EXPECT_LE(tally->made, 20);

  // The cells in view show their own items, rebound as they scrolled in.
  for (std::size_t index : liveIndexes()) {
    EXPECT_EQ(list.cellAt(index)->query("#name").text(), std::to_string(index));
  }
}

TEST_F(ListViewTest, ItemsGoIntoTheShortestColumnOrAcrossAllColumns) {
  auto item = [](double height, ListRule rule = ListRule::shortestLine, double width = 160) {
    return ListItem{"CountedCell_iPhone", nullptr, {width, height}, rule, {}};
  };
  // Column ends, left and right, after each item: 100/0, 100/50, 100/80, 100/160. The wide item
  // starts at the larger end, 160, and sets both to 200. Items 5 and 6 then give 210/200 and
  // 210/220, so the content height is the larger end, 220.
  open({item(100), item(50), item(30), item(80), item(40, ListRule::acrossLines, 320), item(10), item(20)});
  ListView& list = *board->list;
  EXPECT_EQ(list.itemFrame(0), (Rect{0, 0, 160, 100}));
  EXPECT_EQ(list.itemFrame(1), (Rect{160, 0, 160, 50}));
  EXPECT_EQ(list.itemFrame(2), (Rect{160, 50, 160, 30})) << "the second column ended first";
  EXPECT_EQ(list.itemFrame(3), (Rect{160, 80, 160, 80}));
  EXPECT_EQ(list.itemFrame(4), (Rect{0, 160, 320, 40})) << "across both columns, below the longer one";
  EXPECT_EQ(list.itemFrame(5), (Rect{0, 200, 160, 10})) << "equal columns: the left one";
  EXPECT_EQ(list.itemFrame(6), (Rect{160, 200, 160, 20}));
  EXPECT_EQ(list.contentSize().height, 220);
}

TEST_F(ListViewTest, AnItemWithoutASizeTakesItsCellsTemplateSizeAndNoCellKeepsOnlyItsSpace) {
  // The four slots stack up as 0 to 100, 100 to 130, 130 to 155 and 155 to 195. Item 1 goes across
  // the lines, so it starts below item 0 although the right column is still empty.
  open({ListItem{"CountedCell_iPhone", nullptr, {}, ListRule::shortestLine, {}},
        ListItem{"CountedCell_iPhone", nullptr, {0, 30}, ListRule::acrossLines, {}},
        ListItem{"", nullptr, {0, 25}, ListRule::acrossLines, {}},
        ListItem{"CountedCell_iPhone", nullptr, {0, 40}, ListRule::acrossLines, {5, 10, 5, 10}}});
  ListView& list = *board->list;
  EXPECT_EQ(list.itemFrame(0), (Rect{0, 0, 160, 100}));
  EXPECT_EQ(list.itemFrame(1), (Rect{0, 100, 160, 30})) << "a width of 0 takes the template's";
  // With no cell class there is no template to give a width, so the 0 becomes the full 320 points.
  EXPECT_EQ(list.itemFrame(2), (Rect{0, 130, 320, 25}));
  EXPECT_EQ(list.cellAt(2), nullptr);
  ASSERT_NE(list.cellAt(3), nullptr);
  // The slot is 160 by 40 at y 155. Insets of 5 above and below and 10 on each side leave x 10, y
  // 155 + 5 = 160, width 160 - 20 = 140 and height 40 - 10 = 30.
  EXPECT_EQ(list.cellAt(3)->frame(), (Rect{10, 160, 140, 30})) << "the insets are kept inside the slot";
}

TEST_F(ListViewTest, AnItemNamedByAClassConstantShowsACellOfThatClass) {
  // As a cell class declares its name.
  static constexpr std::string_view countedClass = "CountedCell_iPhone";
  // Rule and insets are left out, so the item relies on the defaults of ListItem.
  open({ListItem{countedClass, Json{{"name", "甲"}}, {320, 60}}});
  EXPECT_EQ(board->list->item(0).cellClass, CellClassName("CountedCell_iPhone"));
  TemplateCell* cell = board->list->cellAt(0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->className(), countedClass);
  EXPECT_EQ(tally->alive, 1);
}

TEST_F(ListViewTest, ItemsReadBackAsSetAndATotalThatShrinksThenGrowsAddsEmptyOnes) {
  // A second class lets neighbouring items differ, so a list that repeated the class of the item
  // before would fail the read-back.
  class PlainCell : public TemplateCell {
   public:
    explicit PlainCell(Application& app) : TemplateCell(app) {
      declareClass("PlainCell_iPhone");
      setTemplateOptional();
    }
  };
  screen.app().shared<CellClasses>().add("PlainCell_iPhone",
                                         [](Application& app) { return TemplateCell::make<PlainCell>(app); });
  // Classes alternate, and the first insets come after items without.
  const std::vector<ListItem> items = {
      {"CountedCell_iPhone", Json{{"name", "0"}}, {160, 100}, ListRule::shortestLine, {}},
      {"", nullptr, {0, 25}, ListRule::acrossLines, {}},
      {"PlainCell_iPhone", Json{{"name", "2"}}, {160, 40}, ListRule::shortestLine, {5, 10, 5, 20}},
      {"CountedCell_iPhone", Json{{"name", "3"}}, {160, 30}, ListRule::shortestLine, {}},
  };
  auto expectItem = [&](std::size_t index, const ListItem& wanted) {
    ListItemView item = board->list->item(index);
    EXPECT_EQ(item.cellClass, wanted.cellClass) << index;
    EXPECT_EQ(item.data, wanted.data) << index;
    EXPECT_EQ(item.size, wanted.size) << index;
    EXPECT_EQ(item.rule, wanted.rule) << index;
    EXPECT_EQ(item.insets, wanted.insets) << index;
  };
  open(items);
  ListView& list = *board->list;
  ASSERT_EQ(list.total(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) expectItem(i, items[i]);
  // The view returned by item() is gone at the end of this statement, while the pointer is used
  // after it. That works only because the data is the list's own; a copy inside the view would
  // leave the pointer dangling.
  const Json* name = member(list.item(2).data, "name");
  ASSERT_NE(name, nullptr) << "an item's data is read where the list keeps it";
  EXPECT_EQ(*name, "2");
  ASSERT_NE(list.cellAt(2), nullptr);
  // Item 0 ends at 100 and the spacer at 125, so items 2 and 3 both start there, left and right.
  // The insets move item 2's cell to 10, 125 + 5 = 130 and cut its width to 160 - 10 - 20 = 130.
  EXPECT_EQ(list.cellAt(2)->frame(), (Rect{10, 130, 130, 30}));
  EXPECT_EQ(list.cellAt(3)->frame(), (Rect{160, 125, 160, 30})) << "an item without insets fills its slot";
  EXPECT_EQ(list.cellAt(1), nullptr);

  // Shrinking to 2 has to discard items 2 and 3 for good, so that growing back to 4 gives blank
  // items and not the old ones. Items 0 and 1 are not set again and must survive.
  list.whileReloading([](ListView& l) {
    l.setTotal(2);
    l.setTotal(4);
  });
  list.reloadData();
  ASSERT_EQ(list.total(), 4u);
  for (std::size_t i : {0, 1}) expectItem(i, items[i]);
  for (std::size_t i : {2, 3}) expectItem(i, ListItem{});
  EXPECT_EQ(list.cellAt(2), nullptr) << "an emptied item has no cell";
  // Valid indexes are 0 to 3, so 4 is the first one past the end and must throw instead of giving
  // an empty item.
  EXPECT_THROW(list.item(4), std::out_of_range);
}

TEST_F(ListViewTest, AListReloadsByItselfOnceItHasAFrameAndRunsItsHooksInOrder) {
  std::vector<std::string> journal;
  board = Board::make<ListBoard>(screen.app());
  board->items = countedItems(3, {320, 60});
  // Has to be assigned before the board opens, because it is called while the views are created,
  // ahead of the first reload.
  board->setUp = [&](ListView& list) {
    list.didReload([&](ListView& l) { journal.push_back("did reload " + std::to_string(l.total())); });
  };
  screen.open(board);
  EXPECT_EQ(board->list->total(), 0u) << "the reload waits for the loop";
  screen.runUntilIdle();
  EXPECT_EQ(board->reloads, 1);
  // A total of 3 in the entry shows that the list was already filled when this hook ran, so it
  // comes after the filling hook.
  EXPECT_EQ(journal, std::vector<std::string>{"did reload 3"});
  EXPECT_NE(board->list->cellAt(2), nullptr);
}

TEST_F(ListViewTest, AReloadGivesTheCellsInViewTheirNewData) {
  open(countedItems(4, {320, 60}));
  TemplateCell* first = board->list->cellAt(0);
  board->items[0].data = Json{{"name", "改了"}};
  // No loop run is needed here: a reload asked for by hand has updated the cell by the time the
  // call returns, unlike the first one, which waits for the loop.
  board->list->reloadData();
  EXPECT_EQ(board->list->cellAt(0), first) << "a cell in view stays bound to its item";
  EXPECT_EQ(first->query("#name").text(), "改了");
}

TEST_F(ListViewTest, ASignalOfACellInTheListReachesTheBoardWithThatCell) {
  open(countedItems(6, {160, 100}));
  std::string seen;
  // The cell turns its button's "act" into "ACT" with its own data, so the board listens under the
  // cell's class name and learns from the source cell which item was meant.
  board->handle("CountedCell_iPhone", "ACT", [&](ViewSignal& signal) {
    seen = signal.fullName() + " " + textAt(signal.sourceCell()->data(), "name");
  });
  View* act = board->list->cellAt(3)->findById("act");
  ASSERT_NE(act, nullptr);
  // The tap takes a point of the window, so the button's frame has to be converted from the cell's
  // coordinates, which begin at the cell's slot.
  Point centre = act->frameInWindow().center();
  screen.tapAt(centre);
  EXPECT_EQ(seen, "signal.CountedCell_iPhone.ACT 3");
}

TEST_F(ListViewTest, AHorizontalPagingListTurnsAPageAndTellsWhenItStops) {
  class Pages : public Board {
   public:
    explicit Pages(Application& app) : Board(app) {
      declareClass("PagesBoard_iPhone");
      setTemplateOptional();
      handle(std::string(CREATE_VIEWS), [this](ViewSignal&) {
        list = View::make<ListView>(this->app());
        list->setId("banner");
        list->setFrame({0, 0, 320, 568});
        list->setHorizontal(true);
        list->setPagingEnabled(true);
        // Each item is as large as the list itself, so one item is one page. Four pages of 320
        // give a width of 1,280, and the last begins at 960. The frame must be set before this
        // hook runs.
        list->whileReloading([](ListView& l) {
          l.setTotal(4);
          for (std::size_t i = 0; i < 4; ++i)
            l.setItem(i, {"CountedCell_iPhone", Json{{"name", std::to_string(i)}}, l.frame().size(), ListRule::shortestLine, {}});
        });
        list->scrollingStopped([this](ListView& l) { stops.push_back(l.pageIndex()); });
        view()->addSubview(list);
      });
    }
    std::shared_ptr<ListView> list;
    std::vector<int> stops;
  };
  auto pages = screen.open<Pages>();
  screen.runUntilIdle();
  ASSERT_EQ(pages->list->total(), 4u);
  EXPECT_EQ(pages->list->itemFrame(3), (Rect{960, 0, 320, 568}));
  EXPECT_EQ(pages->list->contentSize(), (Size{1280, 568}));

  screen.swipe("#banner", -200, 0);
  // The page turn is animated, so the clock has to pass the settling time before the page index is
  // read or the next swipe begins.
  screen.advance(ScrollView::settleSeconds);
  EXPECT_EQ(pages->list->pageIndex(), 1);
  screen.swipe("#banner", -200, 0);
  screen.advance(ScrollView::settleSeconds);
  screen.swipe("#banner", 200, 0);
  screen.advance(ScrollView::settleSeconds);
  // One entry for each swipe, written when the movement ends. Reports made during the movement
  // would add further entries.
  EXPECT_EQ(pages->stops, (std::vector<int>{1, 2, 1}));
}

TEST_F(ListViewTest, BaseInsetsAreTheClientWideOnes) {
  // The shared defaults have to hold the values before applyBaseInsets puts them on the list.
  screen.app().shared<ListDefaults>().baseInsets = {64, 0, 49, 0};
  open(countedItems(1, {320, 60}));
  board->list->applyBaseInsets();
  EXPECT_EQ(board->list->contentInset(), (EdgeInsets{64, 0, 49, 0}));
}

class ListRowsTest : public ListViewTest {
 protected:
  ListRowsTest() {
    list->setFrame(Rect{0, 0, 320, 400});
    // Two lines make a line narrower than the frame, so a row wrongly sized by the full width of
    // the list would be noticed.
    list->setLineCount(2);
    // What an earlier reload left: more items, other classes and insets.
    for (std::size_t i = 0; i < 5; ++i)
      list->setItem(i, {"OldCell", Json(i), {1, 1}, ListRule::acrossLines, EdgeInsets{1, 1, 1, 1}});
  }
  std::shared_ptr<ListView> list = View::make<ListView>(screen.app());
  const Json records = Json::array({{{"name", "甲"}}, {{"name", "乙"}}, {{"name", "丙"}}});
};

TEST_F(ListRowsTest, RowsAreTheRecordsInOrderAndReplaceWhatWasThere) {
  list->setRows("CountedCell_iPhone", records, 60);
  ASSERT_EQ(list->total(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ListItemView row = list->item(i);
    EXPECT_EQ(row.cellClass, CellClassName("CountedCell_iPhone")) << i;
    EXPECT_EQ(row.data, records[i]) << i;
    EXPECT_EQ(row.size, (Size{list->lineBreadth(), 60})) << "a line broad: " << i;
    EXPECT_EQ(row.rule, ListRule::shortestLine) << i;
    EXPECT_EQ(row.insets, EdgeInsets{}) << "no inset of the earlier item stays: " << i;
  }

  // This overload takes the whole size, so the width stays 100 instead of becoming the breadth of
  // a line.
  list->setRows("CountedCell_iPhone", records, Size{100, 40}, ListRule::acrossLines);
  ASSERT_EQ(list->total(), records.size());
  EXPECT_EQ(list->item(2).size, (Size{100, 40}));
  EXPECT_EQ(list->item(2).rule, ListRule::acrossLines);
}

TEST_F(ListRowsTest, RecordsThatAreNoArrayGiveNoRows) {
  // The object's key looks like an array index and the object has one entry, so code that merely
  // looped over the value would make a row from it.
  for (const Json& notRows : {Json(), Json::object({{"0", 1}}), Json("甲乙"), Json(3)}) {
    list->setRows("CountedCell_iPhone", notRows, 60);
    EXPECT_EQ(list->total(), 0u) << notRows.dump();
    // Puts an item back, so that the describing overload also has something to clear and cannot
    // pass on a list that is already empty.
    list->setItem(0, {"OldCell", nullptr, {1, 1}, ListRule::shortestLine, {}});
    list->setRows(notRows, [](const Json&) { return ListItem{"CountedCell_iPhone", nullptr, {1, 1}}; });
    EXPECT_EQ(list->total(), 0u) << notRows.dump();
  }
}

TEST_F(ListRowsTest, ADescribedRowIsMadeFromItsOwnRecord) {
  std::vector<std::string> asked;
  list->setRows(records, [&](const Json& record) {
    asked.push_back(textAt(record, "name"));
    // The height is the number of calls so far, so the third row's height of 3 ties each row to
    // its own call, one for each record and in order.
    return ListItem{"CountedCell_iPhone", record["name"], {10, static_cast<Points>(asked.size())}};
  });
  EXPECT_EQ(asked, (std::vector<std::string>{"甲", "乙", "丙"}));
  ASSERT_EQ(list->total(), 3u);
  EXPECT_EQ(list->item(1).data, Json("乙"));
  EXPECT_EQ(list->item(2).size, (Size{10, 3}));
}

TEST_F(ListRowsTest, AppendedRowsFollowTheItemsSetSoFarUpToTheirLimit) {
  struct Case {
    std::size_t limit;
    std::size_t added;
  };
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{10, 3}}) {
    // Drops the rows of the previous case and leaves one item, which the next line overwrites with
    // the header.
    list->setTotal(1);
    list->setItem(0, {"HeaderCell", Json("头"), {320, 44}, ListRule::acrossLines, {}});
    list->appendRows(records, [](const Json& record) { return ListItem{"CountedCell_iPhone", record["name"], {10, 20}}; },
                     c.limit);
    ASSERT_EQ(list->total(), 1 + c.added) << "limit " << c.limit;
    EXPECT_EQ(list->item(0).cellClass, CellClassName("HeaderCell")) << "the header stays first";
    EXPECT_EQ(list->item(0).data, Json("头"));
    for (std::size_t i = 0; i < c.added; ++i) EXPECT_EQ(list->item(1 + i).data, records[i]["name"]) << i;
  }
  // The last case left the header and three rows, so these begin at index 4 and end with a total
  // of 7. Here the data is the whole record and not its name, which tells the new rows from the
  // old.
  list->appendRows(records, [](const Json& record) { return ListItem{"CountedCell_iPhone", record, {10, 20}}; });
  ASSERT_EQ(list->total(), 4u + records.size()) << "without a limit every record, after the earlier rows";
  EXPECT_EQ(list->item(3).data, Json("丙"));
  EXPECT_EQ(list->item(4).data, records[0]);
  for (const Json& notRows : {Json(), Json::object({{"0", 1}}), Json("甲乙")}) {
    list->appendRows(notRows, [](const Json&) { return ListItem{"CountedCell_iPhone", nullptr, {1, 1}}; });
    EXPECT_EQ(list->total(), 4u + records.size()) << notRows.dump();
  }
}

class ListLoadingTest : public ListViewTest {
 protected:
  ListLoadingTest() {
    // Thirty items in two columns are 1,500 points tall, more than a screenful, so the footer
    // stays out of view until a test scrolls to it.
    open(countedItems(30, {160, 100}));
    board->list->showHeader(true);
    board->list->showFooter(true);
    board->list->onRefresh([this](ListView&) { ++refreshes; });
    board->list->onLoadMore([this](ListView&) { ++loads; });
  }
  int refreshes = 0;
  int loads = 0;
};

TEST_F(ListLoadingTest, APullPastTheHeaderStartsARefreshThatHoldsUntilTheBoardEndsIt) {
  ListView& list = *board->list;
  // Taken before the pull, as the position to which the list must return once the refresh ends.
  Points restingTop = list.minimumOffset().y;
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(list.header().isLoading());
  screen.advance(ScrollView::settleSeconds);
  EXPECT_EQ(list.contentOffset().y, restingTop - list.header().height()) << "the header stays in view";
  EXPECT_EQ(list.header().alpha(), 1);

  list.endLoading();
  screen.advance(ScrollView::settleSeconds);
  EXPECT_EQ(list.header().state(), RefreshState::normal);
  EXPECT_EQ(list.contentOffset().y, restingTop);
  EXPECT_EQ(list.header().alpha(), 0);
}

TEST_F(ListLoadingTest, AShortPullNeverShowsTheHeader) {
  ListView& list = *board->list;
  Rect area = list.frameInWindow();
  Point from{160, area.y + 80};
  // Half of the finger's way beyond the top: 50 points, less than the header's 60.
  screen.drag(from, {160, from.y + 100});
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(list.header().state(), RefreshState::normal);
  EXPECT_EQ(list.header().alpha(), 0);
}

TEST_F(ListLoadingTest, TheFooterAsksForMoreOnceUntilItsLoadingEnds) {
  ListView& list = *board->list;
  screen.scrollList("#list", list.contentSize().height);
  EXPECT_EQ(loads, 1) << "a drag that ends with the footer in view";
  EXPECT_TRUE(list.footer().isLoading());
  // The tap itself succeeds, so the unchanged count below is due to the loading state and not to a
  // footer that could not be reached.
  EXPECT_TRUE(screen.tapFooter("#list"));
  EXPECT_EQ(loads, 1) << "not again while loading";

  list.endLoadingMore();
  EXPECT_FALSE(list.footer().isLoading());
  EXPECT_TRUE(screen.tapFooter("#list"));
  EXPECT_EQ(loads, 2);

  // Loading has to end first; otherwise the tap would be ignored for that reason and would say
  // nothing about having no more pages.
  list.endLoadingMore();
  list.footer().setMore(false, false);
  screen.tapFooter("#list");
  EXPECT_EQ(loads, 2) << "no more pages: nothing to ask for";
}

TEST_F(ListLoadingTest, AHiddenFooterTakesNoSpaceAndAsksForNothing) {
  ListView& list = *board->list;
  Points withFooter = list.contentSize().height;
  list.showFooter(false);
  EXPECT_EQ(list.contentSize().height, withFooter - list.footer().height());
  // Uses the height from before the footer was hidden, so the drag surely reaches the new, shorter
  // end.
  screen.scrollList("#list", withFooter);
  EXPECT_EQ(loads, 0);
}

}  // namespace
}  // namespace qzv::test
