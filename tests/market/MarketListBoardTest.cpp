// A seller's products: the request each action sends, what each reply does
// to the rows and the footer, and that only its own searches show.
#include "market/MarketDetailBoard_iPhone.h"
#include "market/MarketListBoard_iPhone.h"
#include "market/ProductListSearchCells.h"
#include "market/WearsModel.h"
#include "platform/ui/list/ListView.h"
#include "tests/market/ProductScreens.h"

namespace qzv::test {
namespace {

// Drives one seller's list against scripted search replies. The tests compare the fields sent,
// then the rows, footer and search field that result.
class MarketListBoardTest : public ProductScreens {
 protected:
  // By default a search gets a full first page, ids 1 to 20, with a next page, so loading more is
  // possible from the start.
  MarketListBoardTest() { answerPage(1, 1, 20); }

  // Ids are consecutive from firstId: 5 rows from 21 are 21 to 25. The total_page stays 3 whatever
  // is asked, and the tests steer paging through has_next.
  void answerPage(int pageNo, int hasNext, int count, int firstId = 1) {
    Json items = Json::array();
    for (int i = 0; i < count; ++i) items.push_back(product(std::to_string(firstId + i), "20001", 1, 0, 0));
    server.answerJson("qzv.product.item.search",
                      envelope("Success", {{"page", {{"page_no", pageNo}, {"total_page", 3}, {"has_next", hasNext}}},
                                           {"productArray", items}}));
  }
  // The uid goes in before the push so that the first search names the seller. The reference is
  // good only while the stack holds the board.
  MarketListBoard_iPhone& open() {
    auto board = Board::make<MarketListBoard_iPhone>(app());
    board->setUid("20001");
    screen.stack().push(board, false);
    settle();
    return *board;
  }
  // The fields of the last search, "key=value" joined by "&", for the keys
  // this page may send.
  std::string lastSearch() const {
    std::string text;
    // Fields are read in this fixed order, so the expected strings do not depend on the order in
    // which the board sends them.
    for (const char* key : {"uid", "page_no", "page_size", "order", "name"}) {
      std::string value = lastField("qzv.product.item.search", key);
      // "(none)" stands for a field that was not sent. Leaving it out lets a test tell a search
      // without a sort from one with an empty sort.
      if (value == "(none)") continue;
      text += (text.empty() ? "" : "&") + std::string(key) + "=" + value;
    }
    return text;
  }
  // Earlier steps may have left the list scrolled, so it goes back to the top first. The tap, 45
  // below the list's upper edge, then lands on row 0.
  void tapFirstRow() {
    screen.scrollList("#list", -6000);
    const Rect list = screen.frame("#list");
    screen.tapAt({list.x + 160, list.y + 45});
    settle();
  }
  // The search field lives in the navigation bar's title view, not in the board's own template.
  // "(no bar)" keeps a wrong title view from passing for an empty field.
  static std::string searchShown(MarketListBoard_iPhone& board) {
    auto* bar = dynamic_cast<B1_ProductListSearchBarCell_iPhone*>(board.navigationItem().titleView().get());
    return bar ? bar->query("#search-input").text() : "(no bar)";
  }
  // Setting the text alone sends nothing here; the RETURN signal submits it. The assertion leaves
  // only this helper, so a calling test goes on after it fails.
  void searchFor(MarketListBoard_iPhone& board, const std::string& words) {
    auto* bar = dynamic_cast<B1_ProductListSearchBarCell_iPhone*>(board.navigationItem().titleView().get());
    ASSERT_NE(bar, nullptr);
    bar->query("#search-input").text(words);
    bar->query("#search-input").view()->raise("RETURN");
    settle();
  }
};

TEST_F(MarketListBoardTest, EachActionSendsItsRequest) {
  auto& board = open();
  const std::string first = "uid=20001&page_no=1&page_size=20";
  EXPECT_EQ(lastSearch(), first);
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string sent;
  };
  // The order matters, since the sort and name carry over from step to step. The name 裙 is sent
  // without its spaces and survives the sale and newest tabs, a blank search drops it, and the all
  // tab drops the sort. A new search or tab also goes back from page 2 to page 1.
  const Step steps[] = {
      {"price tab", [&] { screen.tap("#priceTab"); }, first + "&order=price"},
      {"refresh", [&] { screen.pullToRefresh("#list"); }, first + "&order=price"},
      {"load more", [&] { screen.scrollList("#list", 3000); }, "uid=20001&page_no=2&page_size=20&order=price"},
      {"search", [&] { searchFor(board, "  裙 "); }, first + "&order=price&name=裙"},
      {"refresh after search", [&] { screen.pullToRefresh("#list"); }, first + "&order=price&name=裙"},
      {"sale tab", [&] { screen.tap("#saleTab"); }, first + "&order=sale&name=裙"},
      {"newest tab", [&] { screen.tap("#newTab"); }, first + "&order=date&name=裙"},
      {"cleared search", [&] { searchFor(board, "   "); }, first + "&order=date"},
      {"all tab", [&] { screen.tap("#allTab"); }, first},
      {"sale tab again", [&] { screen.tap("#saleTab"); }, first + "&order=sale"},
      {"search with sale", [&] { searchFor(board, "包"); }, first + "&order=sale&name=包"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    settle();
    EXPECT_EQ(lastSearch(), step.sent);
  }
  // Back from a product: the stored tab request, without the search's
  // name, and its sort stays for the refresh.
  answerDetail(product("1", "20001"));
  tapFirstRow();
  ASSERT_NE(top<MarketDetailBoard_iPhone>(), nullptr);
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(lastSearch(), first + "&order=sale");
  EXPECT_FALSE(screen.find("#imgTwo")->isHidden());
  EXPECT_EQ(searchShown(board), "") << "the field agrees with the rows";
  // Refreshing after the return shows that 包 is gone from the board's own request too, not just
  // from the one sent on appearing.
  screen.pullToRefresh("#list");
  settle();
  EXPECT_EQ(lastSearch(), first + "&order=sale");

  // A tab chosen after a search stores its name: the return shows it.
  searchFor(board, "裙");
  screen.tap("#newTab");
  settle();
  // The tab stored order=date with 裙. This search changes what is sent now but not what is stored,
  // so coming back from the product asks for 裙 again.
  searchFor(board, "包");
  tapFirstRow();
  ASSERT_NE(top<MarketDetailBoard_iPhone>(), nullptr);
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(lastSearch(), first + "&order=date&name=裙");
  EXPECT_EQ(searchShown(board), "裙");
}

TEST_F(MarketListBoardTest, PageOneReplacesPageTwoAppendsAndNoNextHidesTheFooter) {
  auto& board = open();
  EXPECT_EQ(board.itemArray().size(), 20u);
  EXPECT_TRUE(board.list()->isFooterShown());
  // Has to replace the page 1 answer before the scroll. Its ids start at 21, so index 24 holding
  // "25" shows that the rows were added in order.
  answerPage(2, 0, 5, 21);
  ASSERT_TRUE(screen.scrollList("#list", 3000));
  settle();
  EXPECT_EQ(board.itemArray().size(), 25u);
  EXPECT_EQ(board.itemArray()[24]["product_id"], "25");
  EXPECT_FALSE(board.list()->isFooterShown());
  // Taken after page 2 has arrived, so that an unchanged count proves the next scroll sent no
  // search.
  const std::size_t searches = sent("qzv.product.item.search");
  // A later load-more sends nothing and hides the footer again.
  board.list()->showFooter(true);
  ASSERT_TRUE(screen.scrollList("#list", 3000));
  settle();
  EXPECT_EQ(sent("qzv.product.item.search"), searches);
  EXPECT_FALSE(board.list()->isFooterShown());

  answerPage(1, 1, 3, 50);
  // The list is at its end by now, and a pull to refresh starts from the top.
  ASSERT_TRUE(screen.scrollList("#list", -6000));
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  // Three rows rather than 28: page 1 replaces both earlier pages. Its has_next of 1 also brings
  // the footer back.
  EXPECT_EQ(board.itemArray().size(), 3u);
  EXPECT_EQ(board.itemArray()[0]["product_id"], "50");
  EXPECT_TRUE(board.list()->isFooterShown());
}

TEST_F(MarketListBoardTest, ARefusedSearchEmptiesTheRowsAndShowsItsDetail) {
  auto& board = open();
  ASSERT_EQ(board.itemArray().size(), 20u);
  server.answerJson("qzv.product.item.search", envelope("Failure", {}, "没有找到商品"));
  screen.tap("#saleTab");
  settle();
  // The board's array and the list's own count are checked apart, because clearing the array
  // without reloading the list would leave old rows showing.
  EXPECT_TRUE(board.itemArray().empty());
  EXPECT_EQ(board.list()->total(), 0u);
  EXPECT_EQ(tip(), "没有找到商品");
}

TEST_F(MarketListBoardTest, ASearchSentByAnotherBoardLeavesTheRowsAlone) {
  auto& board = open();
  ASSERT_EQ(board.itemArray().size(), 20u);
  // Two rows from id 900 differ from the board's in count and id, so taking them by mistake would
  // show in both checks.
  answerPage(1, 0, 2, 900);
  // The model is shared, so its replies can reach a board that did not ask. This call stands for
  // another board's search, for another seller.
  app().shared<WearsModel>().searchWears({{"page_no", 1}, {"page_size", 20}, {"uid", "20009"}});
  settle();
  EXPECT_EQ(board.itemArray().size(), 20u);
  EXPECT_EQ(board.itemArray()[0]["product_id"], "1");
}

TEST_F(MarketListBoardTest, ATappedProductOpensItsPage) {
  open();
  answerDetail(product("1", "20001"));
  app().shared<WearsModel>().setLoaded(true);
  tapFirstRow();
  auto* detail = top<MarketDetailBoard_iPhone>();
  ASSERT_NE(detail, nullptr);
  // Checks both halves: the tapped row's id went out in the request, and the product that came
  // back is the one the page holds.
  EXPECT_EQ(lastField("qzv.product.item.get", "pid"), "1");
  EXPECT_EQ(detail->marketData()["product_id"], "1");
}

}  // namespace
}  // namespace qzv::test
