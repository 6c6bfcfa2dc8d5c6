// The product editor: what a publish and an edit send, the checks a seller
// meets first, the length limits, where the editor goes after a save, and
// that a picked category and on-sale choice survive the returns.
#include "market/WearsAddBoard_iPhone.h"
#include "market/WearsCatagoryBoard_iPhone.h"
#include "market/WearsExtrasBoard_iPhone.h"
#include "market/WearsModel.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/list/ListView.h"
#include "tests/market/WearsScreens.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {
namespace {

class WearsAddBoardTest : public WearsScreens {
 protected:
  // Publishing with two photos, category 7 and the four fields filled.
  std::shared_ptr<WearsAddBoard_iPhone> readyToPublish(const std::string& redirect = "myGoods") {
    // The category goes into the settings before the editor opens, as though it had been picked
    // earlier; without it the commit would stop at the category check.
    settings().set("catagoryId", Json(7));
    settings().set("catagoryName", Json("服饰鞋包"));
    auto editor = openPublish(redirect);
    // The two pictures differ in size and shade, so their uploaded images differ too and a swapped
    // order can be noticed.
    pickForTile(0, picture(40, 30, 200));
    pickForTile(1, picture(30, 30, 40));
    // The blanks around the name, the plus sign and the single decimal are there on purpose: the
    // publish test expects the name trimmed and both figures sent exactly as typed.
    fillFields("  真丝连衣裙 ", "夏季新款", "+5", "199.5");
    return editor;
  }
};

TEST_F(WearsAddBoardTest, TheRulesBannerOfAPublishCoversNoPhotoTile) {
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing);
    auto editor = editing ? openEdit(ownProduct(), serverPhotos(1)) : openPublish();
    screen.window().layoutIfNeeded();
    auto* list = dynamic_cast<ListView*>(editor->query("#editInfo").view());
    ASSERT_TRUE(list && list->cellAt(0));
    View* banner = screen.find("#tipsBanner");
    EXPECT_EQ(banner != nullptr, !editing) << "a publish shows the banner";
    // The first row holds the photo tiles. With the banner it must start at or below the banner's
    // lower edge; without it the row starts at 64.
    const Points firstRow = list->cellAt(0)->frameInWindow().y;
    if (banner) {
      EXPECT_GE(firstRow, banner->frameInWindow().maxY());
    } else {
      EXPECT_EQ(firstRow, 64);
    }
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(WearsAddBoardTest, APublishSendsThePhotosInOrderTheFieldsAsTypedAndNoOptions) {
  auto editor = readyToPublish();
  ASSERT_EQ(editor->photos().size(), 2u);
  commit();
  ASSERT_EQ(sent("qzv.product.item.add"), 1u);
  EXPECT_EQ(lastField("qzv.product.item.add", "pcid"), "7");
  // The name was typed with blanks on both sides and is sent without them.
  EXPECT_EQ(lastField("qzv.product.item.add", "name"), "真丝连衣裙");
  EXPECT_EQ(lastField("qzv.product.item.add", "number"), "+5");
  EXPECT_EQ(lastField("qzv.product.item.add", "price"), "199.5");
  EXPECT_EQ(lastField("qzv.product.item.add", "onsale"), "1");
  EXPECT_EQ(lastField("qzv.product.item.add", "pid"), "(none)");
  // With no options the field is still sent, as an object holding an empty list.
  EXPECT_EQ(sentJson("qzv.product.item.add", "extras"), (Json{{"extras", Json::array()}}));
  const Json imgs = sentJson("qzv.product.item.add", "imgs");
  ASSERT_EQ(imgs["imgs"].size(), 2u);
  // Comparing position by position proves the order, and the last check makes sure that the two
  // images are not equal, since otherwise a swap would go unseen.
  EXPECT_EQ(imgs["imgs"][0]["img"], editor->photos()[0]["img"]);
  EXPECT_EQ(imgs["imgs"][1]["img"], editor->photos()[1]["img"]);
  EXPECT_NE(imgs["imgs"][0]["img"], imgs["imgs"][1]["img"]);
}

TEST_F(WearsAddBoardTest, AfterAPublishTheEditorGoesBackWhereItWasOpened) {
  for (const std::string redirect : {"myGoods", ""}) {
    SCOPED_TRACE(redirect);
    // This board lies between the first board and the editor, so the stack is three deep before
    // the save. "myGoods" goes back one step and leaves two, while an empty redirect goes back to
    // the first board and leaves one.
    push(Board::make<PendingPageBoard>(app(), "own products"));
    readyToPublish(redirect);
    // The flag is set by hand first, so finding it cleared proves that the save did it.
    app().shared<WearsModel>().setLoaded(true);
    commit();
    EXPECT_FALSE(app().shared<WearsModel>().loaded());
    EXPECT_EQ(screen.stack().depth(), redirect.empty() ? 1u : 2u);
    if (screen.stack().depth() > 1) screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(WearsAddBoardTest, ARefusedOrFailedSaveKeepsTheEditorWithItsInputs) {
  struct Case {
    FakeReply reply;
    const char* tip;
  };
  // A refusal shows the detail text that the server sent. A reply with status 500 has no such
  // text, so the editor's own message appears instead.
  for (const Case& c : {Case{FakeReply::json(envelope("Failure", {}, "标题含有敏感词")), "标题含有敏感词"},
                        Case{FakeReply::withStatus(500, ""), "上传失败！"}}) {
    SCOPED_TRACE(c.tip);
    server.answer("qzv.product.item.add", c.reply);
    auto editor = readyToPublish();
    commit();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(screen.isLoadingTipShown());
    // The same editor must still be on top with both photos, so the seller can try again without
    // picking them anew.
    EXPECT_EQ(screen.top(), editor.get());
    EXPECT_EQ(editor->photos().size(), 2u);
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(WearsAddBoardTest, TheFirstFailingCheckShowsItsTipAndNothingIsSent) {
  // Each step mends just the input that failed before, which brings out the order of the checks:
  // photos, then stock, then category.
  auto editor = openPublish();
  commit();
  EXPECT_EQ(tip(), "商品图片列表不能为空！");
  screen.advance(2);
  pickForTile(0, picture(20, 20, 90));
  // A stock of "07" is refused for its form although it reads as a number, while "3" gets past the
  // check further down.
  fillFields("裙", "新", "07", "1");
  commit();
  EXPECT_EQ(tip(), "数量输入格式不正确！");
  screen.advance(2);
  // The stock field is fixed; no category was ever stored.
  settings().remove("catagoryId");
  // The upper part of the list is brought into view first, because the field can be found only
  // while its row has a cell.
  showEnd(false);
  screen.find("#figureGroup #number")->setText("3");
  commit();
  EXPECT_EQ(tip(), "分类不能为空！");
  // The count covers all three commits, so none of the failed checks let a request through.
  EXPECT_EQ(sent("qzv.product.item.add"), 0u);
}

TEST_F(WearsAddBoardTest, TextsLongerThanTheirLimitAreCutWithATip) {
  openPublish();
  struct Case {
    const char* element;
    std::string typed;
    std::string kept;
    const char* tip;
  };
  const std::string fifty(50, 'a');
  const std::string face = "\xF0\x9F\x98\x80";  // two UTF-16 units
  // The limit counts UTF-16 units. In the stock case 49 digits, a face of two units and one more
  // digit make 52; a cut at exactly 50 would split the face, so the whole face goes and 49 digits
  // stay. The price has exactly 50 characters, which is still allowed and brings no tip.
  const Case cases[] = {
      {"#name", std::string(60, 'x'), std::string(50, 'x'), "文字不能超过50个！"},
      {"#price", fifty, fifty, ""},
      {"#number", std::string(49, '1') + face + "1", std::string(49, '1'), "文字不能超过50个！"},
      {"#detail", std::string(401, 'd'), std::string(400, 'd'), "文字不能超过400个！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    settle();
    // Time passes so that the tip of the previous case is gone; otherwise the price case, which
    // expects none, would see the tip for the name.
    screen.advance(2);
    typeField(c.element, c.typed);
    // The name and the detail lie in one group and the price and the stock in the other, so the
    // lookup needs the right group in front.
    const std::string group = std::string(c.element) == "#name" || std::string(c.element) == "#detail"
                                  ? "#textGroup "
                                  : "#figureGroup ";
    EXPECT_EQ(screen.text(group + c.element), c.kept);
    EXPECT_EQ(screen.isMessageTipShown() ? tip() : "", c.tip);
  }
}

TEST_F(WearsAddBoardTest, AnEditSendsThePidAndNoPhotosWithTheStoredOptions) {
  openEdit(ownProduct(), serverPhotos(2));
  EXPECT_EQ(screen.text("#textGroup #name"), "真丝连衣裙");
  EXPECT_EQ(screen.text("#figureGroup #price"), "199.00");
  EXPECT_EQ(screen.text("#nick"), "服饰鞋包");
  // Typing adds to the text already in the field, so the name sent below is the old one with the
  // addition at its end.
  typeField("#name", "（新）");
  commit();
  ASSERT_EQ(sent("qzv.product.item.edit"), 1u);
  EXPECT_EQ(lastField("qzv.product.item.edit", "pid"), "601");
  // An edit leaves the photos out of the request, even though the editor was opened with two.
  EXPECT_EQ(lastField("qzv.product.item.edit", "imgs"), "(none)");
  EXPECT_EQ(lastField("qzv.product.item.edit", "pcid"), "7");
  EXPECT_EQ(lastField("qzv.product.item.edit", "name"), "真丝连衣裙（新）");
  EXPECT_EQ(lastField("qzv.product.item.edit", "price"), "199.00");
  // The stored options are sent with a name and a price only, in their stored order and with the
  // price texts untouched: "10.00" stays "10.00" and "5" stays "5".
  EXPECT_EQ(sentJson("qzv.product.item.edit", "extras"),
            (Json{{"extras", {{{"name", "礼盒"}, {"price", "10.00"}}, {{"name", "加急"}, {"price", "5"}}}}}));
  EXPECT_EQ(screen.stack().depth(), 1u);
}

TEST_F(WearsAddBoardTest, APickedCategoryAndOnSaleChoiceSurviveEveryReturn) {
  auto editor = openEdit(ownProduct(), serverPhotos(2));
  EXPECT_EQ(editor->isUp(), "1");
  showEnd(true);
  ASSERT_TRUE(screen.tap("#down"));
  EXPECT_EQ(editor->isUp(), "0");

  // A category picked in the picker.
  showEnd(false);
  ASSERT_TRUE(screen.tap("#catagoryLine"));
  settle();
  ASSERT_NE(top<WearsCatagoryBoard_iPhone>(), nullptr);
  auto* categories = dynamic_cast<ListView*>(screen.find("#info"));
  ASSERT_TRUE(categories && categories->cellAt(1));
  screen.tapAt(categories->cellAt(1)->frameInWindow().center());
  settle();
  ASSERT_EQ(screen.top(), editor.get());
  // The category is kept here as it stands right after the pick, to be compared once all the other
  // boards have been opened and left.
  const Json picked = editor->category();
  EXPECT_EQ(textAt(picked, "cata_name"), "数码家电");

  // The options board, the picker backed out of, and the photo picker.
  showEnd(false);
  ASSERT_TRUE(screen.tap("#addExtras"));
  settle();
  // The left bar button goes back without choosing anything, and such a return must not replace
  // the earlier pick.
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  ASSERT_TRUE(screen.tap("#catagoryLine"));
  settle();
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  // The cancelled pick has to be set before the sheet's choice opens the album. Tile 2 is the
  // first free one, after the two photos from the server.
  devices.photos.nextPick = FakePhotoLibrary::cancelled();
  tapTile(2);
  ASSERT_TRUE(screen.chooseSheet("从相册选择"));
  settle();

  EXPECT_EQ(editor->category(), picked);
  EXPECT_EQ(screen.text("#nick"), textAt(picked, "cata_name"));
  EXPECT_EQ(editor->isUp(), "0");
  // The commit shows that the kept choices are also what gets sent, not merely what the screen
  // displays.
  commit();
  EXPECT_EQ(lastField("qzv.product.item.edit", "onsale"), "0");
  EXPECT_EQ(lastField("qzv.product.item.edit", "pcid"), asText(picked["cata_id"]));
}

TEST_F(WearsAddBoardTest, WhatWasTypedWhileEditingSurvivesTheReturnFromTheOptions) {
  openEdit(ownProduct(), serverPhotos(1));
  // Both additions go to the end of the product's own texts, so a return that reloaded the fields
  // from the product would lose them and fail the checks below.
  typeField("#name", "（九成新）");
  typeField("#detail", "，无磕碰");
  showEnd(false);
  ASSERT_TRUE(screen.tap("#addExtras"));
  settle();
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  EXPECT_EQ(screen.text("#textGroup #name"), "真丝连衣裙（九成新）");
  EXPECT_EQ(screen.text("#textGroup #detail"), "夏季新款，无磕碰");
  commit();
  EXPECT_EQ(lastField("qzv.product.item.edit", "detail"), "夏季新款，无磕碰");
}

TEST_F(WearsAddBoardTest, ACommitBelowManyOptionsStillSendsTheFieldsScrolledAway) {
  settings().set("catagoryId", Json(7));
  Json options = Json::array();
  for (int i = 0; i < 12; ++i) options.push_back({{"name", "选项" + std::to_string(i)}, {"price", "1"}});
  auto editor = openPublish();
  // As the options board leaves them.
  settings().setArchive("extraArray", options);
  // Covering the editor with a board and popping it again makes the editor appear anew, and that
  // is when it takes in the stored options. The count of twelve below confirms it before the test
  // goes on.
  push(Board::make<PendingPageBoard>(app(), "options"));
  screen.stack().pop(false);
  settle();
  ASSERT_EQ(editor->options().size(), 12u);
  pickForTile(0, picture(20, 20, 4));
  fillFields("马克杯", "手绘", "3", "49.90");
  // Typing is ended before the scroll, so that the last field no longer holds the input when its
  // row leaves the screen.
  app().shared<KeyboardMonitor>().endEditing();
  showEnd(true);
  auto* list = dynamic_cast<ListView*>(editor->query("#editInfo").view());
  ASSERT_NE(list, nullptr);
  // The fields row has no cell any more, so the commit cannot read the texts from the views and
  // has to use the values the editor kept.
  EXPECT_EQ(list->cellAt(1), nullptr) << "the fields row is out of view";
  commit();
  ASSERT_EQ(sent("qzv.product.item.add"), 1u);
  EXPECT_EQ(lastField("qzv.product.item.add", "name"), "马克杯");
  EXPECT_EQ(lastField("qzv.product.item.add", "price"), "49.90");
  EXPECT_EQ(sentJson("qzv.product.item.add", "extras")["extras"].size(), 12u);
}

}  // namespace
}  // namespace qzv::test
