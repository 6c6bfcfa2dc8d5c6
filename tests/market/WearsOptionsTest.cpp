// The add-on options: the options board over the editor's list, the option
// entry's checks, and what the editor sends after a commit or a back.
#include "market/WearsAddBoard_iPhone.h"
#include "market/WearsAddExtrasBoard_iPhone.h"
#include "market/WearsExtrasBoard_iPhone.h"
#include "platform/ui/list/ListView.h"
#include "tests/market/WearsScreens.h"

namespace qzv::test {
namespace {

// The helpers assert inside void functions, where a failed ASSERT leaves only the helper and the
// test goes on. Options and editor boards share one navigation stack, so each step works on
// whichever board is on top at that moment.
class WearsOptionsTest : public WearsScreens {
 protected:
  WearsExtrasBoard_iPhone* openOptions() {
    showEnd(false);
    EXPECT_TRUE(screen.tap("#addExtras"));
    settle();
    return top<WearsExtrasBoard_iPhone>();
  }
  // A refused entry stays on top after this returns, so the caller has to go back before adding
  // the next one. An accepted entry closes itself and the options board is on top again.
  void addOption(const std::string& name, const std::string& price) {
    ASSERT_TRUE(screen.tapBarButton(BarSide::right));
    settle();
    ASSERT_NE(top<WearsAddExtrasBoard_iPhone>(), nullptr);
    ASSERT_TRUE(screen.type("#extrasname", name));
    ASSERT_TRUE(screen.type("#extrasprice", price));
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
  }
  void commitOptions() {
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
  }
  void back() {
    ASSERT_TRUE(screen.tapBarButton(BarSide::left));
    settle();
  }
  // The option names the editor shows.
  std::vector<std::string> shownNames(const WearsAddBoard_iPhone& editor) {
    std::vector<std::string> names;
    for (const Json& option : editor.options()) names.push_back(textAt(option, "name"));
    return names;
  }
  // Taps 34 points in from the row's right edge at half its height, where the delete control
  // answers. In a row 320 wide starting at 0 that is x = 286. The row needs a cell, so it has to
  // be within the part of the list that is shown.
  void deleteRow(std::size_t index) {
    auto* list = dynamic_cast<ListView*>(screen.find("#extraslist"));
    ASSERT_TRUE(list && list->cellAt(index));
    const Rect row = list->cellAt(index)->frameInWindow();
    screen.tapAt({row.x + row.width - 34, row.y + row.height / 2});
    settle();
  }
  using Names = std::vector<std::string>;
};

TEST_F(WearsOptionsTest, StoredOptionsCommittedUnchangedAndOneAddedMakeThreeInTheEdit) {
  auto editor = openEdit(ownProduct(), serverPhotos(1));
  auto* options = openOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->extrasItemArray().size(), 2u);
  commitOptions();
  // The commit hands the options over in the settings under "extraArray", with name and price
  // only: the stored "extra_id" is dropped and the price text stays as it was, "10.00" and not
  // "10".
  EXPECT_EQ(settings().archive("extraArray"),
            (Json::array({{{"name", "礼盒"}, {"price", "10.00"}}, {{"name", "加急"}, {"price", "5"}}})));
  EXPECT_EQ(shownNames(*editor), (Names{"礼盒", "加急"}));

