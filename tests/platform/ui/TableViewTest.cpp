/*
 * Tests the table view and its companions: the side index, selection, swipe to delete, the search
 * display and the pull to refresh. ContactsScreen supplies the rows from a sorted map and notes in
 * `heard` what the table reports, so a test can compare the calls and their order. Gestures are
 * sent as window coordinates taken from the cells' frames, and advance() lets animations finish.
 * The expected positions rest on rows of 60 points and headers of 22.
 */
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/table/SearchDisplayController.h"
#include "platform/ui/table/TableIndexBar.h"
#include "platform/ui/table/TableRefreshControl.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewController.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextField.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <map>

namespace qzv::test {
namespace {

// A contact list: sections by letter with an index, reused "Cell" rows,
// deletable rows, and a note of what the table told it.
class ContactsScreen : public TableViewController {
 public:
  ContactsScreen(Application& app, std::map<std::string, std::vector<std::string>> sections)
      : TableViewController(app), sections_(std::move(sections)) {
    declareClass("ContactsScreen");
  }

  int numberOfSections(TableView&) override { return static_cast<int>(sections_.size()); }
  int numberOfRows(TableView&, int section) override { return static_cast<int>(names(section).size()); }
  // The table asks for a cell as a row comes into view. `made` counts only the cells that had to
  // be created, which lets a test see whether scrolling reuses them.
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override {
    std::shared_ptr<TableViewCell> cell = table.dequeueReusableCell("Cell");
    if (!cell) {
      cell = View::make<TableViewCell>(TableCellStyle::standard, "Cell");
      ++made;
    }
    // Set on every call, because a reused cell still carries the text of its earlier row.
    cell->textLabel().setText(names(path.section)[static_cast<std::size_t>(path.row)]);
    return cell;
  }
  std::string titleForHeader(TableView&, int section) override { return key(section); }
  std::vector<std::string> sectionIndexTitles(TableView&) override {
    std::vector<std::string> keys;
    for (const auto& [k, v] : sections_) keys.push_back(k);
    return keys;
  }
  // The first section is locked, which gives the swipe tests rows of both kinds.
  bool canEditRow(TableView&, IndexPath path) override { return path.section > 0; }
  void commitEditing(TableView& table, TableEditingStyle style, IndexPath path) override {
    if (style != TableEditingStyle::remove) return;
    auto& list = sections_[key(path.section)];
    // The name is read before the erase, which would put the next one in its place.
    heard.push_back("delete " + list[static_cast<std::size_t>(path.row)]);
    list.erase(list.begin() + path.row);
    // The data is changed first, so that numberOfRows() already gives the new count when the table
    // is told of the deletion: 40 rows become 39.
    table.deleteRows({path});
  }
  // The expected rectangles and offsets in the tests are worked out from this height.
  Points heightForRow(TableView&, IndexPath) override { return 60; }
  void didSelectRow(TableView&, IndexPath path) override {
    heard.push_back("select " + names(path.section)[static_cast<std::size_t>(path.row)]);
  }
  void didDeselectRow(TableView&, IndexPath path) override {
    heard.push_back("deselect " + names(path.section)[static_cast<std::size_t>(path.row)]);
  }

  std::vector<std::string> heard;
  int made = 0;

 private:
  // A section's number is its place in the map's key order, so 0 is the smallest key. The number
  // is not checked and must be below numberOfSections().
  std::string key(int section) const {
    auto it = sections_.begin();
    std::advance(it, section);
    return it->first;
  }
  const std::vector<std::string>& names(int section) const { return sections_.at(key(section)); }

  std::map<std::string, std::vector<std::string>> sections_;
};

// namesFrom('B', 3) gives B0, B1, B2, so a name tells its row number as long as nothing has been
// deleted.
std::vector<std::string> namesFrom(char letter, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(std::string(1, letter) + std::to_string(i));
  return names;
}

class TableViewTest : public ::testing::Test {
 protected:
  TableViewTest() {
    screen_ = std::make_shared<ContactsScreen>(
        screen.app(), std::map<std::string, std::vector<std::string>>{
                          {"A", namesFrom('A', 3)}, {"B", namesFrom('B', 40)}, {"C", namesFrom('C', 5)}});
    screen.open(screen_);
    // The layout creates the first cells, which rowCentre() and the tests look up.
    screen.window().layoutIfNeeded();
  }

