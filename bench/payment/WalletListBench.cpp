// The lists of the wallet and the gifts: a 999-row income-and-expense reply
// (what a tab tap asks for) from its JSON text to a laid-out list, beside
// the parsing alone; and a page of 20 gifts appended to a received-gifts
// list that already holds 1,000 rows, with the rows in view laid out.
#include "common/Pager.h"
#include "payment/PaymentRegistration.h"
#include "payment/WalletLists.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/ApiReply.h"
#include "platform/api/ApiResponder.h"
#include "platform/core/Application.h"
#include "platform/ui/list/ListView.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

namespace qzv {
namespace {

// Reply texts and gift rows are built once, outside the timed loops. Each list benchmark sets a
// fill hook that reads its rows by reference at reload, so new rows must be in place before
// reloadData(), and layoutIfNeeded() must follow before the visible cells are counted. The
// parse-only benchmark repeats the first step of the income run on the same text, so the list's
// share is the difference between the two times. The gift run has no such floor and feeds its rows
// through a Pager with replies delivered by hand.
constexpr int kIncomeRows = 999;
constexpr int kListed = 1'000;
constexpr int kPage = 20;

std::string incomeReply() {
  Json rows = Json::array();
  // Amounts alternate in sign from row 0: -12.50, 30.00, -12.50 and so on, so 500 of the 999 rows
  // are negative.
  for (int i = 0; i < kIncomeRows; ++i)
    rows.push_back({{"user_group", {{"group_id", 500 + i}, {"group_name", "群组" + std::to_string(i)},
                                    {"group_imgs", Json::array({{{"group_img_thum", "http://127.0.0.1:9/g.png"}}})}}},
                    {"iae_price", i % 2 ? "30.00" : "-12.50"},
                    {"iae_date", "2026-12-12 08:00"}});
  return toJsonText(Json{{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}}, {"groupIAEArray", rows}});
}

// Numbering starts at `from`, so two calls can run on without overlap: giftRows(1000, 20) covers i
// = 1000 to 1019, and its first row gets gender_id 1 and give_num 2, as 1000 % 3 is 1.
Json giftRows(int from, int count) {
  Json rows = Json::array();
  for (int i = from; i < from + count; ++i)
    rows.push_back({{"user", {{"user_nick", "小明"}, {"user_age", 24},
                              {"user_imgs", Json::array({{{"img_url", "http://127.0.0.1:9/a.png"}}})}}},
                    {"user_gender", {{"gender_id", 1 + i % 2}, {"gender_img", "http://127.0.0.1:9/s.png"}}},
                    {"gift", {{"gift_name", "玫瑰"}, {"gift_img", "http://127.0.0.1:9/r.png"}, {"gift_price", "1.00"}}},
                    {"give_num", 1 + i % 3},
                    {"give_price", "3.00"},
                    {"give_date", "2026-12-18 10:00"}});
  return rows;
}

struct WalletList {
  WalletList() : list(View::make<ListView>(app.app())) {
    registerPayment(app.app());
    WalletLists::addCellClasses(app.app());
    list->setFrame({0, 104, 320, 464});
  }
  // Must stay declared before `list`: members are constructed in this order and the list is made
  // from the app. On destruction the list goes first.
  test::TestApp app;
  std::shared_ptr<ListView> list;
};

void BM_IncomeReplyToLaidOutList(benchmark::State& state) {
  WalletList fixture;
  const std::string text = incomeReply();
  Json rows;
  fixture.list->whileReloading([&rows](ListView& list) {
    list.setTotal(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      list.setItem(i, {"PocketInOutDetailCell_iPhone", rows[i], {list.lineBreadth(), 50}, ListRule::shortestLine, {}});
  });
  for (auto _ : state) {
    rows = Json::parse(text)["groupIAEArray"];
    fixture.list->reloadData();
    fixture.list->layoutIfNeeded();
    benchmark::DoNotOptimize(fixture.list->visibleCells().size());
  }
  state.SetItemsProcessed(state.iterations() * kIncomeRows);
}
BENCHMARK(BM_IncomeReplyToLaidOutList)->Unit(benchmark::kMillisecond);

void BM_IncomeReplyParsedOnly(benchmark::State& state) {
  const std::string text = incomeReply();
  for (auto _ : state) {
    // Taken out by value, since the parsed document is a temporary that ends with this statement.
    Json rows = Json::parse(text)["groupIAEArray"];
    benchmark::DoNotOptimize(rows.size());
  }
  state.SetItemsProcessed(state.iterations() * kIncomeRows);
}
BENCHMARK(BM_IncomeReplyParsedOnly)->Unit(benchmark::kMillisecond);

void BM_GiftPageAppendedToAThousand(benchmark::State& state) {
  WalletList fixture;
  const Json first = giftRows(0, kListed);
  const Json page = giftRows(kListed, kPage);
  ApiResponder asker(fixture.app.app());
  ApiMessagePtr sent;
  // Each ask leaves its message in `sent`, whatever the page number. This is the one place that
  // assigns it, so restart() or more() must have asked before *sent is read.
  Pager pager([&](int) { return sent = asker.sendMessage("message.GiftController.getGiftGiveItem"); });
  fixture.list->whileReloading([&pager](ListView& list) {
    const Json& rows = pager.rows();
    list.setTotal(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      list.setItem(i, {"GiftCell_iPhone", rows[i], {list.lineBreadth(), 150}, ListRule::shortestLine, {}});
  });
  for (auto _ : state) {
    // Every iteration starts again from 1,000 rows, delivered untimed as a single first page.
    // Without the restart the list would grow by 20 rows each time round.
    state.PauseTiming();
    pager.restart();
    pager.arrived(ApiReply(*sent), {{"total_page", 60}}, first);
    sent->cancel();
    pager.more();
    state.ResumeTiming();
    pager.arrived(ApiReply(*sent), {{"total_page", 60}}, page);
    sent->cancel();
    fixture.list->reloadData();
    fixture.list->layoutIfNeeded();
    benchmark::DoNotOptimize(fixture.list->visibleCells().size());
  }
  // Counts all 1,020 rows, not just the 20 that arrived, because the hook sets every row again at
  // reload.
  state.SetItemsProcessed(state.iterations() * (kListed + kPage));
}
BENCHMARK(BM_GiftPageAppendedToAThousand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
