// The product page's option rows on their own: the mark follows the choice
// kept in "selectextraid", a second tap clears it, and the surcharge shows
// with the yen sign.
#include "market/MarketExtrasCell_iPhone.h"
#include "market/MarketExtrasDetailCell_iPhone.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/ImageView.h"
#include "tests/market/ProductScreens.h"

namespace qzv::test {
namespace {

class ProductRowsTest : public ProductScreens {
 protected:
  // The row is built without a board or a window. It needs its frame before the layout, since the
  // inner list makes its option cells from the space it has, and the height follows from the
  // number of options.
  std::shared_ptr<MarketExtrasCell_iPhone> optionsRow(const Json& options) {
    auto row = TemplateCell::make<MarketExtrasCell_iPhone>(app());
    row->setFrame({0, 0, 320, MarketExtrasCell_iPhone::heightFor(options.size())});
    row->setData(options);
    row->layoutIfNeeded();
    screen.advance(0.1);
    return row;
  }
  // The mark each option row shows, "2" for chosen and "3" for not.
  static std::string marks(MarketExtrasCell_iPhone& row) {
    // One character is added per option, in list order: "323" means that the middle one of three
    // is chosen. A "?" marks an option whose cell or mark is missing, so a row that was not laid
    // out cannot pass for an unchosen one.
    std::string shown;
    ListView* list = row.extrasList();
    for (std::size_t i = 0; list && i < list->total(); ++i) {
      TemplateCell* option = list->cellAt(i);
      auto* mark = option ? option->query("#select").as<ImageView>() : nullptr;
      shown += !mark ? "?" : mark->image().value == "list_icon_2.png" ? "2" : "3";
    }
    return shown;
  }
  // The signal is raised on the button itself instead of tapping the screen, because the row was
  // never placed in the window.
  void tapOption(MarketExtrasCell_iPhone& row, std::size_t index) {
    TemplateCell* option = row.extrasList()->cellAt(index);
    ASSERT_NE(option, nullptr);
    option->query("#selectButton").view()->raise("select");
    screen.advance(0.1);
  }
};

TEST_F(ProductRowsTest, TheChoiceMovesWithTapsAndASecondTapClearsIt) {
  // The three options carry the ids "71", "72" and "73", which are the values expected in the
  // settings below.
  const Json options = product("1", "2", 1, 3)["product_extras"];
  auto row = optionsRow(options);
  ASSERT_EQ(row->extrasList()->total(), 3u);
  EXPECT_EQ(marks(*row), "333");
  tapOption(*row, 0);
  EXPECT_EQ(settings().value("selectextraid"), Json("71"));
  EXPECT_EQ(marks(*row), "233");
  tapOption(*row, 1);
  EXPECT_EQ(settings().value("selectextraid"), Json("72"));
  EXPECT_EQ(marks(*row), "323");
  // Tapping the chosen option again removes the key altogether rather than storing an empty
  // choice.
  tapOption(*row, 1);
  EXPECT_FALSE(settings().has("selectextraid"));
  EXPECT_EQ(marks(*row), "333");
}

TEST_F(ProductRowsTest, TheChoiceIsComparedAsANumber) {
  // The stored choice is the number 72 while the option's id is the text "72"; they must still
  // match, which gives "32" for the second of two options.
  settings().set("selectextraid", Json(72));
  auto row = optionsRow(product("1", "2", 1, 2)["product_extras"]);
  EXPECT_EQ(marks(*row), "32");
  // An option without an id is never shown as chosen, even with no choice.
  settings().remove("selectextraid");
  auto bare = optionsRow(Json::array({{{"extra_name", "无编号"}, {"extra_price", "1"}}}));
  EXPECT_EQ(marks(*bare), "3");
}

TEST_F(ProductRowsTest, AnOptionShowsItsNameAndSurcharge) {
  auto row = optionsRow(Json::array({{{"extra_id", 7}, {"extra_name", "礼盒包装"}, {"extra_price", "5.00"}}}));
  TemplateCell* option = row->extrasList()->cellAt(0);
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->query("#name").text(), "礼盒包装");
  EXPECT_EQ(option->query("#price").text(), "+\u00a55.00");
  EXPECT_EQ(option->frame().height, 30);
}

TEST_F(ProductRowsTest, AnEmptyListLeavesTheRowAsItWas) {
  auto row = optionsRow(product("1", "2", 1, 2)["product_extras"]);
  // An empty array is ignored by a row that already has options, so the two earlier ones stay
  // listed.
  row->setData(Json::array());
  screen.advance(0.1);
  EXPECT_EQ(row->extrasList()->total(), 2u);
  EXPECT_EQ(MarketExtrasCell_iPhone::heightFor(0), 0);
  // Three options at the 30 checked above take 90 of these 130, and the remaining 40 belong to the
  // row around them.
  EXPECT_EQ(MarketExtrasCell_iPhone::heightFor(3), 130);
}

}  // namespace
}  // namespace qzv::test
