// The category picker: what a tap stores and where it goes in each mode,
// and what backing out leaves for the filter and for the editor.
#include "market/MarketBoard_iPhone.h"
#include "market/MarketSelectBoard_iPhone.h"
#include "market/WearsAddBoard_iPhone.h"
#include "market/WearsCatagoryBoard_iPhone.h"
#include "platform/ui/list/ListView.h"
#include "tests/market/WearsScreens.h"

namespace qzv::test {
namespace {

// Drives the category picker through the boards that open it: the market's publish button, the
// filter's category line and the editor's. The tests read what a tap or a step back leaves in the
// settings keys catagoryId and catagoryName, and which board ends up on top. tapCategory needs the
// picker on top with its rows laid out, so settle() has to run after the step that opens it.
class WearsCatagoryBoardTest : public WearsScreens {
 protected:
  void tapCategory(std::size_t index) {
    auto* list = dynamic_cast<ListView*>(screen.find("#info"));
    // ASSERT_TRUE returns from this helper only; the calling test carries on, already marked as
    // failed.
    ASSERT_TRUE(list && list->cellAt(index));
    screen.tapAt(list->cellAt(index)->frameInWindow().center());
    settle();
  }
};

TEST_F(WearsCatagoryBoardTest, ThePublishButtonsPickerOpensANewEditorForEachTap) {
  screen.open(Board::make<MarketBoard_iPhone>(app()));
  settle();
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  auto* picker = top<WearsCatagoryBoard_iPhone>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(lastField("qzv.product.catagory.get", "pcid"), "0");
  EXPECT_EQ(picker->itemArray().size(), 2u);
  // Row 1 goes first, so the pass for row 0 must overwrite the name the first pass stored.
  for (std::size_t index : {1u, 0u}) {
    SCOPED_TRACE(index);
    tapCategory(index);
    auto* editor = top<WearsAddBoard_iPhone>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isEditing());
    EXPECT_EQ(settings().text("catagoryName"), index == 1 ? "数码家电" : "服饰鞋包");
    EXPECT_EQ(screen.text("#nick"), settings().text("catagoryName"));
    ASSERT_TRUE(screen.tapBarButton(BarSide::left));
    settle();
    // Compares pointers: the editor was pushed above this same picker, not put in its place. Each
    // pass therefore ends at depth 2, the market and the picker.
    EXPECT_EQ(screen.top(), picker);
  }
  EXPECT_EQ(screen.stack().depth(), 2u);
}

TEST_F(WearsCatagoryBoardTest, AfterAPublishFromTheMarketTheEditorReturnsToTheMarket) {
  screen.open(Board::make<MarketBoard_iPhone>(app()));
  settle();
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  tapCategory(1);
  pickForTile(0, picture(20, 20, 3));
  fillFields("相机", "九成新", "1", "1200");
  commit();
  // Row index 1 is the second category, whose id is 2. The publish then drops the editor and the
  // picker together, from depth 3 to 1.
  EXPECT_EQ(lastField("qzv.product.item.add", "pcid"), "2");
  EXPECT_EQ(screen.stack().depth(), 1u);
}

TEST_F(WearsCatagoryBoardTest, BackingOutClearsTheFiltersCategoryButKeepsTheEditors) {
  settings().set("catagoryId", Json(3));
  settings().set("catagoryName", Json("美妆"));
  push(Board::make<MarketSelectBoard_iPhone>(app()));
  ASSERT_TRUE(screen.tap("#catagoryLine"));
  settle();
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  EXPECT_FALSE(settings().has("catagoryId"));
  EXPECT_EQ(screen.text("#catagoryName"), "");

  // Backing out above removed the id, so both keys are set again before the editor opens.
  settings().set("catagoryId", Json(3));
  settings().set("catagoryName", Json("美妆"));
  auto editor = openPublish();
  showEnd(false);
  ASSERT_TRUE(screen.tap("#catagoryLine"));
  settle();
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  EXPECT_EQ(textAt(editor->category(), "cata_name"), "美妆");
  EXPECT_EQ(settings().value("catagoryId"), Json(3));
  EXPECT_EQ(screen.text("#nick"), "美妆");
}

TEST_F(WearsCatagoryBoardTest, ATapInSelectedModeStoresTheCategoryAndGoesBack) {
  push(Board::make<MarketSelectBoard_iPhone>(app()));
  ASSERT_TRUE(screen.tap("#catagoryLine"));
  settle();
  tapCategory(1);
  EXPECT_NE(top<MarketSelectBoard_iPhone>(), nullptr);
  EXPECT_EQ(settings().value("catagoryId"), Json(2));
  EXPECT_EQ(screen.text("#catagoryName"), "数码家电");
}

TEST_F(WearsCatagoryBoardTest, ARefusedOrFailedListLeavesTheRowsAsTheyWere) {
  auto picker = push(Board::make<WearsCatagoryBoard_iPhone>(app()));
  ASSERT_EQ(picker->itemArray().size(), 2u);
  // Popping a board off the picker makes it ask for the list again. A refusal keeps the two rows
  // and shows no tip, while the status 500 below keeps them and shows the network tip.
  server.answerJson("qzv.product.catagory.get", envelope("Failure", {}, "稍后再试"));
  screen.stack().push(Board::make<WearsAddBoard_iPhone>(app()), false);
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(picker->itemArray().size(), 2u);
  EXPECT_FALSE(screen.isMessageTipShown());
  server.answer("qzv.product.catagory.get", FakeReply::withStatus(500, ""));
  screen.stack().push(Board::make<WearsAddBoard_iPhone>(app()), false);
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(picker->itemArray().size(), 2u);
  EXPECT_EQ(tip(), "网络错误！");
}

}  // namespace
}  // namespace qzv::test
