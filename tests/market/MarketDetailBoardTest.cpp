// The product page as a buyer uses it: what it shows of the detail it asked
// for, the buy road to order placing, contacting the seller, the viewer and
// the share sheet, and the rows' heights.
#include "market/B3_ProductPhotoBoard_iPhone.h"
#include "market/MarketDetailBoard_iPhone.h"
#include "market/MarketListBoard_iPhone.h"
#include "market/PagedBannerCell.h"
#include "market/WearsModel.h"
#include "common/BoardOpening.h"
#include "common/OpenSellerProducts.h"
#include "platform/device/ImageFile.h"
#include "platform/sdk/ShareTarget.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/text/TextMetrics.h"
#include "tests/market/ProductScreens.h"

namespace qzv::test {
namespace {

class MarketDetailBoardTest : public ProductScreens {
 protected:
  // Signs in and sets the replies for a purchase and a contact that both succeed. A test replaces
  // just the reply it wants to differ.
  MarketDetailBoardTest() {
    signIn();
    server.answerJson("qzv.user.address.get",
                      envelope("Success", {{"userAddressArray", Json::array({{{"addr_id", "31"}}, {{"addr_id", "32"}}})}}));
    server.answerJson("qzv.user.other.get",
                      envelope("Success", {{"userDetail", {{"detail_user", seller()}}}}));
    server.answerJson("qzv.user.blacklist.check", envelope("Success", {{"result", 0}}));
  }
  // The seller has two ids: "user_id" goes into requests, while "user_hxid" names the partner in a
  // conversation.
  static Json seller() { return {{"user_id", "20001"}, {"user_hxid", "qzv20001"}, {"user_nick", "小青的衣橱"}}; }

