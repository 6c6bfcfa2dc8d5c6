// A page of 20 posts arriving while the feed list shows 1,000: the paging
// of the page, the row heights of every post from its data (the texts
// measured by the client's text layout, once each), the rebuild of the list's rows and
// the layout of the rows in view (post rows with their pictures, from
// their templates), beside a reload of as many fixed rows of a cell built
// in code, the floor of the list's own work.
#include "common/Pager.h"
#include "feed/FeedRegistration.h"
#include "feed/FeedRowHeight.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/ApiReply.h"
#include "platform/api/ApiResponder.h"
#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/text/CachedTextMetrics.h"
#include "platform/ui/tips/TextMeasure.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

namespace qzv {
namespace {

constexpr int kListed = 1'000;
constexpr int kPage = 20;
constexpr Points kFixedHeight = 160;

Json posts(int count, int firstId) {
  static const char* texts[] = {"周末去西湖边走了一圈，荷花开得正好，顺手拍了几张，分享给大家～", "今天天气真好",
                                "整理衣柜清出来一批衣服，都是只穿过一两次的，尺码 S/M，喜欢的可以来看看。包邮，价格好商量。"};
  Json items = Json::array();
  for (int i = 0; i < count; ++i) {
    Json images = Json::array();
    for (int p = 0; p < (i % 5) * 2; ++p)
      images.push_back({{"dy_img", "http://127.0.0.1:9/p.png"}, {"dy_img_thum", "http://127.0.0.1:9/t.png"},
                        {"thum_big", "http://127.0.0.1:9/b.png"}, {"img_width", 300}, {"img_height", 200}});
    items.push_back({{"dynamic_id", firstId + i}, {"dynamic_con", texts[i % 3] + std::string(" #") + std::to_string(firstId + i)}, {"dynamic_date", "2026-12-18 09:30:00"},
                     {"dynamic_imgs", images}, {"has_good", 0}, {"goods_nums", "3"}, {"reply_nums", "1"},
                     {"user", {{"user_id", "10002"}, {"user_nick", "小明"}, {"user_imgs", Json::array()}}}});
  }
  return items;
}

const Json nextPage = {{"total_page", 99}, {"has_next", 1}};

// A row built in code, with no template to fill.
class FixedRow : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "FixedRow";
  explicit FixedRow(Application& app) : TemplateCell(app) {
    declareClass(declaredClass);
    setTemplateOptional();
  }
};

struct FeedList {
  FeedList() : list(View::make<ListView>(app.app())) {
    registerFeed(app.app());
    app->shared<CellClasses>().add<FixedRow>();
    list->setFrame({0, 0, 320, 504});
  }
  test::TestApp app;
  std::shared_ptr<ListView> list;
  Json listed = posts(kListed, 1);
};

// The list board's measure remembers the texts of the posts it has laid
// out, so each arrival measures the new page's texts (posts new to every
// iteration) and takes the others from memory.
void BM_PostPageArrivesOverAThousandListed(benchmark::State& state) {
  FeedList fixture;
  CachedTextMetrics metrics(TextMeasure::of(fixture.app.app()));
  for (const Json& post : fixture.listed) FeedRowHeight::feedRow(metrics, post);
  int nextId = kListed + 1;
  ApiResponder asker(fixture.app.app());
  ApiMessagePtr sent;
  Pager shown([&](int) { return sent = asker.sendMessage("message.ActiveController.searchActive"); });
  fixture.list->whileReloading([&shown, &metrics](ListView& list) {
    const Json& all = shown.rows();
    list.setTotal(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
      list.setItem(i, {"FindActiveDetailCell_iPhone", all[i], {list.lineBreadth(), FeedRowHeight::feedRow(metrics, all[i])},
                       ListRule::shortestLine, {}});
  });
  for (auto _ : state) {
    state.PauseTiming();
    const Json arriving = posts(kPage, nextId);
    nextId += kPage;
    shown.restart();
    shown.arrived(ApiReply(*sent), nextPage, fixture.listed);
    sent->cancel();
    shown.more();
    state.ResumeTiming();
    shown.arrived(ApiReply(*sent), nextPage, arriving);
    sent->cancel();
    fixture.list->reloadData();
    fixture.list->layoutIfNeeded();
    benchmark::DoNotOptimize(fixture.list->visibleCells().size());
  }
  state.SetItemsProcessed(state.iterations() * (kListed + kPage));
}
BENCHMARK(BM_PostPageArrivesOverAThousandListed)->Unit(benchmark::kMillisecond);

void BM_AsManyFixedFeedRows(benchmark::State& state) {
  FeedList fixture;
  const std::size_t count = kListed + kPage;
  fixture.list->whileReloading([count](ListView& list) {
    list.setTotal(count);
    for (std::size_t i = 0; i < count; ++i)
      list.setItem(i, {"FixedRow", nullptr, {list.lineBreadth(), kFixedHeight}, ListRule::shortestLine, {}});
  });
  for (auto _ : state) {
    fixture.list->reloadData();
    fixture.list->layoutIfNeeded();
    benchmark::DoNotOptimize(fixture.list->visibleCells().size());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AsManyFixedFeedRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
