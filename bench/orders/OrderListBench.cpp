// A page of 20 orders arriving while the order list holds 1,000: the page
// appended, the list's rows rebuilt and the rows in view filled from their
// template through the action table, beside a reload of as many fixed rows
// of a cell built in code, the floor of the list's own work. Both sides
// run in the same loop (SideBySide), so "ratio" compares like with like.
#include "bench/support/SideBySide.h"
#include "orders/OrderRowCell.h"
#include "orders/OrdersRegistration.h"
#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

namespace qzv {
namespace {

constexpr int kListed = 1'000;
constexpr int kPage = 20;

Json orders(int count, int first) {
  Json items = Json::array();
  for (int i = 0; i < count; ++i) {
    const int state = 1 + (first + i) % 5;
    items.push_back({{"order_num", std::to_string(201512280000 + first + i)},
                     {"order_status", {{"order_status_id", std::to_string(state)}, {"order_status_name", "状态"}}},
                     {"product", {{"product_id", "30011"}, {"product_name", "无线降噪耳机"}, {"product_price", "599.00"},
                                  {"product_imgs", Json::array({{{"thum_img", "http://127.0.0.1:9/p.png"}}})},
                                  {"product_extras", Json::array({{{"extra_name", "黑"}, {"extra_price", "20.00"}}})}}},
                     {"product_num", "1"},
                     {"order_date", "2015-12-28 10:12:00"},
                     {"order_acc", "619.00"},
                     {"buyer_msg", (first + i) % 3 == 0 ? "周末送" : ""},
                     {"order_rights", (first + i) % 7 == 0 ? "1" : "0"},
                     {"receipt_date", "2015-12-20 10:00:00"}});
  }
  return items;
}

// A row built in code, with no template to fill.
class FixedRow : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "FixedRow";
  explicit FixedRow(Application& app) : TemplateCell(app) {
    declareClass(declaredClass);
    setTemplateOptional();
  }
};

void BM_OrderPageArrivesOverAThousandListed(benchmark::State& state) {
  test::TestApp app;
  registerOrders(app.app());
  app->shared<CellClasses>().add<FixedRow>();
  auto list = View::make<ListView>(app.app());
  list->setFrame({0, 0, 320, 464});
  const Json listed = orders(kListed, 0);
  const Json page = orders(kPage, kListed);
  Json rows;
  bool fixed = false;
  list->whileReloading([&](ListView& l) {
    l.setTotal(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (fixed) {
        l.setItem(i, {"FixedRow", nullptr, {l.lineBreadth(), OrderRowCell::plainHeight}, ListRule::shortestLine, {}});
        continue;
      }
      l.setItem(i, {"OrderBottomCell_iPhone", OrderRowCell::rowData(rows[i], OrderRole::buyer),
                    {l.lineBreadth(), OrderRowCell::heightFor(rows[i])}, ListRule::shortestLine, {}});
    }
  });
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] {
      fixed = false;
      rows = listed;
      for (const Json& order : page) rows.push_back(order);
      list->reloadData();
      list->layoutIfNeeded();
      benchmark::DoNotOptimize(list->visibleCells().size());
    });
    sides.baseline([&] {
      fixed = true;
      list->reloadData();
      list->layoutIfNeeded();
      benchmark::DoNotOptimize(list->visibleCells().size());
    });
  }
  sides.report();
  state.SetItemsProcessed(state.iterations() * (kListed + kPage));
}
BENCHMARK(BM_OrderPageArrivesOverAThousandListed)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
