// The reviews board: what each tab asks, that only the latest request's
// reply shows, the tab labels and marks, paging and failures.
#include "market/MarketEvalBoard_iPhone.h"

#include "platform/ui/list/ListView.h"
#include "tests/market/MarketScreens.h"

namespace qzv::test {
namespace {

// A bare board that stands under the reviews board, and later above it, so that pushes and pops
// have a second page to move between.
class PageBelow : public Board {
 public:
  explicit PageBelow(Application& app) : Board(app) {
    declareClass("PageBelow");
    setTemplateOptional();
  }
};

class MarketEvalBoardTest : public MarketScreens {
 protected:
  // Runs before the body of a test, so opening the board finds an answer waiting. A test that
  // needs another one calls answerReviews again, and the later answer is the one served.
  MarketEvalBoardTest() { answerReviews(totals(4), reviews(3), 1, 0); }

  // The pid has to be set before the push, because appearing sends the first request and that
  // request carries it. The returned reference relies on the stack holding the board: once the
  // board is popped it must not be used.
  MarketEvalBoard_iPhone& openReviews() {
    screen.open<PageBelow>();
    auto board = Board::make<MarketEvalBoard_iPhone>(app());
    board->setPid(Json("30001"));
    screen.stack().push(board, true);
    settle();
    return *board;
  }
  // The numbers count down from 10, so four tabs get 10, 9, 8 and 7. There are only four names, so
  // count must not exceed 4.
  static Json totals(int count) {
    const char* names[] = {"全部", "好评", "中评", "差评"};
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back({{"total_name", names[i]}, {"total_number", std::to_string(10 - i)}});
    return list;
  }
  // User ids run up from 10010, which makes the first row's reviewer predictable. The nick tells
  // the rows of one reply from those of another.
  static Json reviews(int count, const std::string& nick = "小鹿") {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
      list.push_back({{"user_id", std::to_string(10010 + i)}, {"user_nick", nick}, {"eval_score", "5"}});
    return list;
  }
  void answerReviews(const Json& tabTotals, const Json& rows, int pageNo, int hasNext) {
    server.answerJson("qzv.product.eval.search",
                      envelope("Success", {{"evalTotalArray", tabTotals},
                                           {"productEvalArray", rows},
                                           {"page", {{"page_no", pageNo}, {"has_next", hasNext}}}}));
  }
  // Reads the marks in the order all, sale, price, new, so a true in third place belongs to
  // "#priceTab".
  std::vector<bool> marks() {
    std::vector<bool> shown;
    for (const char* mark : {"#imgOne", "#imgTwo", "#imgThree", "#imgFour"}) shown.push_back(screen.isVisible(mark));
    return shown;
  }
};

TEST_F(MarketEvalBoardTest, EachTabAsksItsKindAndTheFirstAsksWithoutOne) {
  openReviews();
  EXPECT_EQ(lastField("qzv.product.eval.search", "rid"), "(none)");
  EXPECT_EQ(lastField("qzv.product.eval.search", "total"), "1");
  EXPECT_EQ(lastField("qzv.product.eval.search", "pid"), "30001");
  // The first pair is spelled out so that the braces after it convert to the same type. "#allTab"
  // comes last on purpose: by then rid 3 has been sent, so "(none)" shows that the field is
  // dropped again.
  for (auto [tab, rid] : {std::pair{"#saleTab", "1"}, {"#priceTab", "2"}, {"#newTab", "3"}, {"#allTab", "(none)"}}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(screen.tap(tab));
    settle();
    EXPECT_EQ(lastField("qzv.product.eval.search", "rid"), rid);
    EXPECT_EQ(lastField("qzv.product.eval.search", "page_no"), "1");
  }
}

TEST_F(MarketEvalBoardTest, OnlyTheLatestRequestsReplyShows) {
  MarketEvalBoard_iPhone& board = openReviews();
  // A refresh of the first tab (no mask) is slow; the second tab is chosen meanwhile.
  server.answer("qzv.product.eval.search", FakeReply::none());
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  // Just long enough for the refresh to go out. Its reply is still open when the next answer is
  // set, so the two new rows can only belong to the tab's request.
  screen.advance(0.05);
  ASSERT_FALSE(screen.isLoadingTipShown());
  answerReviews(totals(4), reviews(2, "阿珍"), 1, 0);
  ASSERT_TRUE(screen.tap("#saleTab"));
  settle();
  ASSERT_EQ(board.productEvalArray().size(), 2u);
  EXPECT_EQ(textAt(board.productEvalArray()[0], "user_nick"), "阿珍");
  // The slow one times out later: it changes nothing and shows no tip.
  screen.advance(31);
  EXPECT_EQ(board.productEvalArray().size(), 2u);
  EXPECT_EQ(tip(), "");
}

TEST_F(MarketEvalBoardTest, TheLabelsTakeTheTotalsPresentAndTheMarkFollowsTheTabAfterAReturn) {
  openReviews();
  EXPECT_EQ(screen.text("#one"), "全部（10）");
  EXPECT_EQ(screen.text("#four"), "差评（7）");
  // Only the first two totals arrive this time. "#four" therefore keeps the 7 from the opening
  // reply instead of going blank.
  answerReviews(totals(2), reviews(1), 1, 0);
  ASSERT_TRUE(screen.tap("#priceTab"));
  settle();
  EXPECT_EQ(screen.text("#two"), "好评（9）");
  EXPECT_EQ(screen.text("#four"), "差评（7）");
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, true, false}));
  // A reviewer's page and back: the same tab is asked and marked.
  screen.stack().push(Board::make<PageBelow>(app()), true);
  settle();
  screen.stack().pop(true);
  settle();
  EXPECT_EQ(lastField("qzv.product.eval.search", "rid"), "2");
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(MarketEvalBoardTest, LaterPagesAppendAndTheLastStopsLoadingMore) {
  // Must be set before the board opens, since opening asks for page 1. The has_next of 1 is what
  // lets the scroll further down ask for page 2.
  answerReviews(totals(4), reviews(20), 1, 1);
  MarketEvalBoard_iPhone& board = openReviews();
  EXPECT_EQ(board.productEvalArray().size(), 20u);
  answerReviews(totals(4), reviews(5), 2, 0);
  ASSERT_TRUE(screen.scrollList("#list", 3000));
  settle();
  EXPECT_EQ(lastField("qzv.product.eval.search", "page_no"), "2");
  // 20 rows from page 1 and 5 from page 2: the second page is added, not put in place of the
  // first.
  EXPECT_EQ(board.productEvalArray().size(), 25u);
  EXPECT_FALSE(board.list()->isFooterShown());
}