  TableView& table() { return screen_->tableView(); }
  // Works only for a row that has a cell at the moment; scroll it into view first, as the result
  // of cellForRow() is not checked.
  Point rowCentre(IndexPath path) { return table().cellForRow(path)->frameInWindow().center(); }
  ScreenHarness screen;
  std::shared_ptr<ContactsScreen> screen_;
};

TEST_F(TableViewTest, SectionsHaveTitledHeadersAndOnlyTheRowsInViewHaveCells) {
  EXPECT_EQ(table().numberOfSections(), 3);
  // Section A takes a header and three rows, 22 + 180 = 202, so header B starts at 202 and row B0
  // at 224.
  EXPECT_EQ(table().rectForHeader(1), (Rect{0, 22 + 3 * 60, 320, 22}));
  EXPECT_EQ(table().rectForRow({1, 0}), (Rect{0, 22 + 3 * 60 + 22, 320, 60}));
  EXPECT_EQ(screen.text("#sectionHeader0"), "A");
  EXPECT_EQ(table().contentSize().height, 3 * 22 + 48 * 60);
  // 568 points of 60-point rows and headers: ten rows at most.
  EXPECT_LE(table().visibleCells().size(), 10u);

  // Eight drags of 400 points make 3200, more than the 2946 - 568 = 2378 points there are to
  // scroll, so the table ends at its last row.
  for (int i = 0; i < 8; ++i) screen.drag({160, 500}, {160, 100});
  screen.advance(1);
  // Without reuse, the way to the end would have made a cell for each row passed, up to 48.
  EXPECT_LE(screen_->made, 12) << "rows that scrolled out were reused";
  ASSERT_NE(table().cellForRow({2, 4}), nullptr) << "scrolled to the end";
  EXPECT_EQ(table().cellForRow({2, 4})->textLabel().text(), "C4");
  for (TableViewCell* cell : table().visibleCells()) {
    std::optional<IndexPath> path = table().indexPathForCell(*cell);
    ASSERT_TRUE(path);
    EXPECT_EQ(cell->frame(), table().rectForRow(*path)) << "each cell sits at its own row";
  }
}

TEST_F(TableViewTest, APlainTableKeepsTheHeaderOfThePassingRowsAtTheTop) {
  // Row B10 starts at 224 + 10 * 60 = 824, while header B belongs at 202. To stay visible it has
  // to be moved down to the offset, 824.
  table().setContentOffset({0, table().rectForRow({1, 10}).y});
  View* header = screen.find("#sectionHeader1");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->frame().y, table().contentOffset().y);
}

TEST_F(TableViewTest, TheSideIndexJumpsToItsSection) {
  TableIndexBar* index = table().indexBar();
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->titles(), (std::vector<std::string>{"A", "B", "C"}));
  Rect bar = index->frameInWindow();
  // The bar is shared equally by three titles, so 2.5 / 3 is the middle of C and 1.5 / 3 the
  // middle of B. Header C starts at 202 + 22 + 40 * 60 = 2624, beyond the largest offset of 2378,
  // so the jump stops there.
  screen.tapAt({bar.center().x, bar.y + bar.height * 2.5 / 3});
  EXPECT_EQ(table().contentOffset().y, table().maximumOffset().y) << "section C is near the end: as far as it goes";
  screen.tapAt({bar.center().x, bar.y + bar.height * 1.5 / 3});
  EXPECT_EQ(table().contentOffset().y, table().rectForHeader(1).y);

  // The 48 rows are fewer than 100, so the reload must take the index away.
  table().setSectionIndexMinimumDisplayRowCount(100);
  table().reloadData();
  EXPECT_EQ(table().indexBar(), nullptr);
}

TEST_F(TableViewTest, ATapSelectsARowAndTheNextTapMovesTheSelection) {
  screen.tapAt(rowCentre({0, 1}));
  screen.tapAt(rowCentre({0, 2}));
  // The old row is reported as deselected before the new one is reported as selected.
  EXPECT_EQ(screen_->heard, (std::vector<std::string>{"select A1", "deselect A1", "select A2"}));
  EXPECT_EQ(table().indexPathForSelectedRow(), (IndexPath{0, 2}));
  EXPECT_TRUE(table().cellForRow({0, 2})->isSelected());
  EXPECT_FALSE(table().cellForRow({0, 1})->isSelected());
}

