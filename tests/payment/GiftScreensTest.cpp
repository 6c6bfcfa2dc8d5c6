/*
 * Plays the gift screens as a member would: the catalogue with its giving popup, the categories,
 * and the list of gifts received and sent. The fixture sets good default replies, and a test
 * overrides the ones it cares about before the step that sends the request. Helpers tap rows, ask
 * for more and refresh, and each settles before returning, so the caller can check rows and
 * requests straight away. The paging rules are tested once in a table, since the catalogue and
 * both tabs of the gift list share them.
 */
#include "payment/GiftBoard_iPhone.h"
#include "payment/GiftCataBoard_iPhone.h"
#include "payment/GiftSystemBoard_iPhone.h"
#include "payment/MJDetailViewController.h"

#include "common/BoardOpening.h"
#include "common/OpenGiftGiving.h"
#include "common/OpenGifts.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/list/RefreshHeader.h"
#include "platform/ui/popup/PopupPresenter.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/view/Button.h"
#include "tests/payment/PaymentScreens.h"

#include <functional>

namespace qzv::test {
namespace {

// Ids and names run from `from` upwards, so gifts(1, 5) puts gift 2, "礼物2", at row index 1. The
// price 1.5 is given short on purpose and is shown as 1.50.
Json gifts(int from, int count) {
  Json list = Json::array();
  for (int i = from; i < from + count; ++i)
    list.push_back({{"gift_id", i}, {"gift_name", "礼物" + std::to_string(i)}, {"gift_img", ""}, {"gift_price", "1.5"}});
  return list;
}

// The footer depends on these two numbers: page 1 of 3 shows it, page 3 of 3 or a total of 0 hides
// it.
Json page(int no, int total) { return {{"page_no", no}, {"total_page", total}}; }

// Has the same signature as gifts(), so the paging table can hold either one as a plain function
// pointer.
Json giveRows(int from, int count) {
  Json list = Json::array();
  for (int i = from; i < from + count; ++i) list.push_back({{"give_num", i}, {"gift", {{"gift_name", "玫瑰"}}}});
  return list;
}

class GiftScreensTest : public PaymentScreens {
 protected:
  // The default catalogue is a single full page with nothing after it, and giving succeeds.
  GiftScreensTest() {
    server.answerJson("qzv.gift.item.get", success({{"page", page(1, 1)}, {"giftArray", gifts(1, 5)}}));
    server.answerJson("qzv.giftcata.item.get",
                      success({{"giftCataArray", Json::array({{{"cata_id", 7}, {"cata_name", "鲜花"}},
                                                              {{"cata_id", 8}, {"cata_name", "饰品"}}})}}));
    server.answerJson("qzv.gift.give.add", success());
  }
  // The catalogue is opened for receiver "20002", the id that must come back as receive_id when a
  // gift is given.
  GiftSystemBoard_iPhone* openCatalogue() {
    auto board = openBoard(app(), OpenGiftGiving{"20002"});
    screen.open(board);
    settle();
    return dynamic_cast<GiftSystemBoard_iPhone*>(board.get());
  }
  // Taps the middle of the row. Returns false without tapping when there is no list or no cell at
  // that index, so callers can assert on it.
  bool tapRow(std::size_t index) {
    ListView* list = screen.list("#list");
    TemplateCell* cell = list ? list->cellAt(index) : nullptr;
    if (!cell) return false;
    const Rect frame = cell->frameInWindow();
    screen.tapAt({frame.x + frame.width / 2, frame.y + frame.height / 2});
    settle();
    return true;
  }
  std::size_t rows() {
    ListView* list = screen.list("#list");
    return list ? list->total() : 0;
  }
  bool footerShown() {
    ListView* list = screen.list("#list");
    return list && list->isFooterShown();
  }
  // Asks for more as a person would: taps the footer, scrolling to it
  // first when it is out of sight (which may ask by itself). Whether a
  // request for `method` went out.
  bool askMore(std::string_view method) {
    // The count beforehand is what tells a new request from earlier ones. After the last page
    // there is no footer to tap and no request goes out, so the 40 steps run out and the answer is
    // false.
    const std::size_t before = sent(method);
    for (int step = 0; step < 40 && sent(method) == before; ++step) {
      if (screen.tapFooter("#list")) break;
      screen.scrollList("#list", 100);
      settle();
    }
    settle();
    return sent(method) > before;
  }
  // Back at the top of the list, then pulled down.
  bool refresh() {
    ListView* list = screen.list("#list");
    if (!list) return false;
    list->scrollToTop();
    settle();
    const bool pulled = screen.pullToRefresh("#list");
    settle();
    return pulled;
  }
  // Null when nothing is presented, or when the popup on show is of another kind.
  MJDetailViewController* popup() {
    return dynamic_cast<MJDetailViewController*>(app().shared<PopupPresenter>().presented());
  }
  Button* minus() { return dynamic_cast<Button*>(screen.find("#cutButton")); }
};

// One paging table over the catalogue and both tabs of the gift list.
TEST_F(GiftScreensTest, PagesReplaceOrAppendAndTheFooterShowsWhilePagesRemain) {
  // One list to page through: how to open it, the request it sends, the key its rows come under,
  // its page size and a maker of rows.
  struct Lister {
    std::string name, method, listKey;
    int pageSize;
    std::function<void()> open;
    Json (*rows)(int from, int count);
  };
  const std::vector<Lister> listers = {
      {"catalogue", "qzv.gift.item.get", "giftArray", 5, [this] { openCatalogue(); }, gifts},
      {"received", "qzv.gift.give.get", "giftGiveArray", 20,
       [this] {
         screen.open(openBoard(app(), OpenGifts{}));
         settle();
       },
       giveRows},
      {"sent", "qzv.gift.give.get", "giftGiveArray", 20,
       [this] {
         // The board opens on the received tab, so the sent list is reached by a tap after the
         // first load.
         screen.open(openBoard(app(), OpenGifts{}));
         settle();
         EXPECT_TRUE(screen.tap("#sendTab"));
         settle();
         EXPECT_EQ(lastField("qzv.gift.give.get", "state"), "1");
         EXPECT_TRUE(screen.isVisible("#imgTwo"));
         EXPECT_FALSE(screen.isVisible("#imgOne"));
       },
       giveRows},
  };
  for (const auto& l : listers) {
    SCOPED_TRACE(l.name);
    server.clearRequests();
    // Rows of page n are numbered from n x 100, so pages do not share numbers. The reply stays in
    // force until the next call, so it must be changed before the step that asks.
    auto answer = [&](int no, int total, int count) {
      server.answerJson(l.method, success({{"page", page(no, total)}, {l.listKey, l.rows(no * 100, count)}}));
    };
    // The row counts that follow for the catalogue are 5, then 5 + 2 = 7, then 8. For the two tabs
    // they are 20, 22 and 23.
    answer(1, 3, l.pageSize);
    l.open();
    EXPECT_EQ(lastField(l.method, "page_no"), "1");
    EXPECT_EQ(lastField(l.method, "page_size"), std::to_string(l.pageSize));
    EXPECT_EQ(rows(), static_cast<std::size_t>(l.pageSize));
    EXPECT_TRUE(footerShown());
    EXPECT_FALSE(screen.isLoadingTipShown());

    answer(2, 3, 2);
    ASSERT_TRUE(askMore(l.method));
    EXPECT_EQ(lastField(l.method, "page_no"), "2");
    EXPECT_EQ(rows(), static_cast<std::size_t>(l.pageSize + 2)) << "page 2 appends";
    answer(3, 3, 1);
    ASSERT_TRUE(askMore(l.method));
    EXPECT_EQ(rows(), static_cast<std::size_t>(l.pageSize + 3));
    EXPECT_FALSE(footerShown()) << "the last page";
    EXPECT_FALSE(askMore(l.method)) << "nothing after the last page";

    // Refreshing after page 3 must ask for page 1 again, and its single row takes the place of
    // everything gathered so far.
    answer(1, 3, 1);
    ASSERT_TRUE(refresh());
    EXPECT_EQ(lastField(l.method, "page_no"), "1");
    EXPECT_EQ(rows(), 1u) << "page 1 replaces";

    // An empty list reports page 1 of 0, so comparing the two numbers merely for being different
    // would wrongly keep the footer.
    server.answerJson(l.method, success({{"page", page(1, 0)}, {l.listKey, Json::array()}}));
    ASSERT_TRUE(refresh());
    EXPECT_EQ(rows(), 0u);
    EXPECT_FALSE(footerShown()) << "an empty list";

    // A failure takes the tip down and says so; the rows stay.
    answer(1, 1, 2);
    // A good refresh comes first to put rows back after the empty list, so that the failure
    // strikes a filled one.
    ASSERT_TRUE(refresh());
    server.answer(l.method, FakeReply::withStatus(500, ""));
    ASSERT_TRUE(refresh());
    EXPECT_EQ(tip(), "网络错误！");
    EXPECT_FALSE(screen.isLoadingTipShown());
    EXPECT_FALSE(screen.list("#list")->header().isLoading()) << "the spinner stops";
  }
}

TEST_F(GiftScreensTest, AFailedPageIsAskedAgainAndALateReplyOfTheOtherTabIsDropped) {
  const std::string method = "qzv.gift.give.get";
  auto gave = [](int no, int total, const Json& rows) { return success({{"page", page(no, total)}, {"giftGiveArray", rows}}); };
  server.answerJson(method, gave(1, 3, giveRows(100, 20)));
  auto board = openBoard(app(), OpenGifts{});
  screen.open(board);
  settle();

  server.answer(method, FakeReply::withStatus(500, "down"));
  ASSERT_TRUE(askMore(method));
  EXPECT_EQ(lastField(method, "page_no"), "2");
  // The failed page added nothing and the counter stayed, so the next attempt asks for page 2
  // again and brings 20 + 2 = 22 rows.
  EXPECT_EQ(rows(), 20u);
  screen.advance(2);
  server.answerJson(method, gave(2, 3, giveRows(200, 2)));
  ASSERT_TRUE(askMore(method));
  EXPECT_EQ(lastField(method, "page_no"), "2") << "the failed page is asked again";
  EXPECT_EQ(rows(), 22u);

  // The received tab asked again answers late, after the sent tab was chosen.
  FakeReply late = FakeReply::json(gave(1, 1, giveRows(900, 7)));
  late.delay = qzv::seconds(3);
  server.answer(method, late);
  ASSERT_TRUE(screen.tap("#acceptTab"));
  // Set only after the tap: the received tab's request is already out with the slow reply, and
  // this one goes to the sent tab's request.
  server.answerJson(method, gave(1, 1, giveRows(500, 3)));
  // The tab's signal is handed straight to the board, so the change of tab happens while the
  // received tab's request is still waiting.
  ViewSignal sentTab(std::string(GiftBoard_iPhone::declaredClass), "send");
  board->receive(sentTab);
  settle();
  EXPECT_EQ(lastField(method, "state"), "1");
  EXPECT_TRUE(screen.isVisible("#imgTwo"));
  EXPECT_EQ(rows(), 3u);
  // Now the slow reply is due. Its 7 rows would replace the 3 on show if the board did not drop an
  // answer meant for the other tab.
  screen.advance(3);
  EXPECT_EQ(rows(), 3u) << "the received tab's late page is not shown under the sent tab";
  EXPECT_TRUE(screen.isVisible("#imgTwo"));
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(GiftScreensTest, TheReceivedTabComesBackWithState0AndRowsShowTheGiving) {
  const Json row = {{"user", {{"user_nick", "小明"}, {"user_age", 24}, {"user_imgs", Json::array()}}},
                    {"user_gender", {{"gender_id", 1}, {"gender_img", ""}}},
                    {"gift", {{"gift_name", "玫瑰"}, {"gift_price", 1}}},
                    {"give_num", 3},
                    {"give_price", "12.5"},
                    {"give_date", "2026-01-02 10:00"}};
  // The variants cover the sign of the money: 12.5 shows as "+12.50", -3 as "-3.00", and 0 as
  // "0.00" with no sign. The second also lacks user_gender, and its row must still be drawn.
  Json second = row;
  second["give_price"] = -3;
  second.erase("user_gender");
  Json third = row;
  third["give_price"] = 0;
  server.answerJson("qzv.gift.give.get", success({{"page", page(1, 1)}, {"giftGiveArray", {row, second, third}}}));
  screen.open(openBoard(app(), OpenGifts{}));
  settle();
  EXPECT_EQ(lastField("qzv.gift.give.get", "state"), "0");
  EXPECT_EQ(lastField("qzv.gift.give.get", "uid"), "10001");
  ListView* list = screen.list("#list");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->total(), 3u);
  TemplateCell* first = list->cellAt(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->query("#money").text(), "+12.50");
  // The name stands between Unicode isolate marks (U+2068 and U+2069), which keep a right-to-left
  // name from reordering the label and the count around it.
  EXPECT_EQ(first->query("#names").text(), "名称：\u2068玫瑰\u2069x3");
  EXPECT_EQ(first->query("#price").text(), "价格：￥1.00");
  EXPECT_EQ(first->query("#dates").text(), "日期：2026-01-02 10:00");
  EXPECT_EQ(first->query("#username").text(), "小明");
  EXPECT_EQ(first->query("#birthtitle").text(), "24");
  ASSERT_TRUE(list->cellAt(1) && list->cellAt(2));
  EXPECT_EQ(list->cellAt(1)->query("#money").text(), "-3.00");
  EXPECT_EQ(list->cellAt(2)->query("#money").text(), "0.00");

  ASSERT_TRUE(screen.tap("#sendTab"));
  settle();
  ASSERT_TRUE(screen.tap("#acceptTab"));
  settle();
  // Coming back to a tab loads it afresh from page 1 with its own state, instead of showing what
  // it held before.
  EXPECT_EQ(lastField("qzv.gift.give.get", "state"), "0");
  EXPECT_EQ(lastField("qzv.gift.give.get", "page_no"), "1");
  EXPECT_TRUE(screen.isVisible("#imgOne"));
}

TEST_F(GiftScreensTest, ThePopupCountsFromOneAndGivesTheCountChosen) {
  openCatalogue();
  // A catalogue opened without a category must leave "cid" out.
  EXPECT_FALSE(server.requestsFor("qzv.gift.item.get").back().field("cid")) << "the whole catalogue";
  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(popup());
  EXPECT_EQ(screen.text("#giftName"), "礼物2");
  EXPECT_EQ(screen.text("#price"), "￥1.50");
  EXPECT_EQ(screen.text("#number"), "1");
  ASSERT_TRUE(minus());
  EXPECT_FALSE(minus()->isEnabled());
  screen.tap("#cutButton");  // disabled: takes no tap
  EXPECT_EQ(screen.text("#number"), "1");
  ASSERT_TRUE(screen.tap("#addButton"));
  EXPECT_EQ(screen.text("#number"), "2");
  EXPECT_TRUE(minus()->isEnabled());
  ASSERT_TRUE(screen.tap("#cutButton"));
  // The minus button is not disabled on reaching 1, only when it is pressed there. The count goes
  // 1, 2, 1 with the button still enabled, then stays at 1 while the button goes dead.
  EXPECT_EQ(screen.text("#number"), "1");
  EXPECT_TRUE(minus()->isEnabled()) << "until it is pressed at 1";
  ASSERT_TRUE(screen.tap("#cutButton"));
  EXPECT_EQ(screen.text("#number"), "1");
  EXPECT_FALSE(minus()->isEnabled());
  // Adding works on from 1 after the minus button was disabled, so two taps give the 3 that is
  // sent as "num".
  ASSERT_TRUE(screen.tap("#addButton"));
  ASSERT_TRUE(screen.tap("#addButton"));
  EXPECT_EQ(screen.text("#number"), "3");
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_FALSE(popup());
  EXPECT_EQ(sent("qzv.gift.give.add"), 1u);
  EXPECT_EQ(lastField("qzv.gift.give.add", "num"), "3");
  // Row index 1 holds the gift with id 2, and that id is what goes out.
  EXPECT_EQ(lastField("qzv.gift.give.add", "gid"), "2");
  EXPECT_EQ(lastField("qzv.gift.give.add", "receive_id"), "20002");
  EXPECT_EQ(lastField("qzv.gift.give.add", "send_id"), "10001");
  EXPECT_EQ(tip(), "赠送成功！");

  // A refused giving shows the server's own text in place of the success tip.
  server.answerJson("qzv.gift.give.add", envelope("Fail", "余额不足，请充值"));
  ASSERT_TRUE(tapRow(0));
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_EQ(tip(), "余额不足，请充值");
  EXPECT_EQ(lastField("qzv.gift.give.add", "num"), "1") << "a new popup counts from 1";
}

TEST_F(GiftScreensTest, CancelAndATouchBesideThePopupGiveNothing) {
  openCatalogue();
  ASSERT_TRUE(tapRow(0));
  // Raises the count first, so that cancelling has a changed choice to throw away.
  ASSERT_TRUE(screen.tap("#addButton"));
  ASSERT_TRUE(screen.tap("#cancel"));
  settle();
  EXPECT_FALSE(popup());
  ASSERT_TRUE(tapRow(0));
  ASSERT_TRUE(popup());
  // A point near the left edge, beside the popup, where a touch closes it just as the cancel
  // button does.
  screen.tapAt({5, 540});
  settle();
  EXPECT_FALSE(popup());
  EXPECT_EQ(sent("qzv.gift.give.add"), 0u);
}

TEST_F(GiftScreensTest, ACategoryOpensItsCatalogueForTheSameReceiver) {
  auto* first = openCatalogue();
  ASSERT_TRUE(first);
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  ASSERT_TRUE(dynamic_cast<GiftCataBoard_iPhone*>(screen.top()));
  EXPECT_EQ(rows(), 2u);
  // Row 1 is the category with cata_id 8, which the new catalogue sends as "cid".
  ASSERT_TRUE(tapRow(1));
  auto* second = dynamic_cast<GiftSystemBoard_iPhone*>(screen.top());
  ASSERT_TRUE(second);
  // The category opens a further catalogue on top; it does not go back to the first one and change
  // it.
  EXPECT_NE(second, first);
  EXPECT_EQ(lastField("qzv.gift.item.get", "cid"), "8");
  ASSERT_TRUE(tapRow(0));
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  // The receiver given to the first catalogue has to be passed on through the category board, or
  // the gift would go out without the right receive_id.
  EXPECT_EQ(lastField("qzv.gift.give.add", "receive_id"), "20002");

  server.answerJson("qzv.giftcata.item.get", envelope("Fail", "类目暂不可用"));
  ASSERT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  EXPECT_EQ(tip(), "类目暂不可用");
  // Catalogue, categories, catalogue, categories: the refused category board stays on the stack
  // with its tip and is not popped.
  EXPECT_EQ(screen.stack().depth(), 4u);
}

}  // namespace
}  // namespace qzv::test
