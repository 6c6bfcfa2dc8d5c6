// The market filter: which prices it accepts, what it keeps, what a refused
// price leaves, and the sort choices.
#include "market/MarketSelectBoard_iPhone.h"
#include "market/WearsModel.h"
#include "tests/market/ProductScreens.h"

namespace qzv::test {
namespace {

class MarketSelectBoardTest : public ProductScreens {
 protected:
  // Makes a new board on each call, so whatever it shows from before must have come from the
  // settings.
  MarketSelectBoard_iPhone& open() {
    auto board = Board::make<MarketSelectBoard_iPhone>(app());
    screen.stack().push(board, false);
    settle();
    return *board;
  }
  void confirm() {
    ASSERT_TRUE(screen.tapBarButton(BarSide::right));
    settle();
  }
  void typeInto(const char* field, const std::string& text) { ASSERT_TRUE(screen.type(field, text)); }
  // Gives a null value when no filter is stored, so a comparison fails plainly instead of reading
  // an empty optional.
  Json stored() { return settings().archive("marketFilterData").value_or(Json()); }
};

TEST_F(MarketSelectBoardTest, PricesOfOneToTenDigitsAndUpToTwoDecimalsAreAccepted) {
  // The refusals sit at the edges of the rule: a point needs a digit on both sides, a third
  // decimal or an eleventh digit is too many, and signs, commas and full-width digits are not
  // accepted.
  for (auto [price, accepted] : {std::pair{"12", true}, {"12.5", true}, {"12.50", true}, {"0", true},
                                 {"1234567890", true}, {"12.", false}, {".5", false}, {"12.345", false},
                                 {"12345678901", false}, {"-3", false}, {"1,5", false}, {"１２", false}}) {
    SCOPED_TRACE(price);
    EXPECT_EQ(MarketSelectBoard_iPhone::isAcceptedPrice(price), accepted);
  }
}

TEST_F(MarketSelectBoardTest, ConfirmKeepsTheTrimmedFilterAndGoesBack) {
  // Stored as a number, and expected back as a number in both pcid and marketTitlePcid.
  settings().set("catagoryId", Json(3));
  // Starts as loaded so that the false checked below can only come from confirming.
  app().shared<WearsModel>().setLoaded(true);
  open();
  typeInto("#name", "  连衣裙 ");
  typeInto("#minprice", " 12.5 ");
  typeInto("#maxprice", "200");
  ASSERT_TRUE(screen.tap("#fourChoice"));
  confirm();
  // The spaces around the name and the minimum are gone, the fourth choice has become price with
  // way "0", and the page fields are strings.
  EXPECT_EQ(stored(), (Json{{"pcid", 3}, {"name", "连衣裙"}, {"min_price", "12.5"}, {"max_price", "200"},
                            {"order", "price"}, {"order_way", "0"}, {"page_no", "1"}, {"page_size", "20"}}));
  EXPECT_EQ(settings().text("selectMarketName"), "连衣裙");
  EXPECT_EQ(settings().text("selectMinPrice"), "12.5");
  EXPECT_EQ(settings().value("marketTitlePcid"), Json(3));
  EXPECT_FALSE(app().shared<WearsModel>().loaded());
  EXPECT_EQ(screen.stack().depth(), 1u);
}

TEST_F(MarketSelectBoardTest, AnEmptyFilterStoresThePageAloneWithOrWithoutACategory) {
  // The round without a category has to come first, because the category set in the second stays
  // in the settings.
  for (bool category : {false, true}) {
    SCOPED_TRACE(category);
    settings().set("selectMinPrice", Json("5"));
    if (category) settings().set("catagoryId", Json("2"));
    auto& board = open();
    // The kept minimum shows; the person clears it.
    EXPECT_EQ(board.query("#minprice").text(), "5");
    board.query("#minprice").text("");
    confirm();
    Json expected = category ? Json{{"pcid", "2"}, {"page_no", "1"}, {"page_size", "20"}}
                             : Json{{"page_no", "1"}, {"page_size", "20"}};
    // Blank fields are left out of the filter, not stored as empty strings.
    EXPECT_EQ(stored(), expected);
    // The key itself goes, so the next opening does not bring the cleared 5 back.
    EXPECT_FALSE(settings().has("selectMinPrice"));
    EXPECT_EQ(screen.stack().depth(), 1u);
  }
}

TEST_F(MarketSelectBoardTest, ARefusedPriceShowsItsTipAndKeepsNothing) {
  struct Case {
    const char* min;
    const char* max;
    const char* tip;
  };
  // In the third case both prices are wrong and the maximum's tip is the one that shows.
  for (const Case& c : {Case{"12.", "", "请输入正确的最低价格"}, Case{"", "-3", "请输入正确的最高价格"},
                        Case{".5", "12.345", "请输入正确的最高价格"}}) {
    SCOPED_TRACE(std::string(c.min) + "|" + c.max);
    // Set afresh in each round, with values unlike those typed, so that any write by a refused
    // confirm would be noticed.
    settings().setArchive("marketFilterData", Json{{"page_no", "1"}, {"name", "earlier"}});
    settings().set("selectMinPrice", Json("8"));
    app().shared<WearsModel>().setLoaded(true);
    auto& board = open();
    board.query("#name").text("包");
    board.query("#minprice").text(c.min);
    board.query("#maxprice").text(c.max);
    confirm();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_EQ(stored(), (Json{{"page_no", "1"}, {"name", "earlier"}}));
    EXPECT_EQ(settings().text("selectMinPrice"), "8");
    // The name 包 was fine in itself, yet it is not kept either: one bad price holds back the whole
    // filter.
    EXPECT_FALSE(settings().has("selectMarketName"));
    EXPECT_TRUE(app().shared<WearsModel>().loaded());
    EXPECT_EQ(screen.top(), &board);
    // A refused confirm leaves the board open, so it is taken off here before the next round opens
    // another.
    screen.stack().popToFirst(false);
    settle();
  }
}

// Each price is checked by itself and the two are not compared, so 300 to 100 is stored as typed
// and the board closes.
TEST_F(MarketSelectBoardTest, AMinimumAboveTheMaximumIsKept) {
  auto& board = open();
  board.query("#minprice").text("300");
  board.query("#maxprice").text("100");
  confirm();
  EXPECT_EQ(textAt(stored(), "min_price"), "300");
  EXPECT_EQ(textAt(stored(), "max_price"), "100");
  EXPECT_EQ(screen.stack().depth(), 1u);
}

TEST_F(MarketSelectBoardTest, EachSortChoiceIsKeptAtOnceAndStoredAsItsOrder) {
  struct Case {
    const char* button;
    const char* type;
    const char* order;
    const char* way;
  };
  // The first choice has no order or way. The null pointers stand for that, and the checks below
  // turn them into the empty text read for a field that is not there.
  for (const Case& c : {Case{"#oneChoice", "one", nullptr, nullptr}, Case{"#twoChoice", "two", "sale", "0"},
                        Case{"#threeChoice", "three", "sale", "1"}, Case{"#fourChoice", "four", "price", "0"},
                        Case{"#fiveChoice", "five", "price", "1"}}) {
    SCOPED_TRACE(c.type);
    open();
    ASSERT_TRUE(screen.tap(c.button));
    // Read before any confirm: the tap alone writes the choice.
    EXPECT_EQ(settings().text("selectType"), c.type);
    // For type "two" only "#two" may be visible. Comparing visibility with the name match also
    // catches a mark left over from the previous round.
    for (const char* mark : {"#one", "#two", "#three", "#four", "#five"})
      EXPECT_EQ(screen.isVisible(mark), std::string("#") + c.type == mark) << mark;
    // Back without confirming keeps the choice; the board shows it again.
    ASSERT_TRUE(screen.tapBarButton(BarSide::left));
    settle();
    // A second board, so the mark it shows was read from the settings.
    open();
    EXPECT_TRUE(screen.isVisible(std::string("#") + c.type));
    confirm();
    const Json filter = stored();
    EXPECT_EQ(textAt(filter, "order"), c.order ? c.order : "");
    EXPECT_EQ(textAt(filter, "order_way"), c.way ? c.way : "");
  }
}

// Values are put in the settings before the board opens. The minimum and the sort are left unset
// to show what takes their place: an empty field and the first choice.
TEST_F(MarketSelectBoardTest, EveryAppearanceShowsTheKeptFilter) {
  settings().set("catagoryName", Json("数码家电"));
  settings().set("selectMarketName", Json("耳机"));
  settings().set("selectMaxPrice", Json("300"));
  auto& board = open();
  EXPECT_EQ(screen.text("#catagoryName"), "数码家电");
  EXPECT_EQ(board.query("#name").text(), "耳机");
  EXPECT_EQ(board.query("#maxprice").text(), "300");
  EXPECT_EQ(board.query("#minprice").text(), "");
  EXPECT_EQ(board.selectType(), "one");
  EXPECT_TRUE(screen.isVisible("#one"));
}

}  // namespace
}  // namespace qzv::test