TEST_F(MarketEvalBoardTest, ARefusalShowsItsTextAndAFailureTheNetworkTip) {
  server.answerJson("qzv.product.eval.search", envelope("Failure", {}, "商品不存在"));
  openReviews();
  EXPECT_EQ(tip(), "商品不存在");
  screen.advance(2);
  // An empty body has no envelope and so no text to show, which is why the tip is the board's own
  // network message.
  server.answer("qzv.product.eval.search", FakeReply::withStatus(500, ""));
  ASSERT_TRUE(screen.tap("#saleTab"));
  settle();
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(MarketEvalBoardTest, ATappedReviewOpensTheReviewersPage) {
  MarketEvalBoard_iPhone& board = openReviews();
  // Cells and their positions are read next, so the layout has to be up to date first.
  screen.window().layoutIfNeeded();
  TemplateCell* first = board.list()->cellAt(0);
  View* detail = first ? first->query("#detail").view() : nullptr;
  ASSERT_NE(detail, nullptr);
  // The point lies inside the detail view and is converted because the tap takes window
  // coordinates.
  screen.tapAt(detail->convertToWindow({20, 20}));
  // The id is that of row 0, and the text comes from the recording opener set up in MarketScreens.
  EXPECT_EQ(opened, std::vector<std::string>{"member 10010"});
}

}  // namespace
}  // namespace qzv::test
