// The trade notices: pages, marking read, deleting by a swipe, the date
// form and the role an order opens in.
#include "common/BoardOpening.h"
#include "common/OpenTradeNotices.h"
#include "orders/OrderDetailBoard_iPhone.h"
#include "orders/PayCell_iphone.h"
#include "orders/PayMessageBoard_iPhone.h"
#include "platform/ui/cell/SwipeEditCell.h"
#include "platform/ui/list/ListView.h"
#include "tests/orders/OrderFollowUpScreens.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {
namespace {

constexpr const char* notices = "qzv.order.msg.get";
constexpr const char* markRead = "qzv.msgread.status.get";
constexpr const char* remove = "qzv.msg.info.del";

// The order number comes from the id, so notice(2, ...) carries order "N2". Tests rely on this to
// tell which row opened which order.
Json notice(int id, const char* text, const char* date = "2015-03-07 09:05:00") {
  return {{"msgId", id},
          {"msg_content", text},
          {"msg_date", date},
          {"order", {{"order_num", "N" + std::to_string(id)},
                     {"product", {{"product_name", "无线耳机"}, {"product_imgs", Json::array()}}}}}};
}

class TradeNoticesTest : public OrderFollowUpScreens {
 protected:
  // Both replies are in place before the board is pushed, because pushing it starts the load and
  // marking read follows the first page. The returned pointer is not an owner: the stack keeps the
  // board alive, so it is good only until the board is popped.
  PayMessageBoard_iPhone* openNotices(const Json& items, int hasNext = 0) {
    open(Board::make<PendingPageBoard>(app(), "消息"));
    server.answerJson(notices, page(items, 1, hasNext));
    server.answerJson(markRead, success());
    auto board = std::dynamic_pointer_cast<PayMessageBoard_iPhone>(openBoard(app(), OpenTradeNotices{}));
    screen.stack().push(board, false);
    settle();
    return board.get();
  }
  static Json page(const Json& items, int pageNo, int hasNext) {
    return success({{"page", {{"page_no", pageNo}, {"has_next", hasNext}}}, {"orderMsgArray", items}});
  }
  ListView& rows() { return *screen.list("#list"); }
  SwipeEditCell* swipeRow(std::size_t index) { return dynamic_cast<SwipeEditCell*>(rows().cellAt(index)); }
  Points innerX(std::size_t index) { return swipeRow(index)->innerCell()->frame().x; }
  // Drags from the middle of the row, to the left when dx is negative. The half second afterwards
  // lets the row come to rest before a test reads its position.
  void swipe(std::size_t index, Points dx) {
    const Rect frame = swipeRow(index)->frameInWindow();
    const Point from{frame.x + frame.width / 2, frame.y + frame.height / 2};
    screen.drag(from, {from.x + dx, from.y}, 0.1);
    screen.advance(0.5);
  }
};

TEST_F(TradeNoticesTest, EachPageArrivesAndMarksTheNoticesRead) {
  auto* board = openNotices(Json::array({notice(1, "买家已付款"), notice(2, "卖家已发货")}), 1);
  EXPECT_EQ(lastField(notices, "page_no"), "1");
  EXPECT_EQ(lastField(notices, "page_size"), "20");
  ASSERT_EQ(sent(markRead), 1u);
  EXPECT_EQ(lastField(markRead, "msg_cid"), "4");
  EXPECT_EQ(rows().total(), 2u);
  EXPECT_EQ(rows().item(0).size.height, 80);
  EXPECT_TRUE(rows().isFooterShown());

  // The next page's reply has to be set before the scroll, since scrolling to the end sends the
  // request. Its has_next of 0 is what takes the footer away.
  server.answerJson(notices, page(Json::array({notice(3, "交易成功")}), 2, 0));
  ASSERT_TRUE(screen.scrollList("#list", 200));
  settle();
  EXPECT_EQ(lastField(notices, "page_no"), "2");
  EXPECT_EQ(board->pages().rows().size(), 3u);
  EXPECT_FALSE(rows().isFooterShown());
  EXPECT_EQ(sent(markRead), 2u);

  // Pulling down starts again at page 1 and replaces what was gathered: three rows become one.
  server.answerJson(notices, page(Json::array({notice(9, "新消息")}), 1, 0));
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_EQ(board->pages().rows().size(), 1u);
  EXPECT_EQ(rows().total(), 1u);

  // A refused reply shows the server's own text, leaves the row in place and marks nothing read.
  // The count stays at 3: page 1, page 2 and the refreshed page 1.
  server.answerJson(notices, envelope("Failure", "请稍后再试"));
  ASSERT_TRUE(screen.pullToRefresh("#list"));
  settle();
  EXPECT_EQ(tip(), "请稍后再试");
  EXPECT_EQ(rows().total(), 1u);
  EXPECT_EQ(sent(markRead), 3u);
}

TEST_F(TradeNoticesTest, AFailedPageIsAskedAgainNotSkipped) {
  auto* board = openNotices(Json::array({notice(1, "买家已付款")}), 1);
  server.answer(notices, FakeReply::withStatus(500, "down"));
  ASSERT_TRUE(screen.scrollList("#list", 200));
  settle();
  EXPECT_EQ(lastField(notices, "page_no"), "2");
  EXPECT_EQ(tip(), "网络错误！");
  // The page counter moves only when a page arrives. Page 2 was asked for but the board still
  // stands at 1, so the next scroll asks for 2 again instead of 3.
  EXPECT_EQ(board->pages().page(), 1);

  server.answerJson(notices, page(Json::array({notice(2, "卖家已发货")}), 2, 0));
  ASSERT_TRUE(screen.scrollList("#list", 200));
  settle();
  EXPECT_EQ(lastField(notices, "page_no"), "2") << "the failed page is asked again";
  EXPECT_EQ(board->pages().page(), 2);
  EXPECT_EQ(board->pages().rows().size(), 2u);
}

TEST_F(TradeNoticesTest, ASwipeUncoversTheDeleteAndAnAcceptedDeleteRemovesTheRow) {
  openNotices(Json::array({notice(1, "买家已付款"), notice(2, "卖家已发货")}));
  // A drag of 120 uncovers just 60, and a second one goes no further. Dragging back closes the
  // row, and the row below it has not moved.
  swipe(0, -120);
  EXPECT_EQ(innerX(0), -60);
  swipe(0, -120);
  EXPECT_EQ(innerX(0), -60);
  swipe(0, 120);
  EXPECT_EQ(innerX(0), 0);
  EXPECT_EQ(innerX(1), 0);

  server.answerJson(remove, envelope("Failure", "消息不存在"));
  swipe(1, -120);
  const Rect frame = swipeRow(1)->frameInWindow();
  // The open row has slid 60 to the left, so the uncovered strip is the last 60 points of the
  // frame and 30 from the right edge is its middle.
  screen.tapAt({frame.x + frame.width - 30, frame.y + frame.height / 2});
  settle();
  EXPECT_EQ(lastField(remove, "mid"), "2");
  EXPECT_EQ(lastField(remove, "cid"), "4");
  EXPECT_EQ(tip(), "消息不存在");
  EXPECT_EQ(rows().total(), 2u);

  server.answerJson(remove, success({{"result", 1}}));
  // No new swipe is needed: a refused delete leaves the row open, so the same point still hits the
  // delete.
  screen.tapAt({frame.x + frame.width - 30, frame.y + frame.height / 2});
  settle();
  ASSERT_EQ(rows().total(), 1u);
  EXPECT_EQ(textAt(rows().item(0).data, "msgId"), "1");

  // A failed request behaves like a refusal, with the network text as its tip. The row stays open
  // and the second tap deletes it.
  server.answer(remove, FakeReply::withStatus(500, ""));
  swipe(0, -120);
  const Rect first = swipeRow(0)->frameInWindow();
  screen.tapAt({first.x + first.width - 30, first.y + first.height / 2});
  settle();
  EXPECT_EQ(tip(), "网络错误！");
  server.answerJson(remove, success({{"result", 1}}));
  screen.tapAt({first.x + first.width - 30, first.y + first.height / 2});
  settle();
  EXPECT_EQ(rows().total(), 0u);
}

TEST_F(TradeNoticesTest, ANoticeOpensItsOrderAsTheBuyerWhenItNamesTheSeller) {
  openNotices(Json::array({notice(1, "卖家已发货，请注意查收"), notice(2, "买家已付款，请尽快发货")}));
  // Both taps get this same order N1 as the reply, so the "N2" expected for the second row can
  // only come from the notice itself.
  server.answerJson("qzv.order.item.get", success({{"order", makeOrder("N1", 3, "")}}));
  for (std::size_t index : {0u, 1u}) {
    SCOPED_TRACE(index);
    screen.tapAt(swipeRow(index)->innerCell()->frameInWindow().center());
    settle();
    auto* detail = top<OrderDetailBoard_iPhone>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->orderNum(), index == 0 ? "N1" : "N2");
    // The notice is addressed to the other party: a text naming the seller (卖家) is read by the
    // buyer, and one naming the buyer (买家) by the seller.
    EXPECT_EQ(detail->orderType(), index == 0 ? OrderRole::buyer : OrderRole::seller);
    screen.stack().pop(false);
    settle();
  }
}

TEST_F(TradeNoticesTest, TheRowShowsTheNoticeAndItsShortDate) {
  // The second date is not in the year-month-day form, so its row shows an empty date instead of a
  // wrong one. The first is cut to month and day, "03-07".
  openNotices(Json::array({notice(1, "卖家已发货"), notice(2, "交易关闭", "07/03/2015")}));
  EXPECT_EQ(rowText(0, "#payCell #userSign"), "卖家已发货");
  EXPECT_EQ(rowText(0, "#payCell #nick"), "无线耳机");
  EXPECT_EQ(rowText(0, "#payCell #date"), "03-07");
  EXPECT_EQ(rowText(1, "#payCell #date"), "");
  EXPECT_EQ(PayCell_iphone::shortDate("2015-12-31 23:59:59"), "12-31");
}

}  // namespace
}  // namespace qzv::test
