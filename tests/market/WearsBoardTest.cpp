// The member's own products: the searches each tab and page sends, the
// stock alert before listing or delisting, a moved row, the editor opened
// with the product and its photos, and that other boards' searches leave
// the rows alone.
#include "common/BoardOpening.h"
#include "common/OpenOwnProducts.h"
#include "market/MarketDetailBoard_iPhone.h"
#include "market/WearsAddBoard_iPhone.h"
#include "market/WearsBoard_iPhone.h"
#include "market/WearsModel.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/list/ListView.h"
#include "tests/market/WearsScreens.h"

namespace qzv::test {
namespace {

class WearsBoardTest : public WearsScreens {
 protected:
  // By default a search finds the products "1", "2" and "3", on sale and with a further page to
  // load. A test that needs other rows calls answerPage again before it opens the board.
  WearsBoardTest() { answerPage(1, 1, ownProducts(3, 1, "1")); }

  // The ids count up from firstId: five items from 70 are "70" to "74". The on-sale mark and the
  // stock are Json, so that both numbers and texts can be tried.
  static Json ownProducts(int count, int firstId, const Json& onsale, const Json& stock = "8") {
    Json items = Json::array();
    for (int i = 0; i < count; ++i) {
      Json item = ownProduct(std::to_string(firstId + i));
      item["product_onsale"] = onsale;
      item["product_number"] = stock;
      item["product_imgs"] = Json::array({{{"thum_img", "http://img.test/t.png"}}});
      items.push_back(item);
    }
    return items;
  }
  // The total stays at 2 whatever hasNext says, so the last-page check below rests on "has_next"
  // and not on comparing page numbers.
  void answerPage(int pageNo, int hasNext, const Json& items) {
    server.answerJson("qzv.product.item.search",
                      envelope("Success", {{"page", {{"page_no", pageNo}, {"total_page", 2}, {"has_next", hasNext}}},
                                           {"productArray", items}}));
  }
  // The loaded flag is already set when the board opens, yet the first test still sees a search go
  // out: a new board loads its rows regardless of the flag.
  WearsBoard_iPhone& open() {
    app().shared<WearsModel>().setLoaded(true);
    screen.stack().push(openBoard(app(), OpenOwnProducts{}), false);
    settle();
    return *top<WearsBoard_iPhone>();
  }
  // Joining the four fields into one text lets a single comparison check the whole search, and a
  // failure then shows every value at once.
  std::string lastSearch() const {
    std::string text;
    for (const char* key : {"uid", "onsale", "page_no", "page_size"})
      text += (text.empty() ? "" : "&") + std::string(key) + "=" + lastField("qzv.product.item.search", key);
    return text;
  }
  // Taps `element` of row `index`.
  void tapInRow(std::size_t index, const std::string& element) {
    // The tap goes to the element's centre on the screen, so the row must be in view. A failed
    // assertion here leaves just this helper; the test itself goes on.
    auto* list = dynamic_cast<ListView*>(screen.find("#list"));
    ASSERT_TRUE(list && list->cellAt(index));
    View* target = list->cellAt(index)->query(element).view();
    ASSERT_NE(target, nullptr);
    screen.tapAt(target->frameInWindow().center());
    settle();
  }
  std::vector<std::string> rowIds(const WearsBoard_iPhone& board) {
    std::vector<std::string> ids;
    for (const Json& item : board.itemArray()) ids.push_back(textAt(item, "product_id"));
    return ids;
  }
  using Ids = std::vector<std::string>;
};

TEST_F(WearsBoardTest, TheTabsAndPagesSendTheirSearches) {
  auto& board = open();
  EXPECT_EQ(screen.text("#names"), "真丝连衣裙");
  EXPECT_EQ(lastSearch(), "uid=10001&onsale=1&page_no=1&page_size=20");
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string sent;
  };
  // The order of the steps matters, since each builds on the one before: loading more gives page 2
  // of the warehouse tab just chosen, the refresh returns to page 1 of that same tab, and the sale
  // tab starts at page 1 again.
  const Step steps[] = {
      {"warehouse tab", [&] { screen.tap("#storeTab"); }, "uid=10001&onsale=0&page_no=1&page_size=20"},
      {"load more", [&] { screen.scroll("#list", 100); }, "uid=10001&onsale=0&page_no=2&page_size=20"},
      {"refresh", [&] { screen.pullToRefresh("#list"); }, "uid=10001&onsale=0&page_no=1&page_size=20"},
      {"sale tab", [&] { screen.tap("#saleTab"); }, "uid=10001&onsale=1&page_no=1&page_size=20"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Earlier requests are cleared so that the count of one belongs to this step alone; a step
    // that searched twice would fail.
    server.clearRequests();
    step.act();
    settle();
    ASSERT_EQ(sent("qzv.product.item.search"), 1u);
    EXPECT_EQ(lastSearch(), step.sent);
  }
  EXPECT_EQ(board.onsale(), 1);
  // The last page: load more sends nothing and hides the footer.
  answerPage(1, 0, ownProducts(2, 1, "1"));
  // The refresh fetches the reply without a further page, and only after it does the board know
  // that there is nothing more to load.
  screen.pullToRefresh("#list");
  settle();
  server.clearRequests();
  screen.scroll("#list", 100);
  settle();
  EXPECT_EQ(sent("qzv.product.item.search"), 0u);
  EXPECT_FALSE(screen.list("#list")->isFooterShown());
}

TEST_F(WearsBoardTest, AStockBelowOneAlertsAndSendsNothing) {
  // A stock can arrive as a text or a number, and a text that is no number at all counts as below
  // one, just like "-2".
  for (const Json& stock : {Json("0"), Json(0), Json("无"), Json("-2")}) {
    for (const char* onsale : {"1", "0"}) {
      SCOPED_TRACE(asText(stock) + "/" + onsale);
      answerPage(1, 0, ownProducts(1, 1, onsale, stock));
      open();
      // The button names what a tap will do: a product on sale offers to be taken off, and one in
      // the warehouse offers to be listed.
      EXPECT_EQ(screen.text("#push"), std::string(onsale) == "1" ? "下架" : "上架");
      // Clearing after the board has loaded makes the count of zero below cover requests of any
      // kind, not just the listing ones.
      server.clearRequests();
      tapInRow(0, "#push");
      ASSERT_NE(screen.alert(), nullptr);
      EXPECT_EQ(screen.alert()->message(), "库存不足，请编辑库存信息！");
      EXPECT_EQ(screen.alertButtons(), (std::vector<std::string>{"确定"}));
      ASSERT_TRUE(screen.chooseAlertButton("确定"));
      EXPECT_EQ(server.requests().size(), 0u);
      screen.stack().popToFirst(false);
      settle();
    }
  }
}

TEST_F(WearsBoardTest, AnAcceptedListOrDelistRemovesTheRowAndClearsTheLoadedFlag) {
  struct Case {
    const char* onsale;
    const char* method;
  };
  // Only the mark "1" leads to delisting. The third case shows that "2" is treated like "0" and
  // sends a listing.
  for (const Case& c : {Case{"1", "qzv.product.edit.delisting"}, Case{"0", "qzv.product.edit.listing"},
                        Case{"2", "qzv.product.edit.listing"}}) {
    SCOPED_TRACE(c.onsale);
    answerPage(1, 0, ownProducts(3, 1, c.onsale));
    server.answerJson(c.method, envelope("Success"));
    auto& board = open();
    // Row 1 holds product "2", so that pid is sent and the rows "1" and "3" remain, in their old
    // order.
    tapInRow(1, "#push");
    EXPECT_EQ(lastField(c.method, "pid"), "2");
    EXPECT_EQ(lastField(c.method, "uid"), "10001");
    // A listing also sends the stock; "8" is the default that ownProducts gives its items.
    if (std::string(c.method) == "qzv.product.edit.listing") {
      EXPECT_EQ(lastField(c.method, "number"), "8");
    }
    EXPECT_EQ(rowIds(board), (Ids{"1", "3"}));
    // open() had set the flag, so finding it cleared shows that the accepted change did it.
    EXPECT_FALSE(app().shared<WearsModel>().loaded());
    EXPECT_FALSE(screen.isLoadingTipShown());
    screen.stack().popToFirst(false);
    settle();
  }
  // Refused: the rows stay and nothing shows.
  answerPage(1, 0, ownProducts(2, 1, "1"));
  server.answerJson("qzv.product.edit.delisting", envelope("Failure", {}, "不可下架"));
  auto& board = open();
  tapInRow(0, "#push");
  EXPECT_EQ(rowIds(board), (Ids{"1", "2"}));
  EXPECT_FALSE(screen.isMessageTipShown());
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(WearsBoardTest, EditOpensTheEditorWithTheProductAndItsPhotos) {
  open();
  Json detail = ownProduct("2");
  // The name in the detail differs from the one in the row, so the editor's text shows which of
  // the two it was filled from.
  detail["product_name"] = "详情里的名字";
  server.answerJson("qzv.product.item.get", envelope("Success", {{"product", detail}}));
  server.answerJson("qzv.product.img.get", envelope("Success", {{"productImgArray", serverPhotos(3)}}));
  // The stored options are emptied first, so the two found in the editor below must come from the
  // product's detail.
  settings().setArchive("extraArray", Json::array());
  tapInRow(1, "#edit");
  EXPECT_EQ(lastField("qzv.product.item.get", "pid"), "2");
  EXPECT_EQ(lastField("qzv.product.img.get", "pid"), "2");
  auto* editor = top<WearsAddBoard_iPhone>();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isEditing());
  EXPECT_EQ(editor->photos(), serverPhotos(3));
  EXPECT_EQ(screen.text("#textGroup #name"), "详情里的名字");
  EXPECT_EQ(editor->options().size(), 2u);
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(WearsBoardTest, ARefusedDetailOrPhotoListShowsItsDetailAndOpensNothing) {
  struct Case {
    const char* refused;
    const char* tip;
  };
  for (const Case& c : {Case{"qzv.product.item.get", "商品已删除"}, Case{"qzv.product.img.get", "图片读取失败"}}) {
    SCOPED_TRACE(c.refused);
    open();
    // The detail is answered with success first, and the refusal then replaces it in the first
    // case. In the second case the detail stays good, so the edit gets as far as the photo list
    // and fails there.
    server.answerJson("qzv.product.item.get", envelope("Success", {{"product", ownProduct("2")}}));
    server.answerJson(c.refused, envelope("Failure", {}, c.tip));
    tapInRow(0, "#edit");
    EXPECT_EQ(tip(), c.tip);
    EXPECT_NE(top<WearsBoard_iPhone>(), nullptr);
    EXPECT_FALSE(screen.isLoadingTipShown());
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(WearsBoardTest, ADetailWithoutItsProductSaysSoAndOpensNoEditor) {
  struct Case {
    const char* what;
    // Each reply reports success but carries no usable product: it is missing, null, of the wrong
    // kind or without its id. All five must end with the same tip.
    Json detail;
  } cases[] = {
      {"no product", envelope("Success", Json::object())},
      {"a null product", envelope("Success", {{"product", nullptr}})},
      {"a product that is a text", envelope("Success", {{"product", "2"}})},
      {"a product that is a list", envelope("Success", {{"product", Json::array({ownProduct("2")})}})},
      {"a product without its id", envelope("Success", {{"product", {{"product_name", "无号"}}}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    server.answerJson("qzv.product.item.get", c.detail);
    server.answerJson("qzv.product.img.get", envelope("Success", {{"productImgArray", serverPhotos(1)}}));
    // With the requests cleared, the empty list checked below proves that the photos are not asked
    // for once the detail turns out unusable.
    server.clearRequests();
    tapInRow(0, "#edit");
    EXPECT_EQ(tip(), "网络错误！");
    EXPECT_NE(top<WearsBoard_iPhone>(), nullptr);
    EXPECT_FALSE(screen.isLoadingTipShown());
    EXPECT_TRUE(server.requestsFor("qzv.product.img.get").empty());
    // The wait lets the tip go away before the same row is tapped again.
    screen.advance(3);
    // The list still answers a tap.
    server.answerJson("qzv.product.item.get", envelope("Success", {{"product", ownProduct("2")}}));
    tapInRow(0, "#edit");
    EXPECT_NE(top<WearsAddBoard_iPhone>(), nullptr);
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(WearsBoardTest, AfterAPublishTheListReloadsItsTabButOtherSearchesLeaveItAlone) {
  auto& board = open();
  // The warehouse tab is chosen because it is not the one the board opens with, so the later
  // reload with "0" proves that the board kept its tab.
  ASSERT_TRUE(screen.tap("#storeTab"));
  settle();
  // Another board's search.
  answerPage(1, 0, ownProducts(5, 70, "1"));
  // This search goes through the same shared model as the board's own. Its five products "70" to
  // "74" must not replace the three rows.
  app().shared<WearsModel>().searchWears({{"page_no", 1}, {"page_size", 20}});
  settle();
  EXPECT_EQ(rowIds(board), (Ids{"1", "2", "3"}));

  // The reply is changed before the editor opens, so any reload on the way back would show product
  // "9" at once.
  answerPage(1, 0, ownProducts(1, 9, "0"));
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  auto* editor = top<WearsAddBoard_iPhone>();
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->isEditing());
  // Back without saving: the list was loaded and stays.
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(rowIds(board), (Ids{"1", "2", "3"}));

  // A category is stored before the second visit because the publish would otherwise stop at its
  // check.
  settings().set("catagoryId", Json(7));
  settings().set("catagoryName", Json("服饰鞋包"));
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  pickForTile(0, picture(20, 20, 5));
  fillFields("裙", "新", "1", "1");
  commit();
  ASSERT_EQ(sent("qzv.product.item.add"), 1u);
  EXPECT_EQ(screen.top(), &board);
  EXPECT_EQ(lastField("qzv.product.item.search", "onsale"), "0");
  // Now the prepared reply does arrive: the save cleared the loaded flag, and the board searched
  // its own tab again when it came back into view.
  EXPECT_EQ(rowIds(board), (Ids{"9"}));
}

TEST_F(WearsBoardTest, TheDetailAreaOpensTheProductPage) {
  open();
  app().shared<WearsModel>().setLoaded(true);
  // Row 2 holds product "3", and the detail request sent by the opened page must carry that id.
  tapInRow(2, "#marketDetailArea");
  auto* product = top<MarketDetailBoard_iPhone>();
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(lastField("qzv.product.item.get", "pid"), "3");
}

}  // namespace
}  // namespace qzv::test
