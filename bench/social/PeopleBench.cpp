// What a member feels on the people pages: a page of 20 friends arriving
// (through the fake server and the shared friends model) while the contacts
// tab lists 1,000, with the rebuild and layout of the rows in view, beside
// a reload of as many fixed rows of a cell built in code (the floor of the
// list's own work); and filing an instant-messaging request while 1,000 are
// stored, each filing rewriting the account's archive.
#include "bench/support/FooterTap.h"
#include "common/InvitationManager.h"
#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "social/ApplyViewController.h"
#include "social/SocialRegistration.h"
#include "social/UserPeopleBoard_iPhone.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/FakeServer.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qzv {
namespace {

constexpr int kListed = 1'000;
constexpr int kPage = 20;
constexpr Points kRowHeight = 80;

Json friends(int count, int firstId) {
  Json users = Json::array();
  for (int i = 0; i < count; ++i)
    users.push_back({{"user_id", std::to_string(firstId + i)},
                     {"user_nick", "好友" + std::to_string(firstId + i)},
                     {"user_age", "25"},
                     {"user_sign", "周末一起爬山"},
                     {"user_imgs", Json::array({{{"img_url", "http://127.0.0.1:9/a.png"}}})},
                     {"user_gender", {{"gender_id", "1"}, {"gender_img", "http://127.0.0.1:9/g.png"}}}});
  return users;
}

Json friendPage(const Json& users, int pageNo, int totalPage) {
  return {{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}},
          {"userArray", users},
          {"page", {{"page_no", std::to_string(pageNo)}, {"total_page", std::to_string(totalPage)}}}};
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

struct PeopleTab {
  PeopleTab() : server(test::installFakeServer(app.app())) {
    registerSocial(app.app());
    app->shared<CellClasses>().add<FixedRow>();
    board = Board::make<UserPeopleBoard_iPhone>(app.app());
    board->view()->setFrame({0, 0, 320, 568});
    board->view()->layoutIfNeeded();
  }
  // The tab asks for its first page (the friends tab chosen) or its next one
  // (the footer tapped), which the server answers with `reply`, and lets it arrive.
  void arrive(const Json& reply, bool first) {
    server.answerJson("qzv.user.friend.get", reply);
    if (first) {
      ViewSignal tab("UserPeopleBoard_iPhone", "people");
      board->receive(tab);
    } else {
      bench::tapFooter(*board->list());
    }
    app.advance(0.05);
    board->view()->layoutIfNeeded();
  }
  test::TestApp app;
  test::FakeServer& server;
  std::shared_ptr<UserPeopleBoard_iPhone> board;
};

void BM_FriendPageArrivesOverAThousandListed(benchmark::State& state) {
  PeopleTab tab;
  const Json listed = friendPage(friends(kListed, 20000), 1, 60);
  const Json page = friendPage(friends(kPage, 30000), 2, 60);
  for (auto _ : state) {
    state.PauseTiming();
    tab.arrive(listed, true);
    state.ResumeTiming();
    tab.arrive(page, false);
    benchmark::DoNotOptimize(tab.board->list()->visibleCells().size());
  }
  if (tab.board->peopleArray().size() != kListed + kPage) state.SkipWithError("the page was not appended");
  state.SetItemsProcessed(state.iterations() * (kListed + kPage));
}
BENCHMARK(BM_FriendPageArrivesOverAThousandListed)->Unit(benchmark::kMillisecond);

void BM_AsManyFixedPeopleRows(benchmark::State& state) {
  PeopleTab tab;
  auto list = View::make<ListView>(tab.app.app());
  list->setFrame({0, 0, 320, 464});
  const std::size_t count = kListed + kPage + 1;
  list->whileReloading([count](ListView& shown) {
    shown.setTotal(count);
    for (std::size_t i = 0; i < count; ++i)
      shown.setItem(i, {"FixedRow", nullptr, {shown.lineBreadth(), kRowHeight}, ListRule::shortestLine, {}});
  });
  for (auto _ : state) {
    list->reloadData();
    list->layoutIfNeeded();
    benchmark::DoNotOptimize(list->visibleCells().size());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(BM_AsManyFixedPeopleRows)->Unit(benchmark::kMillisecond);

void BM_FilingARequestOverAThousandStored(benchmark::State& state) {
  test::TestApp app;
  auto& im = app->install<ImClient>(std::make_shared<test::ScriptedImClient>(app.app()));
  im.setSignedIn(ImUserName("qzv10001"));
  InvitationManager& store = app->shared<InvitationManager>();
  for (int i = 0; i < kListed; ++i) {
    ApplyEntity entity;
    entity.applicantUsername = "qzv" + std::to_string(20000 + i);
    entity.receiverUsername = "qzv10001";
    entity.reason = entity.applicantUsername + " 请求添加你为好友";
    store.addInvitation(entity, "qzv10001");
  }
  ApplyViewController& requests = app->shared<ApplyViewController>();
  requests.loadDataSourceFromLocalDB();
  int next = 0;
  for (auto _ : state) {
    const std::string applicant = "qzv" + std::to_string(40000 + next++);
    requests.addNewApply(Json{{"title", applicant}, {"username", applicant}, {"applyMessage", "你好"}, {"applyStyle", 0}});
    state.PauseTiming();
    ApplyEntity filed = requests.dataSource().front();
    store.removeInvitation(filed, "qzv10001");
    requests.loadDataSourceFromLocalDB();
    state.ResumeTiming();
  }
  if (store.applyEmtitiesWithloginUser("qzv10001")->size() != kListed) state.SkipWithError("the store changed size");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FilingARequestOverAThousandStored)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
