// The market's rows on their own: the category tabs' widths and marks, the
// half a tap lands on, the reviews row's coloured title and the stars.
#include "market/MarketCell_iPhone.h"
#include "market/MarketEvalCell_iPhone.h"
#include "market/MarketEvalsCell.h"
#include "market/MarketListDetailCell_iPhone.h"
#include "market/MarketTitleCell_iPhone.h"
#include "market/MarketUserCell_iPhone.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "tests/market/MarketScreens.h"

namespace qzv::test {
namespace {

class MarketCellsTest : public MarketScreens {
 protected:
  // Builds a cell on its own, outside a list. The size is set first, so that the data is laid out
  // at the width under test; the clock then moves on a little for the inner lists.
  template <class C>
  std::shared_ptr<C> cell(Json data, Size size) {
    auto made = TemplateCell::make<C>(app());
    made->setFrame({0, 0, size.width, size.height});
    made->setData(std::move(data));
    made->layoutIfNeeded();
    // Inner lists reload once they have their size.
    screen.advance(0.1);
    return made;
  }
  // The ids run from "1" to the count and are strings, as in the server's replies.
  static Json categories(int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) list.push_back({{"cata_id", std::to_string(i)}, {"cata_name", "分类"}});
    return list;
  }
};

TEST_F(MarketCellsTest, TabsShareTheBarUpToThreeAndShowThreeAndAHalfFromFour) {
  // Up to three tabs the width is shared: 320 / 3 is about 106.67. From four on it is 320 / 3.5,
  // about 91.43, and stays there for five, so a half-visible tab hints that the bar scrolls.
  for (auto [count, width] : {std::pair{3, 320.0 / 3}, {4, 320 / 3.5}, {5, 320 / 3.5}}) {
    SCOPED_TRACE(count);
    auto bar = cell<MarketTitleCell_iPhone>(categories(count), {320, 44});
    ListView* tabs = bar->tabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->total(), static_cast<std::size_t>(count));
    EXPECT_NEAR(tabs->item(0).size.width, width, 0.01);
    EXPECT_EQ(tabs->item(0).size.height, 44);
  }
}

TEST_F(MarketCellsTest, TheSelectedTabIsMarkedByItsIdAsANumber) {
  // The setting holds the number 2 while the tab's id is the string "2". A comparison by type
  // would mark no tab at all.
  settings().set("marketTitlePcid", Json(2));
  auto bar = cell<MarketTitleCell_iPhone>(categories(3), {320, 44});
  std::vector<bool> marked;
  bar->tabs()->layoutIfNeeded();
  for (std::size_t i = 0; i < 3; ++i) {
    TemplateCell* tab = bar->tabs()->cellAt(i);
    ASSERT_NE(tab, nullptr);
    marked.push_back(!tab->query("#imgActive").isHidden());
  }
  EXPECT_EQ(marked, (std::vector<bool>{false, true, false}));
}

TEST_F(MarketCellsTest, ATapRecordsTheHalfItLandedOnExactlyHalfIsLeft) {
  auto pair = cell<MarketCell_iPhone>({{"0", products(1)[0]}, {"1", products(1, 2)[0]}, {"type", "nomal"}}, {320, 223});
  // A tap goes through the window, so the cell must be part of it for the converted point to reach
  // the cell.
  screen.window().rootView().addSubview(pair);
  // The middle of 320 is 160, which still counts as left; 160.5 is the nearest step tried on the
  // right.
  for (auto [x, half] : {std::pair{160.0, "left"}, {160.5, "right"}, {20.0, "left"}, {300.0, "right"}}) {
    SCOPED_TRACE(x);
    screen.tapAt(pair->convertToWindow({x, 100}));
    EXPECT_EQ(settings().text("marketLocation"), half);
  }
}

TEST_F(MarketCellsTest, TheReviewsTitleDrawsItsBracketedCountGrey) {
  // The grey part starts after the four characters of the title and includes both brackets.
  // "（0人评论）" has 6 characters and a two-digit count makes it 7. Lengths are in characters, not in
  // UTF-8 bytes, where each Chinese character takes three.
  for (auto [count, text, length] : {std::tuple{"0", "交易点评（0人评论）", 6u}, {"12", "交易点评（12人评论）", 7u}}) {
    SCOPED_TRACE(count);
    auto row = cell<MarketEvalsCell>({{"product_eval", count}, {"product_good", 0.985}, {"product_evals", Json::array()}},
                                    {320, 50});
    auto* title = row->query("#lefttitle").as<Label>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), text);
    ASSERT_EQ(title->spans().size(), 1u);
    EXPECT_EQ(title->spans()[0].start, 4u);
    EXPECT_EQ(title->spans()[0].length, length);
    EXPECT_EQ(title->spans()[0].color, Color::rgb(153, 153, 153));
    // The rate is a fraction here: 0.985 is multiplied by 100 and shown with two decimals.
    EXPECT_EQ(row->query("#righttitle").text(), "98.50%好评率");
  }
}

TEST_F(MarketCellsTest, TheGoodReviewRateIsAFractionInBothRows) {
  // The rate comes as a string and is shown here without decimals, unlike in the reviews row. A
  // review count that is not a number, such as "x", reads as 0.
  auto row = cell<MarketListDetailCell_iPhone>({{"product_good", "0.98"}, {"product_eval", "x"}, {"product_price", "5.00"}},
                                              {320, 90});
  EXPECT_EQ(row->query("#tips").text(), "98%好评（0人）");
  EXPECT_EQ(row->query("#price").text(), "￥5.00");
}

TEST_F(MarketCellsTest, StarsLightTheScoreAndNoneOutsideOneToFive) {
  // A score of 6 lights no star instead of being cut down to 5.
  for (auto [score, lit] : {std::pair{0, 0}, {3, 3}, {5, 5}, {6, 0}}) {
    SCOPED_TRACE(score);
    auto line = cell<MarketEvalCell_iPhone>({{"user_nick", "小鹿"}, {"eval_score", std::to_string(score)}}, {320, 70});
    int shown = 0;
    for (int star = 1; star <= 5; ++star) {
      auto* image = line->query("#img" + std::to_string(star)).as<ImageView>();
      ASSERT_NE(image, nullptr);
      // Adds 1 for each star that shows the lit picture, so the sum says how many are lit.
      shown += image->image().value == "xing.png";
    }
    EXPECT_EQ(shown, lit);
  }
}

TEST_F(MarketCellsTest, RowsWithoutPicturesOrPhotosShowThePlaceholder) {
  // The pair has no "1" at all, so this covers two things: the placeholder for a product without
  // pictures, and the hidden right half.
  auto pair = cell<MarketCell_iPhone>({{"0", {{"product_name", "无图商品"}, {"product_imgs", Json::array()}}}}, {320, 223});
  auto* picture = pair->query("#productImg").as<ImageView>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->image().value, "defaultImg.png");
  EXPECT_TRUE(pair->query("#productImg1").isHidden());
  auto seller = cell<MarketUserCell_iPhone>({{"user_nick", "浩然"}, {"user_imgs", Json::array()}}, {320, 80});
  auto* avatar = seller->query("#userImg").as<ImageView>();
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->image().value, "defaultImg.png");
  EXPECT_EQ(seller->query("#nick").text(), "浩然");
}

}  // namespace
}  // namespace qzv::test
