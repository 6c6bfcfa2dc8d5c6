// The claim detail with 100 statements by both sides, each with a text of
// one to four lines and 0 to 12 photos.
// - A reply to laid-out rows: the reply text parsed, the rows described
//   (each statement's text measured for its height) and the rows in view
//   built from their templates with their photo grids, beside parsing the
//   reply alone.
// - The first layout: a new list given the rows with measured heights,
//   beside the same rows at a fixed height.
// Both sides of each run in the same loop (SideBySide), so "ratio"
// compares like with like.
#include "accounts/CurrentUserStore.h"
#include "bench/support/SideBySide.h"
#include "orders/ClaimDetailRows.h"
#include "orders/OrdersRegistration.h"
#include "orders/RightsClaimRecord.h"
#include "platform/core/Application.h"
#include "platform/ui/list/ListView.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qzv {
namespace {

constexpr int kStatements = 100;
constexpr int kOwnId = 10001;

Json member(int id, const char* nick) {
  return {{"user_id", id}, {"user_nick", nick}, {"user_age", "26"},
          {"user_gender", {{"gender_id", id == kOwnId ? 2 : 1}, {"gender_img", ""}}},
          {"user_imgs", Json::array({{{"img_url", "http://127.0.0.1:9/a.png"}}})}};
}

std::string replyText() {
  static const char* const texts[] = {
      "收到的耳机左耳没有声音。",
      "发货前测试过是好的，可能是运输途中受损，可以寄回检测，运费我来出。",
      "寄回检测的地址收到了，已经寄出，单号稍后补上。卖家说的检测需要几天？请尽快处理，我这边还等着用。",
      "客服已介入，请双方在三日内补充证据。逾期未补充的一方将按现有材料判定，判定结果以平台通知为准，谢谢配合。"};
  Json details = Json::array();
  for (int i = 0; i < kStatements; ++i) {
    Json photos = Json::array();
    for (int p = 0; p < (i * 5) % 13; ++p)
      photos.push_back({{"img", "http://127.0.0.1:9/p" + std::to_string(p) + ".jpg"},
                        {"img_thum", "http://127.0.0.1:9/t" + std::to_string(p) + ".jpg"}});
    details.push_back({{"detail_con", texts[i % 4]},
                       {"detail_date", "2015-12-30 09:12:00"},
                       {"detail_imgs", photos},
                       {"detail_user", i % 2 ? member(kOwnId, "小青") : member(20002, "阿豪")}});
  }
  const Json claim = {{"rights_num", "WQ20151230001"},
                      {"rights_date", "2015-12-30"},
                      {"rights_price", "599.00"},
                      {"rights_status", {{"status_id", 1}, {"status_name", "维权中"}}},
                      {"rights_order", {{"order_num", "201512250003"}}},
                      {"rights_user", member(kOwnId, "小青")},
                      {"rights_details", details},
                      {"rights_result", {{"result_detail", "客服已介入"}}}};
  return Json{{"msg", "Success"}, {"msgdetail", ""}, {"userRights", claim}}.dump();
}

struct Detail {
  Detail() {
    registerOrders(app.app());
    CurrentUserStore(app.app()).replace(member(kOwnId, "小青"));
  }
  std::shared_ptr<ListView> newList() {
    auto list = View::make<ListView>(app.app());
    list->setFrame({0, 0, 320, 504});
    return list;
  }
  test::TestApp app;
};

void BM_ClaimDetailReplyToLaidOutRows(benchmark::State& state) {
  Detail detail;
  const std::string reply = replyText();
  auto list = detail.newList();
  Json claim;
  list->whileReloading([&](ListView& l) { ClaimDetailRows::fill(detail.app.app(), l, claim); });
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] {
      claim = Json::parse(reply)["userRights"];
      list->reloadData();
      list->layoutIfNeeded();
      benchmark::DoNotOptimize(list->visibleCells().size());
    });
    sides.baseline([&] {
      const Json parsed = Json::parse(reply);
      benchmark::DoNotOptimize(RightsClaimRecord(parsed["userRights"]).statements().size());
    });
  }
  sides.report();
  state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_ClaimDetailReplyToLaidOutRows)->Unit(benchmark::kMillisecond);

void BM_ClaimDetailFirstLayoutMeasuredBesideFixed(benchmark::State& state) {
  Detail detail;
  const Json claim = Json::parse(replyText())["userRights"];
  const Json& statements = RightsClaimRecord(claim).statements();
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] {
      auto list = detail.newList();
      list->whileReloading([&](ListView& l) { ClaimDetailRows::fill(detail.app.app(), l, claim); });
      list->reloadData();
      list->layoutIfNeeded();
      benchmark::DoNotOptimize(list->itemFrame(kStatements + 1).y);
    });
    sides.baseline([&] {
      auto list = detail.newList();
      list->whileReloading([&](ListView& l) {
        l.setTotal(statements.size());
        for (std::size_t i = 0; i < statements.size(); ++i)
          l.setItem(i, {CellClassName("ActivistDetailCell_iPhone"), statements[i], {l.lineBreadth(), 200},
                        ListRule::shortestLine, {}});
      });
      list->reloadData();
      list->layoutIfNeeded();
      benchmark::DoNotOptimize(list->itemFrame(kStatements - 1).y);
    });
  }
  sides.report();
  state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_ClaimDetailFirstLayoutMeasuredBesideFixed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