  // The detail reply has to be in place before the board opens, because opening is what asks for
  // it.
  MarketDetailBoard_iPhone& page(const Json& record) {
    answerDetail(record);
    return static_cast<MarketDetailBoard_iPhone&>(openProduct(asText(record["product_id"])));
  }
  // Gathers the product id of each event with this name, in the order reported, so tests can check
  // both number and order.
  std::vector<std::string> events(const std::string& name) {
    std::vector<std::string> found;
    for (const auto& entry : devices.analytics.entries)
      if (entry.kind == "event" && entry.name == name) found.push_back(entry.attributes.at("pid"));
    return found;
  }
};

TEST_F(MarketDetailBoardTest, TheOwnProductShowsNeitherBuyNorContact) {
  struct Case {
    Json sellerId;
    bool actions;
  };
  // The signed-in user is 10001. The seller's id may come as a number or as a string, and the
  // product must be recognised as the user's own in both forms.
  for (const Case& c : {Case{10001, false}, Case{"10001", false}, Case{20001, true}, Case{"20001", true}}) {
    SCOPED_TRACE(asText(c.sellerId));
    page(product("30003", c.sellerId));
    EXPECT_EQ(screen.isVisible("#bottomBg"), c.actions);
    EXPECT_EQ(screen.isVisible("#telSellerAction"), c.actions);
    EXPECT_EQ(screen.isVisible("#saleOrderAction"), c.actions);
    EXPECT_EQ(screen.text("#productTitle"), "法式碎花连衣裙");
    // Clears the stack down to its first board, so the next case opens a page of its own and not
    // one on top of this.
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(MarketDetailBoardTest, TheBuyButtonTellsSoldOutBeforeOffTheShelf) {
  struct Case {
    const char* number;
    const char* onsale;
    const char* label;
  };
  // With "0"/"0" both reasons apply, and sold out wins. A shelf value of "-1" counts as off the
  // shelf just like "0".
  for (const Case& c : {Case{"0", "0", "已售罄"}, Case{"0", "1", "已售罄"}, Case{"3", "0", "已下架"},
                        Case{"3", "-1", "已下架"}, Case{"3", "1", "立即购买"}}) {
    SCOPED_TRACE(std::string(c.number) + "/" + c.onsale);
    Json record = product("30003", "20001");
    record["product_number"] = c.number;
    record["product_onsale"] = c.onsale;
    page(record);
    EXPECT_EQ(screen.text("#saleOrderAction"), c.label);
    // A product that cannot be bought asks for no address on a tap.
    const std::size_t asked = sent("qzv.user.address.get");
    ASSERT_TRUE(screen.tap("#saleOrderAction"));
    settle();
    // The tap adds one address request for the buyable product and none for the other four.
    EXPECT_EQ(sent("qzv.user.address.get"), asked + (std::string(c.label) == "立即购买" ? 1 : 0));
    screen.stack().popToFirst(false);
    settle();
  }
  // The tap is reported before it is known to lead anywhere: all five cases count, including the
  // four that could not be bought.
  EXPECT_EQ(events("clickMarketOrder").size(), 5u);
}

TEST_F(MarketDetailBoardTest, BuyingHandsTheChosenOptionAndTheAddressesToOrderPlacing) {
  struct Case {
    std::optional<Json> chosen;
    Json handed;
  };
  const Json record = product("30003", "20001");
  // An absent choice and 0 both mean that nothing was chosen. The number 72 finds the second
  // option, the string "71" the first, and an id the product does not have hands over null, not
  // some other option.
  const Case cases[] = {{std::nullopt, Json()},
                        {Json(0), Json()},
                        {Json(72), record["product_extras"][1]},
                        {Json("71"), record["product_extras"][0]},
                        {Json("99"), Json()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen ? asText(*c.chosen) : "absent");
    page(record);
    // Left over from an earlier order. It must be gone once order placing opens, or the old
    // address would be taken for the new order.
    settings().set("selectAddr", Json("an earlier address"));
    // Written after the page has opened, so the choice has to be read when the button is tapped.
    // The loop never removes the setting itself, which is why the absent case comes first.
    if (c.chosen) settings().set("selectextraid", *c.chosen);
    placings.clear();
    ASSERT_TRUE(screen.tap("#saleOrderAction"));
    settle();
    EXPECT_EQ(lastField("qzv.user.address.get", "state"), "2");
    ASSERT_EQ(placings.size(), 1u);
    EXPECT_EQ(placings[0].marketData["product_id"], "30003");
    EXPECT_EQ(placings[0].addrArray.size(), 2u);
    EXPECT_EQ(placings[0].extraData, c.handed);
    EXPECT_FALSE(settings().has("selectAddr"));
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(MarketDetailBoardTest, AnEmptyAddressListStillOpensOrderPlacingAndAFailureShowsTheNetworkTip) {
  page(product("30003", "20001"));
  // An empty list is a valid answer, not a failure: the buyer goes on to order placing without an
  // address.
  server.answerJson("qzv.user.address.get", envelope("Success", {{"userAddressArray", Json::array()}}));
  ASSERT_TRUE(screen.tap("#saleOrderAction"));
  settle();
  ASSERT_EQ(placings.size(), 1u);
  EXPECT_TRUE(placings[0].addrArray.empty());

  screen.stack().pop(false);
  settle();
  server.answer("qzv.user.address.get", FakeReply::withStatus(500, ""));
  ASSERT_TRUE(screen.tap("#saleOrderAction"));
  settle();
  // Still the one from before: the failed request opened nothing.
  EXPECT_EQ(placings.size(), 1u);
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(MarketDetailBoardTest, ContactingLooksTheSellerUpChecksTheBlacklistAndOpensTheConversation) {
  // Only 0 gives "white". Both 1 and 2 give "black", so the check is against 0 and not for 1.
  for (auto [result, mark] : {std::pair{0, "white"}, {1, "black"}, {2, "black"}}) {
    SCOPED_TRACE(result);
    server.answerJson("qzv.user.blacklist.check", envelope("Success", {{"result", std::to_string(result)}}));
    // The seller's id is a number here, and the two requests below must still carry it as the text
    // "20001".
    page(product("30003", 20001));
    ASSERT_TRUE(screen.tap("#telSellerAction"));
    settle();
    EXPECT_EQ(lastField("qzv.user.other.get", "uid"), "20001");
    EXPECT_EQ(lastField("qzv.user.blacklist.check", "other_id"), "20001");
    auto* chat = top<FakeConversation>();
    ASSERT_NE(chat, nullptr);
    // The conversation is opened with the id and the nickname from the lookup reply, not with the
    // "user_id" the product carries.
    EXPECT_EQ(chat->chatter, "qzv20001");
    EXPECT_EQ(chat->blackUser, mark);
    EXPECT_EQ(chat->title, "小青的衣橱");
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(MarketDetailBoardTest, ContactReturnsToTheSellersConversationBelowButNotToAnotherPartners) {
  for (auto [partner, returns] : {std::pair{"qzv20001", true}, {"qzv20009", false}}) {
    SCOPED_TRACE(partner);
    // Lies under the product page, as when the buyer came to the product from a conversation.
    auto lower = Board::make<FakeConversation>(app(), partner, "white", "");
    screen.stack().push(lower, false);
    page(product("30003", "20001"));
    // Measured with the product page on top. Returning takes that page off, so the depth falls by
    // 1; a new conversation raises it by 1.
    const std::size_t depth = screen.stack().depth();
    ASSERT_TRUE(screen.tap("#telSellerAction"));
    settle();
    if (returns) {
      EXPECT_EQ(screen.top(), lower.get());
      EXPECT_EQ(screen.stack().depth(), depth - 1);
    } else {
      EXPECT_EQ(screen.stack().depth(), depth + 1);
      ASSERT_NE(top<FakeConversation>(), nullptr);
      EXPECT_EQ(top<FakeConversation>()->chatter, "qzv20001");
    }
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(MarketDetailBoardTest, ARefusedCheckShowsItsDetailAndFailuresTheNetworkTip) {
  struct Case {
    const char* what;
    const char* method;
    FakeReply reply;
    const char* tip;
  };
  const Case cases[] = {
      {"check refused", "qzv.user.blacklist.check", FakeReply::json(envelope("Failure", {}, "对方已将你拉黑")),
       "对方已将你拉黑"},
      {"check failed", "qzv.user.blacklist.check", FakeReply::withStatus(500, ""), "网络错误！"},
      {"lookup failed", "qzv.user.other.get", FakeReply::withStatus(500, ""), "网络错误！"},
      {"lookup refused", "qzv.user.other.get", FakeReply::json(envelope("Failure", {}, "用户不存在")), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both good replies are set again in each round, since a failure set for the case before would
    // otherwise stay in force.
    server.answerJson("qzv.user.other.get", envelope("Success", {{"userDetail", {{"detail_user", seller()}}}}));
    server.answerJson("qzv.user.blacklist.check", envelope("Success", {{"result", 0}}));
    server.answer(c.method, c.reply);
    auto& detail = page(product("30003", "20001"));
    ASSERT_TRUE(screen.tap("#telSellerAction"));
    settle();
    // The product page is still on top, so no conversation was opened on the strength of a failed
    // or refused step.
    EXPECT_EQ(screen.top(), &detail);
    EXPECT_EQ(tip(), c.tip);
    EXPECT_FALSE(screen.isLoadingTipShown());
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(MarketDetailBoardTest, ARefusedDetailChangesNothingAndAFailedOneShowsTheNetworkTip) {
  auto& detail = page(product("30003", "20001"));
  // The refusal carries a full product with another id. A board that took the product without
  // looking at the message would switch to 30004.
  server.answerJson("qzv.product.item.get", envelope("Failure", {{"product", product("30004", "20001")}}, "已删除"));
  app().shared<WearsModel>().setLoaded(false);
  // Covering the page and uncovering it makes it appear again, which is what asks for the detail a
  // second time.
  screen.stack().push(Board::make<MarketListBoard_iPhone>(app()), false);
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(detail.marketData()["product_id"], "30003");
  EXPECT_FALSE(screen.isLoadingTipShown());

  server.answer("qzv.product.item.get", FakeReply::withStatus(500, ""));
  openProduct("30005");
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(MarketDetailBoardTest, BackOnAProductItStillShowsAndOrdersItsOwnProduct) {
  auto& first = page(product("30003", "20001"));
  // The seller's list, then another product above it.
  server.answerJson("qzv.product.item.search",
                    envelope("Success", {{"page", {{"page_no", 1}, {"has_next", 0}}},
                                         {"productArray", Json::array({product("30777", "20001")})}}));
  screen.stack().push(openBoard(app(), OpenSellerProducts{"20001"}), false);
  settle();
  answerDetail(product("30777", "20001"));
  openProduct("30777");
  // Two product pages are now on the stack, and both ask through the same method. The next checks
  // show that the reply for the upper one left the lower one alone.
  ASSERT_NE(top<MarketDetailBoard_iPhone>(), &first);
  EXPECT_EQ(top<MarketDetailBoard_iPhone>()->marketData()["product_id"], "30777");
  screen.stack().popTo(first, false);
  settle();
  ASSERT_EQ(screen.top(), &first);
  EXPECT_EQ(first.marketData()["product_id"], "30003");
  EXPECT_EQ(screen.text("#productTitle"), "法式碎花连衣裙");
  ASSERT_TRUE(screen.tap("#saleOrderAction"));
  settle();
  ASSERT_EQ(placings.size(), 1u);
  // What is ordered must be the product on screen, not the one loaded last.
  EXPECT_EQ(placings[0].marketData["product_id"], "30003");
}

TEST_F(MarketDetailBoardTest, TheViewerOpensAtTheLastEqualPicture) {
  Json record = product("30003", "20001", 3);
  // The third picture is the same record as the first.
  record["product_imgs"][2] = record["product_imgs"][0];
  auto& detail = page(record);
  struct Case {
    std::size_t tapped;
    int index;
  };
  // The first and third pictures are equal, so a tap on either opens the viewer at index 2. The
  // second has no twin and opens at 1.
  for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.tapped);
    // The signal carries the picture's record and no position, so the board can find the index
    // only by comparing records.
    ViewSignal slide(std::string(MarketBannerCell_iPhone::declaredClass), "PHOTOSLIDE", Json(record["product_imgs"][c.tapped]));
    detail.receive(slide);
    settle();
    auto* viewer = dynamic_cast<B3_ProductPhotoBoard_iPhone*>(screen.stack().presented());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->index(), c.index);
    ASSERT_EQ(viewer->goods().size(), 3u);
    EXPECT_EQ(viewer->goods()[1], (Json{{"img_url", "http://img.test/p2.png"}}));
    EXPECT_TRUE(viewer->navTitle().empty());
    // Takes the viewer down, so the next round looks at a newly presented one.
    detail.dismiss(false);
    settle();
  }
}

TEST_F(MarketDetailBoardTest, TheRowsTakeTheMeasuredDescriptionAndTheirListsHeights) {
  struct Case {
    int options;
    int reviews;
    Points optionsHeight;
    Points reviewsHeight;
  };
  // The options row is 0 high without options, otherwise 40 plus 30 for each: 70 for one, 100 for
  // two. The reviews row keeps its 50 when empty and grows by 70 for each review, so three give 50
  // + 210 = 260.
  for (const Case& c : {Case{0, 0, 0, 50}, Case{1, 1, 70, 120}, Case{2, 3, 100, 260}}) {
    SCOPED_TRACE(c.options * 10 + c.reviews);
    Json record = product("30003", "20001", 1, c.options, c.reviews);
    // Long enough to wrap, which the check on the measured height confirms. A one-line text would
    // not show whether the row grows.
    record["product_detail"] = std::string(90, 'x');
    auto& detail = page(record);
    ListView* list = detail.list();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->total(), 5u);
    const Points width = list->lineBreadth();
    // The banner is square, as high as the list is wide.
    EXPECT_EQ(list->item(0).size, (Size{width, width}));
    // Measures with the same metrics, size 13 and width 300 that the board must use, so the
    // expected height follows the text and is not a fixed number. A measured 47.2, for example,
    // would give 48 + 75 = 123.
    const TextSize measured = app().find<TextMetrics>()->sizeOf(record["product_detail"].get<std::string>(),
                                                                 Font{"", 13, false}, 300);
    EXPECT_GT(measured.height, 13);
    EXPECT_EQ(list->item(1).size.height, std::ceil(measured.height) + 75);
    EXPECT_EQ(list->item(2).size.height, c.optionsHeight);
    EXPECT_EQ(list->item(3).size.height, 80);
    EXPECT_EQ(list->item(4).size.height, c.reviewsHeight);
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(MarketDetailBoardTest, SharingOffersTheProductWithItsFirstPictureAndReportsTheTarget) {
  page(product("30003", "20001"));
  // A real 4 by 4 PNG, so the width found in the sheet proves that the downloaded picture was
  // decoded and passed on.
  Bitmap picture(4, 4, 4);
  server.answer("http://img.test/p1.png", FakeReply::text(ImageFile::encodePng(picture).value()));
  // Chosen before the tap, as the sheet takes its answer from here.
  devices.share.target = ShareTarget::wechatTimeline;
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  ASSERT_EQ(devices.share.sheets.size(), 1u);
  EXPECT_EQ(devices.share.title, "法式碎花连衣裙");
  EXPECT_EQ(devices.share.sheets[0].content.text, "实物拍摄，品质保证。");
  EXPECT_EQ(devices.share.sheets[0].content.image.width(), 4);
  EXPECT_EQ(devices.share.sheets[0].targets, allShareTargets());
  // The report on the share comes after the sheet has answered, which makes it the last entry.
  const auto& last = devices.analytics.entries.back();
  EXPECT_EQ(last.kind, "share");
  EXPECT_EQ(last.name, "法式碎花连衣裙");
  ASSERT_EQ(last.records.size(), 1u);
  EXPECT_EQ(last.records[0].platform, analyticsPlatform(ShareTarget::wechatTimeline));
  EXPECT_EQ(last.records[0].userId, "10001");

  // Without a picture the sheet still opens.
  page(product("30004", "20001", 0));
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  ASSERT_EQ(devices.share.sheets.size(), 2u);
  EXPECT_TRUE(devices.share.sheets[1].content.image.empty());
}

TEST_F(MarketDetailBoardTest, EveryAppearanceReportsTheProductAndOpeningAsksForItAgain) {
  page(product("30003", "20001"));
  // Opened on top of the first page, which stays on the stack. The counts below show that this
  // adds one event and one request, and that the covered page does not ask again.
  page(product("30004", "20001"));
  EXPECT_EQ(events("clickMarketDetail"), (std::vector<std::string>{"30003", "30004"}));
  EXPECT_EQ(sent("qzv.product.item.get"), 2u);
  EXPECT_EQ(lastField("qzv.product.item.get", "pid"), "30004");
}

}  // namespace
}  // namespace qzv::test
