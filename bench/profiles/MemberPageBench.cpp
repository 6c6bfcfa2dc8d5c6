// Another member's page reloads the member at every appearance: a full reply
// (8 photos, 2 products, 2 groups, a post) taken from the server's answer to
// the page's five laid-out rows, beside parsing the same two replies alone
// (the floor the page stands on). And the member's QR card made on the main
// thread as the own page comes on screen: the code, its scaling, the
// recolouring and the PNG file.
#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "bench/support/SideBySide.h"
#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "platform/ui/list/ListView.h"
#include "profiles/CustomUserBoard_iPhone.h"
#include "profiles/MemberQrCard.h"
#include "profiles/ProfilesRegistration.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/FakeServer.h"
#include "tests/support/ui/ScreenHarness.h"

#include <benchmark/benchmark.h>

namespace qzv {
namespace {

// Two builders make the member and photo replies, which become text once and are then served by a
// fake server to an opened member page. Each timed round asks for the member again, advances the
// harness so the answer can reach the page, and lays out its list; the baseline parses the same
// two texts. The user id 10002 has to agree in the reply, the opened page and the repeated
// request. The QR card benchmark shares none of this: it has its own app and no baseline.
Json memberReply() {
  // The number picks the address: products and groups of the same index share pictures 0 and 1,
  // the post uses 3 and the background 9.
  auto picture = [](int i) { return "http://127.0.0.1:9/p" + std::to_string(i) + ".png"; };
  Json products = Json::array(), groups = Json::array();
  for (int i = 0; i < 2; ++i) {
    products.push_back({{"product_id", 501 + i}, {"product_name", "商品"}, {"product_price", "19.99"},
                        {"product_imgs", {{{"thum_img", picture(i)}}}}});
    groups.push_back({{"group_id", 601 + i}, {"group_name", "群"}, {"group_imgs", {{{"group_img_thum", picture(i)}}}}});
  }
  // Placed in the reply twice, as userDetail's detail_user and as the top-level user, so both
  // describe the same member.
  Json user = {{"user_id", "10002"}, {"user_nick", "小明"}, {"user_hxid", "qzv10002"}, {"user_sys", "0"},
               {"user_gender", {{"gender_id", "1"}}}, {"user_background", picture(9)}, {"user_audio", ""}};
  return {{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}},
          {"userDetail",
           {{"detail_user", user},
            {"user_relation", {{"user_rela_id", "1"}, {"user_rela_name", "陌生人"}}},
            {"dynamic_total",
             {{"max_num", "1"},
              {"dynamics", {{{"dynamic_con", "周末去西湖边拍了几张照片"}, {"dynamic_date", "2015-06-20 18:00:00"},
                             {"dynamic_imgs", {{{"dy_img_thum", picture(3)}}}}}}}}},
            {"product_total", {{"max_num", "2"}, {"products", products}}},
            {"group_total", {{"max_num", "2"}, {"groups", groups}}}}},
          {"user", user}};
}

// Uses the same msgInfo envelope as the member reply. The eight entries differ only in img_id, 0
// to 7, and share one picture address.
Json photosReply() {
  Json wall = Json::array();
  for (int i = 0; i < 8; ++i)
    wall.push_back({{"img_id", i}, {"img_url", "http://127.0.0.1:9/w.png"}, {"original_url", "http://127.0.0.1:9/w.png"}});
  return {{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}}, {"userImgArray", wall}};
}

void BM_MemberReplyToLaidOutRows(benchmark::State& state) {
  test::ScreenHarness screen;
  Application& app = screen.app();
  test::FakeServer& server = test::installFakeServer(app);
  app.shared<UserController>();
  registerProfiles(app);
  // Serialised once before the loop, so building the JSON is not timed and both sides work from
  // identical text.
  const std::string memberText = toJsonText(memberReply());
  const std::string photosText = toJsonText(photosReply());
  // Both answers are set before the page opens, so its first load is served as well as the timed
  // ones.
  server.answer("qzv.user.other.get", test::FakeReply::text(memberText));
  server.answer("qzv.user.img.get", test::FakeReply::text(photosText));
  auto page = std::dynamic_pointer_cast<CustomUserBoard_iPhone>(openBoard(app, OpenMemberPage{"10002"}));
  screen.open(page);
  // Lets the opening and the first load run before the list is looked up, keeping them out of the
  // timings.
  screen.advance(0.5);
  ListView* list = screen.list("#list");
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] {
      // The page is passed along with the request to take the reply. The advance must stay between
      // the request and the layout: without it the rows would be laid out before the new answer
      // had been handled.
      app.shared<LoginModel>().getOtherUserInfo(Json("10002"), page.get());
      screen.advance(0.1);
      list->layoutIfNeeded();
      benchmark::DoNotOptimize(list->visibleCells().size());
    });
    sides.baseline([&] {
      benchmark::DoNotOptimize(parseJson(memberText));
      benchmark::DoNotOptimize(parseJson(photosText));
    });
  }
  sides.report();
  // Drops the requests gathered over all the iterations, once the timing is over.
  server.clearRequests();
}
BENCHMARK(BM_MemberReplyToLaidOutRows)->Unit(benchmark::kMillisecond);

void BM_QrCardMadeAndWritten(benchmark::State& state) {
  test::TestApp app;
  // The app is made once outside the loop, so only the write is timed. The id never changes, so
  // each iteration makes the card for the same member.
  for (auto _ : state) benchmark::DoNotOptimize(MemberQrCard::write(app.app(), "10086"));
}
BENCHMARK(BM_QrCardMadeAndWritten)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
