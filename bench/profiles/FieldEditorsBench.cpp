// What the member waits for in the profile editor's field editors. Coming
// back from a field editor the editor reloads its rows, which read the
// stored member and the fourteen pending edits afresh: the rows laid out,
// beside reading the same record and settings alone (the floor). And one
// turn of the birthday wheel: the age, the sign and the three pending edits
// written, beside the bare age and sign of the same day. And one update of
// a photo being dragged on the editor's wall, against the 16.7 ms of a frame.
#include "accounts/CurrentUserStore.h"
#include "accounts/ProfileEditDraft.h"
#include "accounts/UserController.h"
#include "bench/support/SideBySide.h"
#include "bench/support/TileDrag.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "profiles/ProfilesRegistration.h"
#include "profiles/UserEditBirthBoard_iPhone.h"
#include "profiles/UserEditInfoBoard_iPhone.h"
#include "profiles/ZodiacDateTable.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/FakeServer.h"
#include "tests/support/ui/ScreenHarness.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace qzv {
namespace {

using D = ProfileEditDraft;

constexpr std::string_view draftKeys[] = {D::nickKey,      D::birthdayKey,     D::ageKey,      D::zodiacKey,
                                          D::emotionIdKey, D::emotionNameKey,  D::industryIdKey, D::industryNameKey,
                                          D::positionKey,  D::homeIdsKey,      D::homeNameKey, D::hobbyKey,
                                          D::hauntKey,     D::signatureKey};

Json fullRecord() {
  return {{"user_id", "10001"}, {"user_nick", "小青"}, {"user_birthday", "1991-03-08"}, {"user_age", "35岁"},
          {"user_con", "双鱼座"}, {"user_gender", {{"gender_id", "2"}}},
          {"user_emotion", {{"em_id", "1"}, {"em_name", "单身"}}},
          {"user_industry", {{"in_id", "2"}, {"in_name", "设计"}}}, {"user_pos", "设计师"},
          {"user_areas", "33,3301,330106"}, {"user_home", "中国 浙江 杭州 西湖区"}, {"user_hobby", "摄影 旅行 读书"},
          {"user_addr", "西湖边的咖啡馆"}, {"user_sign", "喜欢拍照，也喜欢被拍"}, {"user_audio", "http://127.0.0.1:9/a.mp3"},
          {"user_vedio", ""}};
}

// A client with the signed-in member, every pending edit stored and the
// editor on screen.
struct EditorOnScreen {
  EditorOnScreen() {
    Application& app = screen.app();
    test::FakeServer& server = test::installFakeServer(app);
    app.shared<UserController>();
    registerProfiles(app);
    server.answerJson("qzv.user.img.get", {{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}},
                                           {"userImgArray", Json::array()}});
    app.shared<CurrentUserStore>().replace(fullRecord());
    for (auto key : draftKeys) app.shared<SettingsStore>().set(key, Json("待保存"));
  }
  test::ScreenHarness screen;
};

void BM_EditorRowsFromTheStoredMemberAndTheEdits(benchmark::State& state) {
  EditorOnScreen client;
  Application& app = client.screen.app();
  auto editor = Board::make<UserEditInfoBoard_iPhone>(app);
  client.screen.open(editor);
  client.screen.advance(0.5);
  ListView* list = client.screen.list("#editInfo");
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] {
      list->reloadData();
      list->layoutIfNeeded();
      benchmark::DoNotOptimize(list->visibleCells().size());
    });
    sides.baseline([&] {
      benchmark::DoNotOptimize(app.shared<CurrentUserStore>().read());
      for (auto key : draftKeys) benchmark::DoNotOptimize(app.shared<SettingsStore>().text(key));
    });
  }
  sides.report();
}
BENCHMARK(BM_EditorRowsFromTheStoredMemberAndTheEdits)->Unit(benchmark::kMicrosecond);

void BM_OneTurnOfTheBirthdayWheel(benchmark::State& state) {
  EditorOnScreen client;
  auto board = Board::make<UserEditBirthBoard_iPhone>(client.screen.app());
  client.screen.open(board);
  client.screen.advance(0.5);
  client.screen.tap("#birthName");
  client.screen.advance(0.5);
  WheelPicker* wheel = board->wheel();
  if (!wheel) {
    state.SkipWithError("the birthday wheel did not come up");
    return;
  }
  bench::SideBySide sides(state);
  int day = 0;
  for (auto _ : state) {
    day = (day + 1) % 28;
    sides.ours([&] { wheel->spin(day, 2); });
    sides.baseline([&] {
      benchmark::DoNotOptimize(ZodiacDateTable::signOf(3, day + 1));
      benchmark::DoNotOptimize(ZodiacDateTable::age(1991, 3, day + 1, 2026, 12, 19));
    });
  }
  sides.report();
}
BENCHMARK(BM_OneTurnOfTheBirthdayWheel)->Unit(benchmark::kMicrosecond);

void BM_OneDragUpdateOfAWallPhoto(benchmark::State& state) {
  test::TestApp app;
  registerProfiles(app.app());
  Json photos = Json::array();
  for (int i = 1; i <= 6; ++i)
    photos.push_back({{"img_id", std::to_string(900 + i)}, {"img_sort", i}, {"img_url", "http://127.0.0.1:9/p.png"}});
  bench::timeTileDrags(state, app, "UserEditInfoPhotoCell_iPhone", photos, 160);
}
BENCHMARK(BM_OneDragUpdateOfAWallPhoto)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qzv