TEST_F(TableViewTest, MultipleSelectionWhileEditingTogglesChecks) {
  table().setAllowsMultipleSelectionDuringEditing(true);
  table().setEditing(true);
  screen.tapAt(rowCentre({0, 0}));
  screen.tapAt(rowCentre({0, 2}));
  // The second tap on A0 takes its check off again. Tapping A2 in between had left A0 alone,
  // unlike in single selection.
  screen.tapAt(rowCentre({0, 0}));
  // The inner parentheses keep the macro from splitting its arguments at the comma in IndexPath{0,
  // 2}; braces alone do not protect it.
  EXPECT_EQ(table().indexPathsForSelectedRows(), std::vector<IndexPath>{(IndexPath{0, 2})});
  EXPECT_EQ(screen_->heard, (std::vector<std::string>{"select A0", "select A2", "deselect A0"}));
  table().selectRow({0, 1}, false);
  EXPECT_EQ(table().indexPathsForSelectedRows().size(), 2u) << "selecting in code adds to the others";
}

TEST_F(TableViewTest, ASwipeToTheLeftOffersTheDeleteOfARowThatCanBeDeleted) {
  // Brings B0 to the top of the table. The pinned header covers its first 22 points, but the
  // centre used for the drag lies 30 points down, clear of it.
  table().setContentOffset({0, table().rectForRow({1, 0}).y});
  TableViewCell* first = table().cellForRow({1, 0});
  ASSERT_NE(first, nullptr);
  Point centre = first->frameInWindow().center();
  screen.drag(centre, {centre.x - 100, centre.y});
  EXPECT_TRUE(first->isShowingDelete());
  EXPECT_TRUE(screen_->heard.empty()) << "a swipe selects nothing";

  View* button = first->findById("deleteButton");
  // The tap leads to commitEditing(), which removes the name and then the row.
  screen.tapAt(button->frameInWindow().center());
  EXPECT_EQ(screen_->heard, std::vector<std::string>{"delete B0"});
  EXPECT_EQ(table().numberOfRows(1), 39);
  // The row is already gone from the count; the cells are looked at once the fade is over.
  screen.advance(TableView::fadeSeconds);
  EXPECT_EQ(table().cellForRow({1, 0})->textLabel().text(), "B1") << "the next row moved up";
}

TEST_F(TableViewTest, RowsThatCannotBeDeletedIgnoreTheSwipeAndATapClosesAnOpenDelete) {
  TableViewCell* locked = table().cellForRow({0, 0});
  Point centre = locked->frameInWindow().center();
  screen.drag(centre, {centre.x - 100, centre.y});
  EXPECT_FALSE(locked->isShowingDelete());

  table().setContentOffset({0, table().rectForRow({1, 0}).y});
  TableViewCell* open = table().cellForRow({1, 0});
  Point openCentre = open->frameInWindow().center();
  screen.drag(openCentre, {openCentre.x - 100, openCentre.y});
  ASSERT_TRUE(open->isShowingDelete());
  // Tapping another row while a delete is open must close it without selecting that row, so
  // `heard` stays empty.
  screen.tapAt(rowCentre({1, 2}));
  EXPECT_FALSE(open->isShowingDelete());
  EXPECT_TRUE(screen_->heard.empty()) << "the tap only closed the delete";
}

// The results of a search over the contacts, from a search bar above the table.
class SearchingScreen : public ContactsScreen, public SearchBarDelegate {
 public:
  using ContactsScreen::ContactsScreen;

  // Called by the test once the object exists and before the screen opens. The display controller
  // is given references to the bar and to this screen, so both must outlive it.
  void setUp() {
    bar = View::make<SearchBar>();
    bar->setFrame({0, 0, 320, SearchBar::height});
    tableView().setTableHeaderView(bar);
    display = std::make_unique<SearchDisplayController>(app(), *bar, *this);
    display->setSearchDelegate(this);
    display->setCellForRow([](TableView& table, IndexPath path) {
      auto cell = table.dequeueReusableCell("Result");
      if (!cell) cell = View::make<TableViewCell>(TableCellStyle::standard, "Result");
      (void)path;
      return cell;
    });
    display->setDidSelectRow([this](TableView&, IndexPath path) {
      // The results are held as std::any, and the cast throws unless the entry is exactly a
      // std::string.
      picked = std::any_cast<std::string>(display->resultsSource()[static_cast<std::size_t>(path.row)]);
    });
  }

