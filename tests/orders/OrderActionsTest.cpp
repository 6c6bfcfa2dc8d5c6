// The buttons of an order row by role, state, claim and claim window, as
// one table, and the detail row's deleted mark.
#include "common/DateFormatter.h"
#include "orders/OrderActions.h"
#include "tests/orders/OrderFollowUpScreens.h"
#include "tests/support/DeviceZone.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// What a button shows: "" hidden, else "caption@right>SIGNAL" (right "-" for the template's place).
std::string shown(const OrderButton& button) {
  // A hidden button gives "" whatever its caption, place or signal hold, so a "" in the table
  // below checks the hiding alone.
  if (!button.shown) return "";
  return button.caption + "@" + (button.right ? std::to_string(*button.right) : "-") + ">" + button.signal;
}

class OrderActionsTest : public ::testing::Test {
 protected:
  // A text the formatter cannot parse ends the test at value() and never yields some default time.
  TimePoint at(const char* text) { return DateFormatter::defaultDateFormatter().parse(text).value(); }
  DeviceZone zone{"Asia/Shanghai"};
};

TEST_F(OrderActionsTest, TheButtonsFollowRoleStateClaimAndWindow) {
  const TimePoint now = at("2016-01-10 12:00:00");
  const char* inside = "2015-12-31 14:24:00";   // 9.9 days before
  const char* exactly = "2015-12-31 12:00:00";  // 10 days before
  struct Case {
    const char* name;
    std::optional<OrderRole> role;
    int state;
    int rights;
    const char* receipt;
    const char* close;
    const char* remove;
    const char* payment;
  };
  const auto buyer = OrderRole::buyer;
  const auto seller = OrderRole::seller;
  // Captions, places and signals are compared together, because one slot changes its job. The
  // close slot closes an unpaid order for a buyer, yet opens the claim once order_rights is 1.
  // Delete sits at 80 when another button needs the place beside it and at 10 when it stands
  // alone: the buyer at 9.9 days gets the claim button and delete at 80, while at exactly 10 days
  // the claim button is gone and delete is back at 10.
  for (const Case& c : {
           Case{"buyer unpaid", buyer, 1, 0, "", "关闭交易@80>CLOSE", "", "立即支付@->PAYMENT"},
           Case{"buyer paid", buyer, 2, 0, "", "", "", ""},
           Case{"buyer shipped", buyer, 3, 0, "", "", "", "确认收货@->ACCEPT"},
           Case{"buyer claimed", buyer, 4, 1, inside, "查看维权@10>RIGHTSDETAIL", "删除订单@80>DELETES", ""},
           Case{"buyer inside", buyer, 4, 0, inside, "", "删除订单@80>DELETES", "维权@->RIGHTS"},
           Case{"buyer at ten days", buyer, 4, 0, exactly, "", "删除订单@10>DELETES", ""},
           Case{"buyer unreadable", buyer, 4, 0, "yesterday", "", "删除订单@10>DELETES", ""},
           Case{"buyer no receipt", buyer, 4, 0, "", "", "删除订单@10>DELETES", ""},
           Case{"buyer closed", buyer, 5, 0, "", "", "删除订单@10>DELETES", ""},
           Case{"seller unpaid", seller, 1, 0, "", "", "", "关闭交易@->CLOSE"},
           Case{"seller paid", seller, 2, 0, "", "", "", "发货@->SEND"},
           Case{"seller shipped", seller, 3, 0, "", "", "", ""},
           Case{"seller claimed", seller, 4, 1, "", "查看维权@10>RIGHTSDETAIL", "删除订单@80>DELETES", ""},
           Case{"seller inside", seller, 4, 0, inside, "", "删除订单@10>DELETES", ""},
           Case{"seller closed", seller, 5, 0, "", "", "删除订单@10>DELETES", ""},
           Case{"no role", std::nullopt, 1, 0, "", "", "", ""},
       }) {
    SCOPED_TRACE(c.name);
    const Json order = makeOrder("1", c.state, "", {{"order_rights", std::to_string(c.rights)}, {"receipt_date", c.receipt}});
    // None of these orders carries order_del, so the list row and the detail row must give the
    // same buttons.
    for (bool detailRow : {false, true}) {
      const OrderButtons buttons = OrderActions::of(order, c.role, now, detailRow);
      EXPECT_EQ(shown(buttons.close), c.close);
      EXPECT_EQ(shown(buttons.remove), c.remove);
      EXPECT_EQ(shown(buttons.payment), c.payment);
    }
  }
}

TEST_F(OrderActionsTest, OnlyTheDetailRowHidesTheDeleteOfADeletedOrder) {
  const TimePoint now = at("2016-01-10 12:00:00");
  // States 4 and 5 are the ones whose rows above offer delete. With order_del set the list row
  // must still offer it, so the flag counts only when detailRow is true, and for both roles.
  for (int state : {4, 5}) {
    const Json order = makeOrder("1", state, "", {{"order_del", "1"}, {"order_rights", "1"}});
    EXPECT_TRUE(OrderActions::of(order, OrderRole::buyer, now, false).remove.shown);
    EXPECT_FALSE(OrderActions::of(order, OrderRole::buyer, now, true).remove.shown);
    EXPECT_FALSE(OrderActions::of(order, OrderRole::seller, now, true).remove.shown);
  }
}

TEST_F(OrderActionsTest, TheClaimWindowIsReadInTheDeviceZone) {
  // The second check is what tells the zones apart. Two hours past now is exactly 10 days in
  // Shanghai, so the window is shut; read as UTC, the receipt would be only 9 days 16 hours old
  // and the window still open.
  const Json order = makeOrder("1", 4, "1", {{"receipt_date", "2016-01-01 02:00:00"}});
  // 9 days 22 hours after the receipt in Shanghai; in UTC the same text is 8 hours later.
  const TimePoint now = at("2016-01-11 00:00:00");
  EXPECT_TRUE(OrderActions::insideClaimWindow(order, now));
  EXPECT_FALSE(OrderActions::insideClaimWindow(order, now + std::chrono::hours(2)));
  // A receipt date of null counts as outside the window, like the empty and unreadable texts in
  // the table.
  EXPECT_FALSE(OrderActions::insideClaimWindow(makeOrder("1", 4, "1", {{"receipt_date", nullptr}}), now));
}

}  // namespace
}  // namespace qzv::test
