// A page of 20 products arriving while the market tab lists 1,000: the
// pairing of the page, the rebuild of the list's rows and the layout of the
// rows in view (product pair cells from their templates), beside a reload
// of as many fixed rows of a cell built in code, the floor of the list's
// own work.
#include "market/MarketRows.h"
#include "market/MarketRegistration.h"
#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

namespace qzv {
namespace {

constexpr int kListed = 1'000;
constexpr int kPage = 20;
constexpr Points kPairHeight = 223;

Json products(int count, int firstId) {
  Json items = Json::array();
  for (int i = 0; i < count; ++i)
    items.push_back({{"product_id", firstId + i},
                     {"product_name", "商品" + std::to_string(firstId + i)},
                     {"product_price", "89.00"},
                     {"product_imgs", Json::array({{{"thum_medium", "http://127.0.0.1:9/p.png"}}})}});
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

struct MarketList {
  MarketList() : list(View::make<ListView>(app.app())) {
    registerMarket(app.app());
    app->shared<CellClasses>().add<FixedRow>();
    list->setFrame({0, 0, 320, 411});
    market::appendPairs(listed, products(kListed, 1));
  }
  test::TestApp app;
  std::shared_ptr<ListView> list;
  Json listed = Json::array();
};

void BM_ProductPageArrivesOverAThousandListed(benchmark::State& state) {
  MarketList fixture;
  const Json page = products(kPage, kListed + 1);
  Json rows;
  fixture.list->whileReloading([&rows](ListView& list) {
    list.setTotal(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      list.setItem(i, {"MarketCell_iPhone", rows[i], {list.lineBreadth(), kPairHeight}, ListRule::shortestLine, {}});
  });
  for (auto _ : state) {
    rows = fixture.listed;
    market::appendPairs(rows, page);
    fixture.list->reloadData();
    fixture.list->layoutIfNeeded();
    benchmark::DoNotOptimize(fixture.list->visibleCells().size());
  }
  state.SetItemsProcessed(state.iterations() * (kListed + kPage) / 2);
}
BENCHMARK(BM_ProductPageArrivesOverAThousandListed)->Unit(benchmark::kMillisecond);

void BM_AsManyFixedProductRows(benchmark::State& state) {
  MarketList fixture;
  const std::size_t count = (kListed + kPage) / 2;
  fixture.list->whileReloading([count](ListView& list) {
    list.setTotal(count);
    for (std::size_t i = 0; i < count; ++i)
      list.setItem(i, {"FixedRow", nullptr, {list.lineBreadth(), kPairHeight}, ListRule::shortestLine, {}});
  });
  for (auto _ : state) {
    fixture.list->reloadData();
    fixture.list->layoutIfNeeded();
    benchmark::DoNotOptimize(fixture.list->visibleCells().size());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_AsManyFixedProductRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