  void searchBarTextDidChange(SearchBar&, const std::string& text) override {
    display->resultsSource().clear();
    // rfind(text, 0) == 0 is true for names that start with the text: "B1" finds B1 and B12 but
    // not C1. An empty text would match every name, so it is ruled out first. The entries are
    // wrapped as std::string to suit the cast in the selection handler.
    for (const char* name : {"B1", "B12", "C1"})
      if (!text.empty() && std::string(name).rfind(text, 0) == 0) display->resultsSource().push_back(std::string(name));
    // Comes after the list is filled, as the results table takes its rows from it.
    display->reloadResults();
  }

  // Declared before `display`, so that the controller is destroyed first and its reference to the
  // bar stays valid until then.
  std::shared_ptr<SearchBar> bar;
  std::unique_ptr<SearchDisplayController> display;
  std::string picked;
};

TEST(SearchDisplayTest, TypingShowsTheResultsOverTheTableAndCancelTakesThemAway) {
  ScreenHarness screen;
  auto searching = std::make_shared<SearchingScreen>(
      screen.app(), std::map<std::string, std::vector<std::string>>{{"B", namesFrom('B', 20)}});
  searching->setUp();
  screen.open(searching);
  ASSERT_TRUE(screen.type("#searchField", "B1"));
  ASSERT_TRUE(searching->display->isActive());
  TableView& results = searching->display->searchResultsTableView();
  EXPECT_EQ(results.numberOfRows(0), 2);
  EXPECT_TRUE(screen.isVisible("#searchCancel"));
  // The results begin right under the search bar, leaving it usable.
  EXPECT_EQ(results.frameInWindow().y, searching->bar->frameInWindow().maxY());

  screen.tapAt(results.cellForRow({0, 1})->frameInWindow().center());
  EXPECT_EQ(searching->picked, "B12");

  EXPECT_TRUE(screen.tap("#searchCancel"));
  EXPECT_FALSE(searching->display->isActive());
  EXPECT_EQ(screen.text("#searchField"), "");
  EXPECT_EQ(screen.find("#searchResults"), nullptr);
}

// Passes the table's scroll events on to the refresh control, which learns of a pull through these
// two calls. `refresh` is empty until the test attaches it, and the table may scroll before that,
// hence the checks.
class RefreshingScreen : public ContactsScreen {
 public:
  using ContactsScreen::ContactsScreen;
  void didScroll(TableView&) override {
    if (refresh) refresh->tableViewDidScroll();
  }
  void didEndDragging(TableView&) override {
    if (refresh) refresh->tableViewDidEndDragging();
  }
  std::shared_ptr<TableRefreshControl> refresh;
};

TEST(TableRefreshControlTest, APullBeyondTheTriggerRefreshesUntilEndedAndAShortOneCollapses) {
  ScreenHarness screen;
  auto refreshing = std::make_shared<RefreshingScreen>(
      screen.app(), std::map<std::string, std::vector<std::string>>{{"A", namesFrom('A', 20)}});
  screen.open(refreshing);
  screen.window().layoutIfNeeded();
  refreshing->refresh = TableRefreshControl::attach(refreshing->tableView());
  int starts = 0;
  refreshing->refresh->setStartRefreshing([&](TableRefreshControl&) { ++starts; });
  TableView& table = refreshing->tableView();

  // Beyond the top the table follows at half the finger's distance, so 80 points pull it by 40 and
  // 200 points by 100. The trigger lies between the two.
  screen.drag({160, 200}, {160, 280});  // 40 points beyond the top
  EXPECT_EQ(starts, 0);
  screen.advance(1);
  EXPECT_TRUE(refreshing->refresh->isHidden()) << "collapsed once the table is back";

  screen.drag({160, 200}, {160, 400});  // 100 points beyond the top
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(refreshing->refresh->isRefreshing());
  // Enough time for the table to spring back. It must stop at the loading height instead of 0
  // until endRefreshing() is called.
  screen.advance(1);
  EXPECT_EQ(table.contentOffset().y, -TableRefreshControl::loadingHeight) << "kept open while refreshing";
  refreshing->refresh->endRefreshing();
  screen.advance(1);
  EXPECT_EQ(table.contentOffset().y, 0);
  EXPECT_FALSE(refreshing->refresh->isRefreshing());
}

}  // namespace
}  // namespace qzv::test
