/*
 * Follows taps on the member page to the pages and devices they reach: gifts, feed, products,
 * groups, the photo viewer, the voice clip and the video. Page requests end in the recording
 * openers of the base fixture, so opened lists them in tap order; sound and film end in the fake
 * devices. Product and group details travel through the settings store, where a tap leaves the
 * record under productDetail or groupDetail. After a visit the test pops and settles before it
 * looks up cells again, because returning reloads the member.
 */
#include "platform/net/HttpRequest.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/services/ServicePages.h"
#include "profiles/CustomUserBoard_iPhone.h"
#include "profiles/VoiceIntroduction.h"
#include "tests/profiles/MemberScreens.h"
#include "tests/support/device/FakeAudioPlayer.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

constexpr const char* voice = "http://media.example/voice.mp3";

class MemberPageOpenersTest : public MemberScreens {
 protected:
  // The video test needs the movie page, which the base fixture doesn't set up.
  MemberPageOpenersTest() { installServicePages(app()); }
  ListView* page() { return screen.list("#list"); }
  TemplateCell* row(std::size_t index) { return page() ? page()->cellAt(index) : nullptr; }
  // The first row of the strip in row `index` of the page.
  TemplateCell* stripRow(std::size_t index) {
    TemplateCell* strip = row(index);
    auto* inner = strip ? strip->query("#list").as<ListView>() : nullptr;
    return inner ? inner->cellAt(0) : nullptr;
  }
  void tapView(View* view) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with its later checks.
    ASSERT_TRUE(view);
    const Rect frame = view->frameInWindow();
    // Taps go to window coordinates, hence the middle of the view's frame in the window and not in
    // its parent.
    screen.tapAt({frame.x + frame.width / 2, frame.y + frame.height / 2});
    settle();
  }
};

TEST_F(MemberPageOpenersTest, StripsFeedAndButtonsOpenTheOtherSubsystemsPages) {
  Json detail = memberDetail("10002", 1);
  detail["product_total"]["products"][1]["product_id"] = 9999999;
  answerMember(detail);
  openMember("10002");
  ASSERT_TRUE(screen.tap("#gift"));
  settle();
  screen.stack().pop(false);
  settle();
  ASSERT_TRUE(screen.tap("#active"));
  settle();
  screen.stack().pop(false);
  settle();
  ASSERT_TRUE(screen.scrollList("#list", 300));
  ASSERT_TRUE(screen.tap("#marketMore"));
  settle();
  screen.stack().pop(false);
  settle();
  TemplateCell* strip = row(2);
  ASSERT_TRUE(strip);
  auto* products = strip->query("#list").as<ListView>();
  ASSERT_TRUE(products && products->total() == 2u);
  tapView(products->cellAt(1));
  // The product's id is a JSON number here; textAt must still read it as text. The record is
  // dereferenced directly, so the tap has to have stored one.
  EXPECT_EQ(textAt(*app().shared<SettingsStore>().archive("productDetail"), "product_id"), "9999999");
  screen.stack().pop(false);
  settle();
  ASSERT_TRUE(screen.scrollList("#list", 400));
  tapView(stripRow(4));
  EXPECT_EQ(textAt(*app().shared<SettingsStore>().archive("groupDetail"), "group_id"), "601");
  // The order is that of the taps, so a missing, doubled or misplaced opening shows up here too.
  EXPECT_EQ(opened, (std::vector<std::string>{"gift 10002", "feed 10002 小明", "products 10002", "product 9999999",
                                              "group 601"}));
}

TEST_F(MemberPageOpenersTest, DetailSignalsWithoutTheirSettingAndAFeedWithoutPostsOpenNothing) {
  Json detail = memberDetail("10002", 1);
  // With max_num 0 the tap on #active must open no feed, even though the record still contains a
  // post.
  detail["dynamic_total"]["max_num"] = 0;
  answerMember(detail);
  openMember("10002");
  ASSERT_TRUE(screen.tap("#active"));
  settle();
  // The signals are raised straight on the rows instead of by tapping a product or group, and both
  // settings are removed first, so the page finds no record to open.
  app().shared<SettingsStore>().remove("productDetail");
  app().shared<SettingsStore>().remove("groupDetail");
  ASSERT_TRUE(screen.scrollList("#list", 300));
  ASSERT_TRUE(row(2) && row(4));
  row(2)->raise("MARKETDETAIL");
  row(4)->raise("GROUPDETAIL");
  settle();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(top<CustomUserBoard_iPhone>());
}

