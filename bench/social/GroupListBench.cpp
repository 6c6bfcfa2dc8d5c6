// What a member feels on the group pages: a page of 20 groups arriving
// (through the fake server and the shared social model) while the list of
// all groups shows 1,000, with the rebuild and layout of the rows in view,
// timed beside a reload of as many fixed rows of a cell built in code (the
// floor of the list's own work); and one update of a photo tile being
// dragged in the group editor's grid, against the 16.7 ms of a frame.
#include "bench/support/FooterTap.h"
#include "bench/support/SideBySide.h"
#include "bench/support/TileDrag.h"
#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "social/FindModel.h"
#include "social/SocialRegistration.h"
#include "social/UserGroupInfoBoard_iPhone.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/FakeServer.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qzv {
namespace {

constexpr int kListed = 1'000;
constexpr int kPage = 20;
constexpr Points kRowHeight = 80;

Json groups(int count, int firstId) {
  Json rows = Json::array();
  for (int i = 0; i < count; ++i)
    rows.push_back({{"group_id", std::to_string(firstId + i)},
                    {"group_name", "群组" + std::to_string(firstId + i)},
                    {"group_detail", "每周六下午在西湖边读书交流，欢迎爱书的朋友。"},
                    {"group_imgs", Json::array({{{"group_img_id", "1"}, {"group_img_thum", "http://127.0.0.1:9/g.png"}}})},
                    {"user_num", "12"},
                    {"max_num", "200"}});
  return rows;
}

Json groupPage(const Json& rows, int pageNo) {
  return {{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}},
          {"userGroupArray", rows},
          {"page", {{"page_no", std::to_string(pageNo)}, {"has_next", "1"}}}};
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

struct GroupPages {
  GroupPages() : server(test::installFakeServer(app.app())) {
    registerSocial(app.app());
    app->shared<CellClasses>().add<FixedRow>();
    board = Board::make<UserGroupInfoBoard_iPhone>(app.app());
    board->view()->setFrame({0, 0, 320, 568});
    board->view()->layoutIfNeeded();
  }
  // The page the server answers with `reply`, asked for by the list (the
  // first when it comes on screen again unloaded, else the footer tapped) and arrived.
  void arrive(const Json& reply, bool first) {
    server.answerJson("qzv.usergroup.item.search", reply);
    if (first) {
      app->shared<FindModel>().setLoaded(false);
      board->beginAppearance(true, false);
      board->endAppearance();
      board->beginAppearance(false, false);
      board->endAppearance();
    } else {
      bench::tapFooter(*board->list());
    }
    app.advance(0.05);
    board->view()->layoutIfNeeded();
  }
  test::TestApp app;
  test::FakeServer& server;
  std::shared_ptr<UserGroupInfoBoard_iPhone> board;
};

void BM_GroupPageArrivesOverAThousandListed(benchmark::State& state) {
  GroupPages pages;
  const Json listed = groupPage(groups(kListed, 20000), 1);
  const Json page = groupPage(groups(kPage, 30000), 2);
  auto fixed = View::make<ListView>(pages.app.app());
  fixed->setFrame({0, 0, 320, 568});
  const std::size_t count = kListed + kPage;
  fixed->whileReloading([count](ListView& shown) {
    shown.setTotal(count);
    for (std::size_t i = 0; i < count; ++i)
      shown.setItem(i, {"FixedRow", nullptr, {shown.lineBreadth(), kRowHeight}, ListRule::shortestLine, {}});
  });
  bench::SideBySide sides(state);
  for (auto _ : state) {
    state.PauseTiming();
    pages.arrive(listed, true);
    state.ResumeTiming();
    sides.ours([&] {
      pages.arrive(page, false);
      benchmark::DoNotOptimize(pages.board->list()->visibleCells().size());
    });
    sides.baseline([&] {
      fixed->reloadData();
      fixed->layoutIfNeeded();
      benchmark::DoNotOptimize(fixed->visibleCells().size());
    });
  }
  sides.report();
  if (pages.board->rows().size() != count) state.SkipWithError("the page was not appended");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_GroupPageArrivesOverAThousandListed)->Unit(benchmark::kMillisecond);

// One update of a drag: the tile comes to the front of its grid and moves
// with the finger, and the grid lays out again.
void BM_OneDragUpdateOfAPhotoTile(benchmark::State& state) {
  test::TestApp app;
  registerSocial(app.app());
  Json photos = Json::array();
  for (int i = 1; i <= 5; ++i)
    photos.push_back({{"group_img_id", i}, {"group_img_img", "http://127.0.0.1:9/l.png"},
                      {"group_img_thum", "http://127.0.0.1:9/t.png"}});
  bench::timeTileDrags(state, app, "GroupEditInfoPhotoCell_iPhone", photos, 230);
}
BENCHMARK(BM_OneDragUpdateOfAPhotoTile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qzv