  openOptions();
  addOption("  延保一年 ", " 12.50 ");
  // `options` belongs to the first visit, so the second visit's board is read from the top of the
  // stack. The spaces around the typed name and price are gone by the time the option is sent.
  EXPECT_EQ(top<WearsExtrasBoard_iPhone>()->extrasItemArray().size(), 3u);
  commitOptions();
  EXPECT_EQ(shownNames(*editor), (Names{"礼盒", "加急", "延保一年"}));
  commit();
  const Json sent = sentJson("qzv.product.item.edit", "extras");
  ASSERT_EQ(sent["extras"].size(), 3u);
  EXPECT_EQ(sent["extras"][2], (Json{{"name", "延保一年"}, {"price", "12.50"}}));
}

TEST_F(WearsOptionsTest, DeletingARowRemovesEveryRowOfTheSameNameAndPrice) {
  auto editor = openPublish();
  openOptions();
  addOption("礼盒", "10");
  addOption("加急", "5");
  addOption("礼盒", "10");
  addOption("礼盒", "12");
  // Row 0 is 礼盒 at 10, so the third entry goes with it. 礼盒 at 12 stays because the price differs,
  // and the remaining rows keep their order.
  deleteRow(0);
  EXPECT_EQ(top<WearsExtrasBoard_iPhone>()->extrasItemArray(),
            (Json::array({{{"name", "加急"}, {"price", "5"}}, {{"name", "礼盒"}, {"price", "12"}}})));
  EXPECT_EQ(dynamic_cast<ListView*>(screen.find("#extraslist"))->total(), 2u);
  commitOptions();
  EXPECT_EQ(shownNames(*editor), (Names{"加急", "礼盒"}));
}

TEST_F(WearsOptionsTest, BackDiscardsThisVisitAndAnEarlierCommit) {
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing);
    auto editor = editing ? openEdit(ownProduct(), serverPhotos(1)) : openPublish();
    // What the editor was opened with is the state each back must return to: nothing when
    // publishing, the product's two options when editing.
    const Names stored = editing ? Names{"礼盒", "加急"} : Names{};
    openOptions();
    addOption("赠品", "0");
    back();
    EXPECT_EQ(shownNames(*editor), stored);

    openOptions();
    addOption("赠品", "0");
    commitOptions();
    Names committed = stored;
    committed.push_back("赠品");
    EXPECT_EQ(shownNames(*editor), committed);
    openOptions();
    addOption("包装", "3");
    back();
    // The second back drops the earlier commit as well as this visit: in the publishing round the
    // names go from none to 赠品 and back to none. The stored "extraArray" goes too.
    EXPECT_EQ(shownNames(*editor), stored);
    EXPECT_FALSE(settings().has("extraArray"));
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(WearsOptionsTest, AnEmptyCommittedListIsSentAsAnEmptyList) {
  openEdit(ownProduct(), serverPhotos(1));
  openOptions();
  deleteRow(0);
  // Index 0 again, since the second option moved up when the first was deleted.
  deleteRow(0);
  commitOptions();
  commit();
  // The field is still sent with an empty array; leaving it out would make sentJson answer
  // "(none)".
  EXPECT_EQ(sentJson("qzv.product.item.edit", "extras"), (Json{{"extras", Json::array()}}));
}

TEST_F(WearsOptionsTest, TheEntryRefusesWhatIsNoOptionAndItsBackAddsNothing) {
  openPublish();
  auto* options = openOptions();
  struct Case {
    const char* name;
    const char* price;
    const char* tip;
  };
  // Blanks count as empty, and a price needs digits after its point, at most two of them, and no
  // sign: "12." and "12.505" both fail.
  for (const Case& c : {Case{"   ", "12", "描述不能为空！"}, Case{"礼盒", "  ", "价格不能为空！"},
                        Case{"礼盒", "12.", "请输入正确的价格！"}, Case{"礼盒", "12.505", "请输入正确的价格！"},
                        Case{"礼盒", "-3", "请输入正确的价格！"}}) {
    SCOPED_TRACE(std::string(c.name) + "|" + c.price);
    addOption(c.name, c.price);
    EXPECT_EQ(tip(), c.tip);
    EXPECT_NE(top<WearsAddExtrasBoard_iPhone>(), nullptr);
    EXPECT_FALSE(settings().has("name"));
    back();
    // Lets the tip run out, so that the next case can't pass on the tip of this one.
    screen.advance(2);
  }
  addOption("礼盒", "12");
  addOption("加急", "5");
  // An entry opened and left by back after two accepted ones must not add the last option again,
  // so the count stays at 2.
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  back();
  EXPECT_FALSE(settings().has("name"));
  EXPECT_EQ(options->extrasItemArray().size(), 2u);
}

}  // namespace
}  // namespace qzv::test
