// The market tab as a member uses it: the recommendation rows and product
// pairs, paging, search, categories, taps, the badge total and the
// reminder options, and that it acts only on the replies it asked for.
#include "market/MarketBoard_iPhone.h"

#include "market/MarketTitleCell_iPhone.h"
#include "market/ProductListSearchCells.h"
#include "market/WearsModel.h"
#include "platform/core/NotificationCenter.h"
#include "platform/im/ImMessage.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/list/LoadMoreFooter.h"
#include "platform/ui/signal/ViewSignal.h"
#include "common/ShellNotifications.h"
#include "tests/market/MarketScreens.h"
#include "tests/support/ApiHarness.h"

namespace qzv::test {
namespace {

class MarketBoardTest : public MarketScreens {
 protected:
  // Settles before returning, so the replies to the requests made on opening have been handled
  // when a test looks at the board.
  std::shared_ptr<MarketBoard_iPhone> openMarket() {
    auto board = screen.open<MarketBoard_iPhone>();
    settle();
    return board;
  }
  // Lists the row types from top to bottom. The rows spell a product pair "nomal", and tests must
  // use the same spelling.
  static std::vector<std::string> types(const MarketBoard_iPhone& board) {
    std::vector<std::string> found;
    for (const Json& row : board.itemArray()) found.push_back(textAt(row, "type"));
    return found;
  }
  // Counts rows, not products: 20 products make 10 pairs, and 3 make 2.
  static std::size_t pairs(const MarketBoard_iPhone& board) {
    std::size_t count = 0;
    for (const Json& row : board.itemArray()) count += textAt(row, "type") == "nomal";
    return count;
  }
  // A successful reply with an empty extension. The recommendations bring pairs of their own, so
  // tests that count product rows switch them off with this first.
  void noRecommendations() { server.answerJson("qzv.product.ext.get", envelope("Success", {{"productExtension", Json::object()}})); }
};

TEST_F(MarketBoardTest, TheRecommendationRowsFollowTheSectionsPresent) {
  struct Case {
    std::vector<std::string> sections;
    std::vector<std::string> rows;
  };
  // The fourth case lists "user_pop" before "product_pop" and still expects the product rows
  // first: the order of the rows is fixed and does not follow the reply. Each section present adds
  // its own row and a pair after it.
  for (const Case& c : std::vector<Case>{
           {{}, {}},
           {{"product_pop"}, {"product", "nomal"}},
           {{"group_pop"}, {"group", "nomal"}},
           {{"user_pop", "product_pop"}, {"product", "nomal", "user", "nomal"}},
           {{"product_pop", "group_pop", "user_pop"}, {"product", "nomal", "group", "nomal", "user", "nomal"}}}) {
    SCOPED_TRACE(c.rows.size());
    // The model is shared through the app and outlives each board, so its loaded flag is cleared
    // before the next case opens a new one.
    app().shared<WearsModel>().setLoaded(false);
    server.answerJson("qzv.product.ext.get", envelope("Success", {{"productExtension", extension(c.sections, 1)}}));
    // With no products found, the "nomal" rows counted here can come from the recommendations
    // alone.
    server.answerJson("qzv.product.item.search", page(Json::array(), 1, 0));
    auto board = openMarket();
    EXPECT_EQ(types(*board), c.rows);
    EXPECT_FALSE(screen.isLoadingTipShown());
  }
}

TEST_F(MarketBoardTest, ProductsComeTwoToARowAndAnOddLastRowShowsOneHalf) {
  noRecommendations();
  // The row count is half the product count, rounded up: 5 products fill two pairs and leave one
  // product for a third row.
  for (auto [count, rows] : {std::pair{0, 0u}, {1, 1u}, {2, 1u}, {5, 3u}}) {
    SCOPED_TRACE(count);
    app().shared<WearsModel>().setLoaded(false);
    server.answerJson("qzv.product.item.search", page(products(count), 1, 0));
    auto board = openMarket();
    ASSERT_EQ(pairs(*board), rows);
    // Without rows there is no last row to look at.
    if (rows == 0) continue;
    const Json& last = board->itemArray().back();
    // Key "1" holds the right half of a pair. It is absent, not empty, when the count is odd.
    EXPECT_EQ(member(last, "1") != nullptr, count % 2 == 0);
    screen.window().layoutIfNeeded();
    TemplateCell* first = board->list()->cellAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->query("#productTitle").text(), "商品1");
    EXPECT_EQ(first->query("#productPrice").text(), "￥9.90");
    // Scrolls the last row to the top and lays out again before its cell is asked for.
    board->list()->setContentOffset({0, board->list()->itemFrame(rows - 1).y});
    screen.window().layoutIfNeeded();
    TemplateCell* lastRow = board->list()->cellAt(rows - 1);
    ASSERT_NE(lastRow, nullptr);
    EXPECT_EQ(lastRow->query("#productTitle1").isHidden(), count % 2 == 1);
  }
}

TEST_F(MarketBoardTest, TheFirstPageAsksTheDefaultCategoryWithoutAName) {
  openMarket();
  EXPECT_EQ(sent("qzv.product.ext.get"), 1u);
  EXPECT_EQ(lastField("qzv.product.item.search", "pcid"), "1");
  EXPECT_EQ(lastField("qzv.product.item.search", "page_no"), "1");
  EXPECT_EQ(lastField("qzv.product.item.search", "page_size"), "20");
  // "(none)" is how the helper reports a field the request did not carry, so an empty name sent
  // along would fail here.
  EXPECT_EQ(lastField("qzv.product.item.search", "name"), "(none)");
  EXPECT_EQ(lastField("qzv.product.catagory.get", "eff"), "1");
}

TEST_F(MarketBoardTest, PageOneReplacesLaterPagesAppendAndTheLastPageStopsLoadingMore) {
  noRecommendations();
  // The last two arguments are the page number and "has_next". With 20 products on a page this
  // gives 10 rows and a footer that invites the next page.
  server.answerJson("qzv.product.item.search", page(products(20), 1, 1));
  auto board = openMarket();
  EXPECT_EQ(pairs(*board), 10u);
  EXPECT_TRUE(board->list()->isFooterShown());

  // Scrolled to the end, the footer comes into view and asks for page two.
  server.answerJson("qzv.product.item.search", page(products(3, 21), 2, 0));
  ASSERT_TRUE(screen.scrollList("#list", 3000));
  settle();
  EXPECT_EQ(lastField("qzv.product.item.search", "page_no"), "2");
  // The 3 new products take 2 rows, added to the 10 already there.
  EXPECT_EQ(pairs(*board), 12u);
  EXPECT_FALSE(board->list()->isFooterShown());

  // With "has_next" 0 a further load more asks nothing.
  const std::size_t asked = sent("qzv.product.item.search");
  // The footer was hidden by the last page, so it is put back by hand for the scroll to reach it.
  // The board must then hide it again without sending a request.
  board->list()->showFooter(true);
  screen.window().layoutIfNeeded();
  ASSERT_TRUE(screen.scrollList("#list", 3000));
  settle();
  EXPECT_EQ(sent("qzv.product.item.search"), asked);
  EXPECT_FALSE(board->list()->isFooterShown());

  // Page one again, with 4 products. Replacing leaves 2 rows, while appending to the 12 shown
  // would leave 14.
  server.answerJson("qzv.product.item.search", page(products(4, 50), 1, 1));
  // The list has to be back at its top before it can be pulled down.
  ASSERT_TRUE(screen.scrollList("#list", -6000));
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_EQ(lastField("qzv.product.item.search", "page_no"), "1");
  EXPECT_EQ(pairs(*board), 2u);
}

TEST_F(MarketBoardTest, AFailedPageIsAskedAgainOnTheNextLoadMore) {
  noRecommendations();
  const std::string search = "qzv.product.item.search";
  server.answerJson(search, page(products(20), 1, 1));
  auto board = openMarket();
  // Replaces the answer after page one has arrived, so the failure hits page two.
  server.answer(search, FakeReply::withStatus(500, ""));
  ASSERT_TRUE(screen.scrollList("#list", 3000));
  settle();
  EXPECT_EQ(lastField(search, "page_no"), "2");
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_EQ(pairs(*board), 10u);
  // A footer left loading could not ask again, and the retry below depends on it.
  EXPECT_FALSE(board->list()->footer().isLoading());

  screen.advance(2);
  server.answerJson(search, page(products(4, 21), 2, 0));
  ASSERT_TRUE(screen.scrollList("#list", 3000));
  settle();
  // The page number may move on only with a successful reply. If the failure had counted, this
  // request would ask for page 3 and products 21 to 24 would be skipped.
  EXPECT_EQ(lastField(search, "page_no"), "2") << "the failed page is asked again";
  EXPECT_EQ(pairs(*board), 12u);
  EXPECT_FALSE(board->list()->isFooterShown());
}

TEST_F(MarketBoardTest, AnotherCategoryOrSearchShowsOnlyItsOwnProducts) {
  noRecommendations();
  const std::string search = "qzv.product.item.search";
  server.answerJson(search, page(products(20), 1, 1));
  auto board = openMarket();
  server.answerJson(search, page(products(20, 21), 2, 1));
  ASSERT_TRUE(screen.scrollList("#list", 3000));
  settle();
  // Two pages of 20 are in place, so the board stands on page two when the category changes. That
  // makes the return to page 1 below a real change.
  ASSERT_EQ(pairs(*board), 20u);

  // A category's first page whose reply carries no "page" replaces the rows.
  server.answerJson(search, envelope("Success", {{"productArray", products(3, 300)}}));
  // The signal is handed straight to the board, named as if the title bar had sent it. The tap
  // that leads to it has a test of its own further down.
  ViewSignal category(std::string(MarketTitleCell_iPhone::declaredClass), "titleSelect");
  board->receive(category);
  settle();
  EXPECT_EQ(lastField(search, "page_no"), "1");
  // 3 products in 2 rows. Had they been appended to the 20 rows, 22 would be shown.
  ASSERT_EQ(pairs(*board), 2u);
  EXPECT_EQ(textAt(board->itemArray()[0]["0"], "product_id"), "300");

  // A search sent while that category's page is late: the late page is dropped.
  FakeReply late = FakeReply::json(page(products(6, 600), 1, 1));
  late.delay = qzv::seconds(3);
  // The order matters from here on: the category's request must leave while the slow reply is set,
  // and the search's request after the quick one has replaced it.
  server.answer(search, late);
  ASSERT_TRUE(screen.type("#search-input", "托特包"));
  board->receive(category);
  server.answerJson(search, page(products(1, 800), 1, 0));
  ViewSignal entered(std::string(B1_ProductListSearchBarCell_iPhone::declaredClass), "RETURN");
  board->receive(entered);
  settle();
  // Lets the three seconds of the slow reply run out, so that it arrives after the search result.
  // Its 6 products would show as 3 rows, against the single row of the search.
  screen.advance(3);
  EXPECT_EQ(lastField(search, "name"), "托特包");
  ASSERT_EQ(pairs(*board), 1u) << "the category's late page is not shown under the search";
  EXPECT_EQ(textAt(board->itemArray()[0]["0"], "product_id"), "800");
  EXPECT_FALSE(board->list()->isFooterShown());
  // Dropping the late reply must not leave the loading tip behind.
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(MarketBoardTest, AnEmptySearchDropsTheNameAndTheStoredText) {
  openMarket();
  // The spaces around the word are typed on purpose: both the request and the stored setting must
  // hold the trimmed text.
  ASSERT_TRUE(screen.type("#search-input", " 托特包 "));
  screen.pressReturn();
  settle();
  EXPECT_EQ(lastField("qzv.product.item.search", "name"), "托特包");
  EXPECT_EQ(settings().text("selectMarketName"), "托特包");

  ASSERT_TRUE(screen.type("#search-input", ""));
  // Five characters were typed above, two of them spaces, so eight backspaces are more than enough
  // to empty the field.
  for (int i = 0; i < 8; ++i) screen.pressBackspace();
  screen.pressReturn();
  settle();
  EXPECT_EQ(lastField("qzv.product.item.search", "name"), "(none)");
  EXPECT_FALSE(settings().has("selectMarketName"));
  // A refresh builds its request anew, so this shows that the old name does not come back from
  // anywhere.
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_EQ(lastField("qzv.product.item.search", "name"), "(none)");
}

TEST_F(MarketBoardTest, ATappedCategoryAsksItsFirstPage) {
  auto board = openMarket();
  screen.window().layoutIfNeeded();
  auto* bar = dynamic_cast<MarketTitleCell_iPhone*>(board->query("#marketTitle").view());
  ASSERT_NE(bar, nullptr);
  // Both tabs come from the fixture's default category reply, as this test sets none.
  ASSERT_EQ(bar->itemArray().size(), 2u);
  TemplateCell* second = bar->tabs()->cellAt(1);
  ASSERT_NE(second, nullptr);
  screen.tapAt(second->convertToWindow({second->bounds().width / 2, 22}));
  settle();
  // The tapped id goes two ways: into the setting that marks the selected tab, and into the
  // request for that category's first page.
  EXPECT_EQ(settings().text("marketTitlePcid"), "2");
  EXPECT_EQ(lastField("qzv.product.item.search", "pcid"), "2");
  EXPECT_EQ(lastField("qzv.product.item.search", "page_no"), "1");
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(MarketBoardTest, OnlyItsOwnRepliesBuildTheListAndSeedTheCategory) {
  auto board = openMarket();
  // A copy, so that a change to the board's rows would show in the comparison below.
  const Json shown = board->itemArray();
  // Another board's search (a seller's list) and category reply.
  MessageRecorder other(app());
  // The second observer works on the same shared model as the board, so its replies pass the board
  // too. The board has to tell them apart by who asked.
  WearsModel& model = ScreenModel::modelWithObserver<WearsModel>(app(), other);
  server.answerJson("qzv.product.item.search", page(products(6, 700), 1, 0));
  // The same method the board uses, with 6 other products that would give 3 rows if the board took
  // them for its own.
  ASSERT_TRUE(test::settle(app(), *model.searchWears({{"uid", "20001"}, {"page_no", 1}, {"page_size", 20}}, &other)));
  // Opening the board may have filled these settings. With them removed, a write caused by the
  // foreign category reply becomes visible.
  settings().remove("catagoryName");
  settings().remove("catagoryId");
  server.answerJson("qzv.product.catagory.get",
                    envelope("Success", {{"productCataArray", Json::array({{{"cata_id", "9"}, {"cata_name", "其他"}}})}}));
  ASSERT_TRUE(test::settle(app(), *model.getWearsCatagory({{"pcid", 0}, {"pid", 0}, {"eff", 1}}, &other)));
  settle();
  EXPECT_EQ(board->itemArray(), shown);
  EXPECT_FALSE(settings().has("catagoryName"));
  // The recorder is a local while the model belongs to the app, so it must be taken off before the
  // test ends.
  model.removeObserver(other);
}

TEST_F(MarketBoardTest, AFailedOrRefusedReplyLeavesNoMaskNoSpinnerAndSaysSo) {
  struct Case {
    FakeReply reply;
    std::string tip;
  };
  // A failed request gives the general network tip and a refusal shows the server's own words. The
  // third case covers a refusal without words, which falls back to the network tip so that the
  // user still sees something.
  for (const Case& c : {Case{FakeReply::withStatus(500, ""), "网络错误！"},
                        Case{FakeReply::json(envelope("Failure", {}, "系统繁忙")), "系统繁忙"},
                        Case{FakeReply::json(envelope("Failure", {}, "")), "网络错误！"}}) {
    app().shared<WearsModel>().setLoaded(false);
    server.answer("qzv.product.ext.get", c.reply);
    openMarket();
    EXPECT_FALSE(screen.isLoadingTipShown());
    EXPECT_EQ(tip(), c.tip);
    screen.advance(2);
  }
  // The last board is still open. Now the product search fails during a pull, which must end the
  // header's spinner as well as show the tip.
  server.answer("qzv.product.item.search", FakeReply::withStatus(500, ""));
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_FALSE(screen.list("#list")->header().isLoading());
}

TEST_F(MarketBoardTest, PullingDownAfterAFailureBringsBackTheCategoryBarAndTheBanner) {
  server.answer("qzv.product.catagory.get", FakeReply::withStatus(500, ""));
  server.answer("qzv.product.ext.get", FakeReply::withStatus(500, ""));
  auto board = openMarket();
  screen.window().layoutIfNeeded();
  auto* bar = dynamic_cast<MarketTitleCell_iPhone*>(board->query("#marketTitle").view());
  ASSERT_NE(bar, nullptr);
  // With both replies failed there is neither a tab nor a row, so whatever appears after the pull
  // was asked for by the pull.
  EXPECT_TRUE(bar->itemArray().empty());
  EXPECT_TRUE(types(*board).empty());
  EXPECT_EQ(tip(), "网络错误！");
  screen.advance(2);

  server.answerJson("qzv.product.catagory.get",
                    envelope("Success", {{"productCataArray", Json::array({{{"cata_id", "1"}, {"cata_name", "服饰鞋包"}}})}}));
  server.answerJson("qzv.product.ext.get", envelope("Success", {{"productExtension", extension({"product_pop"}, 2)}}));
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_EQ(bar->itemArray().size(), 1u);
  // One recommendation row and three pairs. The banner's row leads the list although it arrived
  // with a refresh, not on opening.
  EXPECT_EQ(types(*board), (std::vector<std::string>{"product", "nomal", "nomal", "nomal"}));
  EXPECT_FALSE(screen.list("#list")->header().isLoading());

  // Once they are there a pull asks the products alone.
  server.clearRequests();
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  // The recorded requests were cleared just before the pull, so these are the counts of that
  // single pull.
  EXPECT_EQ(sent("qzv.product.item.search"), 1u);
  EXPECT_EQ(sent("qzv.product.ext.get"), 0u);
  EXPECT_EQ(sent("qzv.product.catagory.get"), 0u);
}

TEST_F(MarketBoardTest, TapsOpenTheProductTheFirstPosterOwnerTheGroupAndTheMember) {
  server.answerJson("qzv.product.ext.get",
                    envelope("Success", {{"productExtension", extension({"product_pop", "group_pop", "user_pop"}, 1)}}));
  // A single product, so the right half of the last pair is empty.
  server.answerJson("qzv.product.item.search", page(products(1, 7), 1, 0));
  signIn();
  auto board = openMarket();
  // Raised by hand so that the check at the end can tell that the taps lowered it again.
  app().shared<WearsModel>().setLoaded(true);
  screen.window().layoutIfNeeded();
  // Taps the element `selector` of list row `row`, scrolled into view.
  auto tapIn = [&](std::size_t row, const char* selector, bool back = true) {
    board->list()->setContentOffset({0, board->list()->itemFrame(row).y});
    screen.window().layoutIfNeeded();
    TemplateCell* cell = board->list()->cellAt(row);
    View* element = cell ? cell->query(selector).view() : nullptr;
    // An ASSERT inside a lambda leaves the lambda, not the test, so the later taps still run after
    // a miss. The selector in the message tells which one failed.
    ASSERT_NE(element, nullptr) << selector;
    screen.tapAt(element->convertToWindow({element->bounds().width / 2, element->bounds().height / 2}));
    settle();
    // Back from the page it opened (which reloads the market).
    if (back && board->stack()->top() != board.get()) board->stack()->pop(false);
    settle();
  };
  // Rows: banner, pair 900, groups, pair 901, members, pair 902, pair 7.
  tapIn(0, "#mask");
  tapIn(1, "#productImg");
  tapIn(1, "#productImg1");
  tapIn(2, "#leftButton");
  tapIn(2, "#rightButton");
  tapIn(4, "#leftUserButton");
  tapIn(4, "#rightUserButton");
  // This tap stays on the page it opened. Going back would reload the market before the loaded
  // flag is read.
  tapIn(6, "#productImg", false);
  // Eight taps give five openings. Row 1, the group row and the member row are tapped on both
  // halves, yet each opens one page, as the half without a record does nothing.
  EXPECT_EQ(opened, (std::vector<std::string>{"seller 20001", "product 900", "group 50001", "member 20004", "product 7"}));
  EXPECT_FALSE(app().shared<WearsModel>().loaded());
  auto banner = devices.analytics.events("clickBannner");
  // The event is counted once for the one banner tap, and carries the owner and the picture of the
  // first poster.
  ASSERT_EQ(banner.size(), 1u);
  EXPECT_EQ(banner[0].attributes.at("user_id"), "20001");
  EXPECT_EQ(banner[0].attributes.at("img"), "http://img.test/a.png");
}

TEST_F(MarketBoardTest, TheBadgeAddsTheThreeNoticeCountsAndEveryUnreadMessage) {
  signIn();
  // One unread message from one partner and, below, two from another, so the sum must run over all
  // conversations and not just the latest.
  im.receive([] {
    ImMessage m;
    m.from = ImUserName("qzv20001");
    m.conversation = ImConversationId::withUser(ImUserName("qzv20001"));
    m.bodies.push_back(ImMessageBody::makeText("在吗"));
    return m;
  }());
  for (int i = 0; i < 2; ++i) {
    ImMessage m;
    m.from = ImUserName("qzv20002");
    m.conversation = ImConversationId::withUser(ImUserName("qzv20002"));
    m.bodies.push_back(ImMessageBody::makeText("你好"));
    im.receive(m);
  }
  // The counts arrive as strings and as a number, and both kinds must be added: 1 + 2 + 4 = 7. The
  // three unread messages bring the badge to 10.
  server.answerJson("qzv.msg.info.get", {{"msgInfo", {{"msg", "Success"},
                                                      {"group_msg", {{"unread_num", "1"}}},
                                                      {"trade_msg", {{"unread_num", 2}}},
                                                      {"dynamic_msg", {{"unread_num", "4"}}}}}});
  std::vector<Json> posted;
  {
    // The observation lives until the inner block closes, so the handler, which holds a reference
    // to the vector, is gone before the results are read.
    Observation watching = app().notifications().observe(ShellNotifications::changeMessageNumber,
                                                         [&posted](const Notification& n) { posted.push_back(n.userInfo); });
    openMarket();
  }
  ASSERT_FALSE(posted.empty());
  // Opening may post more than one number while replies come in, so the last one is what counts.
  EXPECT_EQ(posted.back(), (Json{{"num", 10}}));
  EXPECT_EQ(lastField("qzv.msg.info.get", "uid"), "10001");
}

TEST_F(MarketBoardTest, SignedOutItOpensTheSignInAndAsksNoCount) {
  openMarket();
  EXPECT_EQ(opened, std::vector<std::string>{"sign-in"});
  // Without a signed-in user there is no uid to ask for, so the request must not be sent at all.
  EXPECT_EQ(sent("qzv.msg.info.get"), 0u);
}

TEST_F(MarketBoardTest, TheReminderReplyTakesDownTheLoadingTip) {
  signIn();
  // Neither of these two requests gets an answer, so they cannot be what takes down the loading
  // tip. That leaves the reminder reply.
  server.answer("qzv.product.ext.get", FakeReply::none());
  server.answer("qzv.msg.info.get", FakeReply::none());
  server.answerJson("qzv.reminder.config.get", envelope("Success", {{"reminderConfig", {{"allow_msg", 1}}}}));
  openMarket();
  // Makes sure the tip is up at this point. Otherwise the last check would pass without proving
  // anything.
  ASSERT_TRUE(screen.isLoadingTipShown());
  app().notifications().post(ShellNotifications::remoteChangeMessageNumber);
  settle();
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(MarketBoardTest, TheReminderOptionsSetThePushOptionsAndAskTheRootBoardToRing) {
  struct Case {
    const char* what;
    Json config;
    bool noDisturb;
    ImPushDisplayStyle style;
    std::vector<std::string> rings;
  };
  signIn();
  auto board = openMarket();
  // The values come as strings and as numbers. An "allow_msg" of 2 leaves disturbing allowed just
  // as 1 does, so only 0 silences. A missing "allow_detail" gives the plain style.
  for (const Case& c : {Case{"all on", {{"allow_msg", "1"}, {"allow_detail", 1}, {"allow_sound", "1"}, {"allow_shake", "1"}},
                             false, ImPushDisplayStyle::summary, {"sound+shake"}},
                        Case{"quiet", {{"allow_msg", "0"}, {"allow_detail", "0"}, {"allow_sound", 0}, {"allow_shake", "0"}},
                             true, ImPushDisplayStyle::plain, {}},
                        Case{"shake only", {{"allow_msg", 2}, {"allow_sound", "0"}, {"allow_shake", "1"}},
                             false, ImPushDisplayStyle::plain, {"shake"}}}) {
    SCOPED_TRACE(c.what);
    screen.advance(5);
    // Push options, recorded calls and rings are all reset, so each case is judged by its own
    // reply and not by what the one before left behind.
    im.setPushOptions({});
    im.clearCalls();
    rings.clear();
    server.answerJson("qzv.reminder.config.get", envelope("Success", {{"reminderConfig", c.config}}));
    app().notifications().post(ShellNotifications::remoteChangeMessageNumber);
    settle();
    ImPushOptions options = im.pushOptions();
    EXPECT_EQ(options.noDisturbing, c.noDisturb);
    // Silence covers the whole day, from hour 0 to 24. When disturbing is allowed both hours are
    // -1, which also shows that the quiet case does not leak into the one after it.
    EXPECT_EQ(options.noDisturbStartHour, c.noDisturb ? 0 : -1);
    EXPECT_EQ(options.noDisturbEndHour, c.noDisturb ? 24 : -1);
    EXPECT_EQ(options.displayStyle, c.style);
    // One reply leads to one update, although several options change at once.
    EXPECT_EQ(im.callsOf("updatePushOptions").size(), 1u);
    EXPECT_EQ(rings, c.rings);
    EXPECT_EQ(lastField("qzv.msg.info.get", "uid"), "10001");
  }
}

}  // namespace
}  // namespace qzv::test
