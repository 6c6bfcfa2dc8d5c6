// The product page's first layout: a product with a 3,000-character
// description and 20 reviews laid out in the page's list, the description's
// height measured and the reviews row's inner list filled, beside the same
// five rows at fixed heights (no measurement). Opening a product must feel
// immediate: ours is the whole of what the page does before it is drawn.
#include "bench/support/SideBySide.h"
#include "market/MarketDetailBoard_iPhone.h"
#include "market/MarketRegistration.h"
#include "platform/core/Application.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/text/PangoTextMetrics.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

namespace qzv {
namespace {

constexpr int kDescription = 3'000;
constexpr int kReviews = 20;

Json longProduct() {
  std::string detail;
  const std::string sentence = "面料柔软亲肤，版型修身显瘦，日常通勤、周末出游都合适。";
  while (detail.size() < static_cast<std::size_t>(kDescription) * 3) detail += sentence;
  Json reviews = Json::array(), pictures = Json::array();
  for (int i = 0; i < kReviews; ++i)
    reviews.push_back({{"user_id", 10100 + i}, {"user_nick", "评价人"}, {"eval_date", "2015-03-01 10:20"},
                       {"eval_con", "东西和描述的一样，包装很仔细，发货也快，好评！"}, {"eval_score", 1 + i % 5}});
  for (int i = 0; i < 3; ++i) pictures.push_back({{"img", ""}, {"thum_big", ""}});
  return {{"product_id", "30003"},
          {"product_name", "法式碎花连衣裙"},
          {"product_detail", detail},
          {"product_price", "89.00"},
          {"product_eval", kReviews},
          {"product_good", 0.96},
          {"product_imgs", pictures},
          {"product_extras", Json::array({{{"extra_id", 1}, {"extra_name", "礼盒包装"}, {"extra_price", "5.00"}}})},
          {"product_evals", reviews},
          {"user", {{"user_id", "20001"}, {"user_nick", "小青的衣橱"}}}};
}

struct ProductPage {
  ProductPage() {
    registerMarket(app.app());
    app->install<TextMetrics>(std::make_shared<PangoTextMetrics>(app.app()));
  }
  // A fresh list of the page's size whose rows `fill` sets.
  std::shared_ptr<ListView> list(ListView::Hook fill) {
    auto made = View::make<ListView>(app.app());
    made->setFrame({0, 0, 320, 454});
    made->whileReloading(std::move(fill));
    return made;
  }
  test::TestApp app;
  Json product = longProduct();
};

void BM_FirstLayoutOfALongProduct(benchmark::State& state) {
  ProductPage page;
  // The rows once, to replay at their heights without measuring.
  std::vector<ListItem> rows;
  page.list([&page](ListView& list) { MarketDetailBoard_iPhone::fillRows(list, page.app.app(), page.product); })
      ->reloadData();
  auto once = page.list([&page, &rows](ListView& list) {
    MarketDetailBoard_iPhone::fillRows(list, page.app.app(), page.product);
    for (std::size_t i = 0; i < list.total(); ++i) {
      const ListItemView row = list.item(i);
      rows.push_back({row.cellClass, row.data, row.size, row.rule, row.insets});
    }
  });
  once->reloadData();
  bench::SideBySide sides(state);
  for (auto _ : state) {
    auto measured = page.list([&page](ListView& list) {
      MarketDetailBoard_iPhone::fillRows(list, page.app.app(), page.product);
    });
    auto fixed = page.list([&rows](ListView& list) {
      list.setTotal(rows.size());
      for (std::size_t i = 0; i < rows.size(); ++i) list.setItem(i, rows[i]);
    });
    sides.ours([&] {
      measured->reloadData();
      measured->layoutIfNeeded();
      benchmark::DoNotOptimize(measured->visibleCells().size());
    });
    sides.baseline([&] {
      fixed->reloadData();
      fixed->layoutIfNeeded();
      benchmark::DoNotOptimize(fixed->visibleCells().size());
    });
  }
  sides.report();
}
BENCHMARK(BM_FirstLayoutOfALongProduct)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
