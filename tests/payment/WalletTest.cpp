/*
 * Exercises the wallet and the pages reached from it: the totals, the withdrawal form and its done
 * page, the records of deposits and withdrawals, and the income and expense tabs. Replies are
 * scripted on a fake server before the action that asks for them, and the tests then read the
 * texts on screen and the requests sent. The records tests rely on the list replies set in the
 * fixture, and the tab tests extend that fixture with one reply for each tab. Some tests also set
 * flags in the app's shared models, or call those models, to see how a page and a model affect
 * each other.
 */
#include "payment/PocketBoard_iPhone.h"
#include "payment/PocketInOutBoard_iPhone.h"
#include "payment/PocketInOutDetailCell_iPhone.h"
#include "payment/PocketLogBoard_iPhone.h"
#include "payment/PocketMoneyBoard_iPhone.h"
#include "payment/PocketMoneySuccessBoard_iPhone.h"
#include "payment/PocketPayBoard_iPhone.h"

#include "common/BoardKinds.h"
#include "market/WearsModel.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/view/Label.h"
#include "social/FindModel.h"
#include "tests/payment/PaymentScreens.h"
#include "tests/support/ui/PendingPageBoard.h"

#include <chrono>

namespace qzv::test {
namespace {

using namespace std::chrono;

class WalletTest : public PaymentScreens {
 protected:
  // One deposit and one withdrawal with different trade numbers, so a row's text shows which list
  // it came from.
  WalletTest() {
    server.answerJson("qzv.deposit.records.get", success({{"depositRecordsArray", Json::array({topUp("1001")})}}));
    server.answerJson("qzv.cash.records.get", success({{"cashRecordsArray", Json::array({withdrawal("2001")})}}));
  }
  // Carries a pay_way, whose name the records page adds after the trade number. A withdrawal has
  // none, so its row shows the number alone.
  static Json topUp(const std::string& no) {
    return {{"trade_no", no}, {"trade_price", "50.00"}, {"trade_date", "2026-01-30 10:00"},
            {"pay_status", {{"pay_status_name", "已支付"}}}, {"pay_way", {{"way_name", "支付宝钱包"}}}};
  }
  static Json withdrawal(const std::string& no) {
    return {{"trade_no", no}, {"trade_price", "100.00"}, {"trade_date", "2026-01-29 09:00"},
            {"pay_status", {{"pay_status_name", "处理中"}}}};
  }
  PocketBoard_iPhone* openWallet() {
    auto wallet = screen.open<PocketBoard_iPhone>();
    settle();
    return wallet.get();
  }
  // Taps row `index` of "#list" in its middle.
  bool tapRow(std::size_t index) {
    // The tap goes through window coordinates rather than straight to the cell, so it takes the
    // same route as a finger. It returns false when the list or the row is missing, and settles
    // afterwards so that callers can read the result at once.
    ListView* list = screen.list("#list");
    TemplateCell* cell = list ? list->cellAt(index) : nullptr;
    if (!cell) return false;
    const Rect frame = cell->frameInWindow();
    screen.tapAt({frame.x + frame.width / 2, frame.y + frame.height / 2});
    settle();
    return true;
  }
  std::string rowText(std::size_t index, std::string_view selector) {
    ListView* list = screen.list("#list");
    TemplateCell* cell = list ? list->cellAt(index) : nullptr;
    // A missing row yields a marker text, so the comparison fails with a readable message instead
    // of dereferencing null.
    return cell ? cell->query(selector).text() : "(no row)";
  }
  std::size_t rows() {
    ListView* list = screen.list("#list");
    return list ? list->total() : 0;
  }
};

TEST_F(WalletTest, TheWalletCellShowsExactSumsWithTheIncomeColoured) {
  struct Case {
    Json summary;
    std::string account, today;
  };
  // Sums may come as strings or as numbers, and a missing income or expenditure counts as zero. So
  // 12.5 shows as ￥12.50, and a summary holding just a price shows ￥0.00/￥0.00 for the day.
  // 16777217.01 is beyond what a 32-bit float can hold and must still show to the cent.
  const std::vector<Case> cases = {
      {{{"price", "12.5"}, {"income", {{"today_price", 3}}}, {"expenditure", {{"today_price", "1.2"}}}},
       "￥12.50", "￥3.00/￥1.20"},
      {{{"price", "16777217.01"}, {"expenditure", {{"today_price", "0.1"}}}}, "￥16777217.01", "￥0.00/￥0.10"},
      // Floats are read to the cent; amounts out of range show as the reply gave them.
      {{{"price", 12345678901234.56}}, "￥12345678901234.56", "￥0.00/￥0.00"},
      {{{"price", 1e300}}, "1e+300", "￥0.00/￥0.00"},
      {{{"price", 99999999999999999LL}}, "99999999999999999", "￥0.00/￥0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    // Scripted before the wallet opens, because the page asks for its totals when it appears.
    server.answerJson("qzv.wallet.total.get", success({{"walletTotal", c.summary}}));
    openWallet();
    EXPECT_EQ(screen.text("#account"), c.account);
    EXPECT_EQ(screen.text("#today"), c.today);
    auto* today = dynamic_cast<Label*>(screen.find("#today"));
    ASSERT_TRUE(today);
    ASSERT_EQ(today->spans().size(), 1u);
    EXPECT_EQ(today->spans()[0].start, 0u);
    // The length counts characters, not bytes: "￥3.00" is five characters but seven bytes in
    // UTF-8. Five fits every case because the incomes used here have one digit before the point; a
    // larger income in the table would need another number.
    EXPECT_EQ(today->spans()[0].length, c.today.find('/') == std::string::npos ? 0u : 5u) << "only ￥x.xx of the income";
    EXPECT_EQ(today->spans()[0].color, Color::rgb(200, 100, 240));
    EXPECT_FALSE(screen.isLoadingTipShown());
  }
}

TEST_F(WalletTest, EveryAppearanceAsksAgainAndOnlyAGoodReplyChangesTheFiguresAFailureSaysSo) {
  server.answerJson("qzv.wallet.total.get", success({{"walletTotal", {{"price", "12.5"}}}}));
  auto* wallet = openWallet();
  EXPECT_EQ(screen.text("#account"), "￥12.50");
  // Set before leaving the wallet, so that it answers the request made on the way back. This
  // failure carries the server's own message, which becomes the tip, whereas the 500 further down
  // has none and gives the general network tip.
  server.answerJson("qzv.wallet.total.get", envelope("Fail", "稍后再试"));
  ASSERT_TRUE(screen.tap("#recharge"));
  settle();
  EXPECT_TRUE(dynamic_cast<PocketPayBoard_iPhone*>(screen.top()));
  screen.stack().popTo(*wallet, false);
  settle();
  // One request from the first opening and one from the return.
  EXPECT_EQ(sent("qzv.wallet.total.get"), 2u);
  EXPECT_EQ(screen.text("#account"), "￥12.50");
  EXPECT_EQ(tip(), "稍后再试");
  screen.advance(3);
  server.answer("qzv.wallet.total.get", FakeReply::withStatus(500, ""));
  ASSERT_TRUE(screen.tap("#reflect"));
  settle();
  EXPECT_TRUE(dynamic_cast<PocketMoneyBoard_iPhone*>(screen.top()));
  screen.stack().popTo(*wallet, false);
  settle();
  EXPECT_EQ(screen.text("#account"), "￥12.50");
  EXPECT_EQ(tip(), "网络错误！") << "a failure says so rather than leaving the figures without a word";
  ASSERT_TRUE(screen.tap("#question"));
  settle();
  EXPECT_EQ(screen.top(), wallet) << "help opens nothing";
}

TEST_F(WalletTest, AWithdrawalIsCheckedInOrderAndSentOnceAtATime) {
  struct Case {
    std::string price, account, name;
    std::string tip;  // "" when sent
    std::string sentPrice;
  };
  // Eleven digits; the case with ten is refused as a wrong account.
  const std::string acc11 = "13812345678";
  // The first failing check decides the tip, in the order price, account, name. "0.5" is both too
  // small and not whole, and gets the tip for too small. "01" is large enough but not written as a
  // whole number. Exact amounts end at 92233720368547758.07, the largest signed 64-bit count of
  // cents, so one cent more is refused while 92233720368547758 still goes out. A sign or spaces do
  // not matter: "+20" is sent as 20.00, and the account and name are trimmed.
  const std::vector<Case> cases = {
      {"", acc11, "林涛", "金额不能为空！", ""},
      {"   ", acc11, "林涛", "金额不能为空！", ""},
      {"0.5", acc11, "林涛", "金额不能低于1元！", ""},
      {"abc", acc11, "林涛", "金额不能低于1元！", ""},
      {"1.5", acc11, "林涛", "金额需为整数！", ""},
      {"01", acc11, "林涛", "金额需为整数！", ""},
      {"20", " ", "林涛", "帐户不能为空！", ""},
      {"20", "1381234567", "林涛", "请输入正确账号！", ""},
      {"20", acc11, "  ", "姓名不能为空！", ""},
      {"+20", " " + acc11 + " ", " 林涛 ", "", "20.00"},
      {"123456789", acc11, "林涛", "", "123456789.00"},
      // Amounts past what an exact amount holds are malformed, not small.
      {"1" + std::string(30, '0'), acc11, "林涛", "金额需为整数！", ""},
      {"1e30", acc11, "林涛", "金额需为整数！", ""},
      {"92233720368547758.08", acc11, "林涛", "金额需为整数！", ""},
      {"92233720368547759", acc11, "林涛", "金额需为整数！", ""},
      {"-1" + std::string(30, '0'), acc11, "林涛", "金额不能低于1元！", ""},
      {"1e-30", acc11, "林涛", "金额不能低于1元！", ""},
      {"92233720368547758", acc11, "林涛", "", "92233720368547758.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.price + "\" \"" + c.account + "\"");
    server.clearRequests();
    // With no reply the withdrawal stays in flight, which the second commit at the end of the loop
    // depends on.
    server.answer("qzv.cash.records.add", FakeReply::none());
    auto* board = open(Board::make<PocketMoneyBoard_iPhone>(app()));
    screen.type("#price", c.price);
    screen.type("#account", c.account);
    screen.type("#name", c.name);
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
    EXPECT_EQ(screen.top(), board);
    if (!c.tip.empty()) {
      EXPECT_EQ(tip(), c.tip);
      EXPECT_EQ(sent("qzv.cash.records.add"), 0u);
      // A refused form has sent nothing, so there are no fields to compare.
      continue;
    }
    EXPECT_EQ(sent("qzv.cash.records.add"), 1u);
    EXPECT_EQ(lastField("qzv.cash.records.add", "price"), c.sentPrice);
    EXPECT_EQ(lastField("qzv.cash.records.add", "acc"), acc11);
    EXPECT_EQ(lastField("qzv.cash.records.add", "name"), "林涛");
    EXPECT_FALSE(screen.isLoadingTipShown());
    // A second commit while the first is in flight sends nothing.
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
    EXPECT_EQ(sent("qzv.cash.records.add"), 1u);
  }
}

TEST_F(WalletTest, ARefusedOrFailedWithdrawalKeepsTheFormAndLetsTheNextOneGo) {
  // One board serves all three attempts and the form is filled in once, so the later commits
  // succeed only if the failures left the fields as they were.
  auto* board = open(Board::make<PocketMoneyBoard_iPhone>(app()));
  screen.type("#price", "100");
  screen.type("#account", "13812345678");
  screen.type("#name", "林涛");
  server.answerJson("qzv.cash.records.add", envelope("Fail", "余额不足"));
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_EQ(tip(), "余额不足");
  EXPECT_EQ(screen.top(), board);
  EXPECT_EQ(screen.text("#price"), "100");
  server.answer("qzv.cash.records.add", FakeReply::withStatus(500, ""));
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  // The count rises with each commit, which shows that a refusal by the server ends the in-flight
  // state that blocks a second request. The third commit shows the same for a 500.
  EXPECT_EQ(sent("qzv.cash.records.add"), 2u);
  EXPECT_EQ(screen.top(), board);
  server.answerJson("qzv.cash.records.add", success({{"trade_no", "C1"}}));
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  EXPECT_EQ(sent("qzv.cash.records.add"), 3u);
  EXPECT_TRUE(dynamic_cast<PocketMoneySuccessBoard_iPhone*>(screen.top()));
}

TEST_F(WalletTest, TheDoneBoardMasksTheAccountAndDatesTheArrivalThreeDaysOn) {
  struct Case {
    std::string account, price;
    std::string masked, shownPrice;
  };
  const std::vector<Case> cases = {
      {"13812345678", "20", "支付宝138****5678", "￥20.00"},
      {"linta@mail.example", "+5", "支付宝lin****ail.", "￥5.00"},
      {"12345", "100", "支付宝123****", "￥100.00"},
      {"张三丰@例子.中国的邮箱", "1", "支付宝张三丰****中国的邮", "￥1.00"},
  };
  // The manual clock makes the date predictable. Three days after 30 January crosses the end of
  // the month: 31 January, 1 February, 2 February.
  app().manualClock()->set(sys_days{year{2026} / January / 30} + hours(12));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    auto done = Board::make<PocketMoneySuccessBoard_iPhone>(app());
    // Account and price are handed over before the board opens, as the withdrawal form would
    // otherwise have supplied them.
    done->setAccount(c.account);
    done->setPrice(c.price);
    open(done);
    EXPECT_EQ(screen.text("#account"), c.masked);
    EXPECT_EQ(screen.text("#price"), c.shownPrice);
    EXPECT_EQ(screen.text("#date"), "预计到账时间：2026年02月02日");
    EXPECT_FALSE(screen.top()->navigationItem().button(BarSide::left)) << "no way back but on";
  }
}

TEST_F(WalletTest, RecordsShowTheirKindAndBackLandsOnTheWalletInOneStep) {
  auto* wallet = openWallet();
  ASSERT_TRUE(screen.tap("#reflect"));
  settle();
  screen.type("#price", "20");
  screen.type("#account", "13812345678");
  screen.type("#name", "林涛");
  server.answerJson("qzv.cash.records.add", success({{"trade_no", "C1"}}));
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  ASSERT_TRUE(dynamic_cast<PocketMoneySuccessBoard_iPhone*>(screen.top()));
  ASSERT_TRUE(screen.tap("#commit"));
  settle();
  ASSERT_TRUE(dynamic_cast<PocketLogBoard_iPhone*>(screen.top()));
  // Coming from a withdrawal, the records open on the withdrawals tab, and the deposits are not
  // asked for until their tab is tapped.
  EXPECT_EQ(sent("qzv.cash.records.get"), 1u);
  EXPECT_EQ(sent("qzv.deposit.records.get"), 0u);
  EXPECT_EQ(lastField("qzv.cash.records.get", "page_size"), "20");
  EXPECT_FALSE(screen.isVisible("#imgOne"));
  EXPECT_TRUE(screen.isVisible("#imgTwo"));
  EXPECT_EQ(rowText(0, "#tips"), "流水号：2001");
  // The reply holds a plain 100.00; the sign comes from the kind of record, minus for a withdrawal
  // and plus for a deposit.
  EXPECT_EQ(rowText(0, "#price"), "-100.00");
  EXPECT_EQ(rowText(0, "#status"), "处理中");

  ASSERT_TRUE(screen.tap("#payTab"));
  settle();
  EXPECT_EQ(sent("qzv.deposit.records.get"), 1u);
  EXPECT_TRUE(screen.isVisible("#imgOne"));
  EXPECT_EQ(rowText(0, "#tips"), "流水号：1001  支付宝钱包");
  EXPECT_EQ(rowText(0, "#price"), "+50.00");
  EXPECT_EQ(rowText(0, "#date"), "2026-01-30 10:00");

  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  // A single tap on back skips the done page and the filled-in form, so a finished withdrawal
  // cannot be committed again by going back.
  EXPECT_EQ(screen.top(), wallet);
  EXPECT_EQ(screen.stack().depth(), 1u);
}

TEST_F(WalletTest, RecordsWithoutAWalletBelowStayAndAFailureTakesTheTipDown) {
  // A board that is not a wallet lies below, so back finds no wallet to land on and the records
  // stay on top.
  screen.open(Board::make<PendingPageBoard>(app(), "充值详情"));
  settle();
  server.answer("qzv.deposit.records.get", FakeReply::withStatus(500, ""));
  auto records = Board::make<PocketLogBoard_iPhone>(app());
  screen.stack().push(records, false);
  settle();
  // Opened on its own, the page starts with the deposits, unlike after a withdrawal.
  EXPECT_EQ(sent("qzv.deposit.records.get"), 1u);
  EXPECT_FALSE(screen.isLoadingTipShown());
  EXPECT_EQ(tip(), "网络错误！");
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  EXPECT_EQ(screen.top(), records.get());
}

TEST_F(WalletTest, AnIncomeAndExpenseAmountIsSignedByItsValue) {
  // Only an amount above zero gets a plus, so "0" shows as -￥0.00. The sign stands before the
  // currency mark, as in -￥5.00, and text that is not a number comes back unchanged.
  const std::vector<std::pair<Json, std::string>> cases = {
      {"12.5", "+￥12.50"}, {-5, "-￥5.00"}, {"0", "-￥0.00"}, {"abc", "abc"}, {"-0.01", "-￥0.01"},
      {"16777217.03", "+￥16777217.03"}};
  for (const auto& [amount, text] : cases) {
    EXPECT_EQ(PocketInOutDetailCell_iPhone::amountText(amount), text) << amount;
  }
}

// Adds the replies behind the three income and expense tabs and keeps the wallet's own, because
// the tabs are reached through the wallet.
class InOutTest : public WalletTest {
 protected:
  // The three lists name their fields differently: the amount is price, give_price or iae_price,
  // and the gift's is a negative number while the others are strings. The user group reply serves
  // the lookup made when a group row is opened.
  InOutTest() {
    server.answerJson("qzv.product.iae.get",
                      success({{"productIAEArray",
                                Json::array({{{"product", {{"product_id", 77}, {"product_name", "连衣裙"},
                                                            {"product_imgs", Json::array({{{"thum_img", ""}}})}}},
                                              {"price", "12.5"}, {"iae_date", "2026-01-02"}}})}}));
    server.answerJson("qzv.gift.iae.get",
                      success({{"giftGiveArray", Json::array({{{"gift", {{"gift_name", "玫瑰"}, {"gift_img", ""}}},
                                                               {"give_price", -5}, {"give_date", "2026-01-03"}}})}}));
    server.answerJson("qzv.group.iae.get",
                      success({{"groupIAEArray",
                                Json::array({{{"user_group", {{"group_id", 501}, {"group_name", "跑步群"}}},
                                              {"iae_price", "30"}, {"iae_date", "2026-01-04"}}})}}));
    server.answerJson("qzv.usergroup.item.get",
                      success({{"userGroup", {{"group_id", 501}, {"group_name", "跑步群"}}}}));
  }
  PocketInOutBoard_iPhone* openInOut() {
    openWallet();
    // EXPECT is used because ASSERT returns without a value and so compiles only in void
    // functions. If the tap fails, the cast gives null and the tests stop at their own check.
    EXPECT_TRUE(screen.tap("#inouts"));
    settle();
    return dynamic_cast<PocketInOutBoard_iPhone*>(screen.top());
  }
  void tapTab(const char* marker) {
    // A failed ASSERT here leaves this helper alone; the calling test runs on.
    ASSERT_TRUE(screen.tap(marker));
    settle();
  }
};

TEST_F(InOutTest, EachTabAsksForItsKindAndItsRowsOpenTheirOwnPage) {
  auto* board = openInOut();
  ASSERT_TRUE(board);
  EXPECT_EQ(lastField("qzv.product.iae.get", "page_size"), "20");
  EXPECT_TRUE(screen.isVisible("#imgOne"));
  EXPECT_EQ(rowText(0, "#titile"), "连衣裙");
  EXPECT_EQ(rowText(0, "#price"), "+￥12.50");

  // Raised first so the test can see that opening the product page clears it.
  app().shared<WearsModel>().setLoaded(true);
  ASSERT_TRUE(tapRow(0));
  EXPECT_NE(screen.top(), board) << "the product page";
  EXPECT_FALSE(app().shared<WearsModel>().loaded());
  screen.stack().popTo(*board, false);
  settle();

  tapTab("#giftsTab");
  // Gifts are asked for with a page size of 999, whereas the products tab asks for 20.
  EXPECT_EQ(lastField("qzv.gift.iae.get", "page_size"), "999");
  EXPECT_EQ(rowText(0, "#titile"), "玫瑰");
  EXPECT_EQ(rowText(0, "#price"), "-￥5.00");
  ASSERT_TRUE(tapRow(0));
  EXPECT_EQ(screen.top(), board) << "a gift opens nothing";

  tapTab("#teamTab");
  EXPECT_EQ(rowText(0, "#titile"), "跑步群");
  // Taken before the tap, so a page pushed twice would show as depth + 2. The same number is
  // compared again after coming back.
  const std::size_t depth = screen.stack().depth();
  ASSERT_TRUE(tapRow(0));
  settle();
  EXPECT_EQ(screen.stack().depth(), depth + 1) << "exactly one group page";
  EXPECT_TRUE(screen.top()->isOfKind(BoardKinds::groupDetail));
  EXPECT_EQ(lastField("qzv.usergroup.item.get", "gid"), "501");

  // Back from the group page: the groups tab is asked for again and kept.
  screen.stack().popTo(*board, false);
  settle();
  EXPECT_EQ(board->type(), "group");
  EXPECT_TRUE(screen.isVisible("#imgThree"));
  EXPECT_FALSE(screen.isVisible("#imgOne"));
  EXPECT_EQ(rowText(0, "#titile"), "跑步群");
  EXPECT_EQ(screen.stack().depth(), depth);

  // Another board's lookup through the shared model opens nothing here.
  app().shared<FindModel>().getUserGroupItem(Json(501));
  settle();
  EXPECT_EQ(screen.top(), board);

  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  settle();
  EXPECT_TRUE(dynamic_cast<PocketBoard_iPhone*>(screen.top()));
}

TEST_F(InOutTest, ALateReplyOfTheTabLeftBehindFillsNothing) {
  auto* board = openInOut();
  ASSERT_TRUE(board);
  FakeReply late = FakeReply::json(success({{"giftGiveArray", Json::array({{{"gift", {{"gift_name", "玫瑰"}}}}})}}));
  // The delay makes the gifts arrive after the groups, which are answered in the normal way.
  late.delay = qzv::seconds(3);
  server.answer("qzv.gift.iae.get", late);
  ASSERT_TRUE(screen.tap("#giftsTab"));
  // The groups tab is chosen while the gifts are still on their way.
  ViewSignal team(std::string(PocketInOutBoard_iPhone::declaredClass), "team");
  // The signal is handed straight to the board, which changes tab while the gifts request is still
  // open.
  board->receive(team);
  settle();
  EXPECT_EQ(rowText(0, "#titile"), "跑步群");
  // Lets the three seconds pass so the late gifts can arrive. The groups must stay, since the
  // reply belongs to a tab no longer shown.
  screen.advance(3);
  EXPECT_EQ(board->type(), "group");
  EXPECT_EQ(rowText(0, "#titile"), "跑步群") << "the gifts that came late are not shown as groups";
  EXPECT_FALSE(screen.isLoadingTipShown());
}

}  // namespace
}  // namespace qzv::test