TEST_F(MemberPageOpenersTest, TheViewerGetsTheRawRecordsFromTheLastEqualOne) {
  Json wall = photos(2);
  // The wall becomes 1, 2, 1. The first and last records are equal, so the viewer is opened at
  // index 2, the last match, and not at 0.
  wall.push_back(wall[0]);
  answerMember(memberDetail("10002", 1), wall);
  openMember("10002");
  ASSERT_TRUE(screen.tap("#photoButton"));
  settle();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "photos 2 小明 " + toJsonText(wall));
  // Closing the viewer brings the page back, which loads the member again.
  const auto loads = sent("qzv.user.other.get");
  screen.top()->dismiss(false);
  settle();
  EXPECT_EQ(sent("qzv.user.other.get"), loads + 1);
}

TEST_F(MemberPageOpenersTest, TheVoiceIsFetchedOncePerPageAndATapWhilePlayingDoesNothing) {
  server.answer(voice, FakeReply::text("ID3 clip"));
  answerMember(memberDetail("10002", 1));
  openMember("10002");
  ASSERT_TRUE(screen.tap("#music"));
  // The page answers while the clip is on its way; a second tap then asks for nothing more.
  ASSERT_TRUE(screen.tap("#music"));
  settle();
  // Both taps fell before the reply arrived, so a single request shows that the second one was
  // swallowed.
  ASSERT_EQ(sent(voice), 1u);
  EXPECT_EQ(requests(voice)[0].timeout, seconds(30));
  FakeAudioPlayer* player = devices.audio.lastPlayer;
  ASSERT_TRUE(player);
  EXPECT_EQ(player->plays, 1);
  EXPECT_EQ(player->loops(), 0);
  EXPECT_EQ(devices.audio.playerFiles.back(), VoiceIntroduction::filePath(app()));
  ASSERT_TRUE(screen.tap("#music"));
  // The clip is still playing, so the count must stay at 1.
  EXPECT_EQ(player->plays, 1);
  // Once the clip has ended, a tap plays it again on the same player and without a new request:
  // plays becomes 2, the number of requests stays 1.
  player->end();
  ASSERT_TRUE(screen.tap("#music"));
  settle();
  EXPECT_EQ(player->plays, 2);
  EXPECT_EQ(sent(voice), 1u);
}

TEST_F(MemberPageOpenersTest, ACLipThatArrivesAfterThePageIsGonePlaysNothing) {
  server.answer(voice, FakeReply::text("ID3 clip"));
  answerMember(memberDetail("10002", 1));
  openMember("10002");
  ASSERT_TRUE(screen.tap("#music"));
  // The page is popped before anything settles, while the reply is still outstanding; its later
  // arrival must not create a player.
  screen.stack().pop(false);
  settle();
  settle();
  EXPECT_EQ(devices.audio.lastPlayer, nullptr);
}

TEST_F(MemberPageOpenersTest, IntroductionsWithoutAnAddressTellSoAndTheVideoPlaysInTheMoviePage) {
  struct Case {
    Json audio;
    bool buttonShown;
  };
  // A missing address still shows the button, which then tells there is none.
  for (const Case& row : {Case{Json(), true}, Case{"", false}, Case{nullptr, false}}) {
    Json detail = memberDetail("10002", 1);
    // Json() and nullptr are both null, so buttonShown tells them apart: the first case erases the
    // field, the last keeps it with a null value. An empty text or a null hides the button, a
    // missing field doesn't.
    if (row.audio.is_null() && row.buttonShown)
      detail["detail_user"].erase("user_audio");
    else
      detail["detail_user"]["user_audio"] = row.audio;
    answerMember(detail);
    openMember("10002");
    EXPECT_EQ(shown("#music"), row.buttonShown) << toJsonText(row.audio);
    if (row.buttonShown) {
      ASSERT_TRUE(screen.tap("#music"));
      EXPECT_EQ(tip(), "没有音频！");
    }
    screen.stack().popToFirst(false);
    settle();
  }
  // Starts from an unchanged record, since the loop's last answer had its audio field altered.
  answerMember(memberDetail("10002", 1));
  openMember("10002");
  ASSERT_TRUE(screen.tap("#video"));
  settle();
  ASSERT_EQ(devices.movies.made.size(), 1u);
  EXPECT_EQ(devices.movies.made[0]->contentAddress(), "http://media.example/intro.mp4");
}

}  // namespace
}  // namespace qzv::test
