/*
 * Opens the signed-in member's own page against the fake server and checks what it requests, shows
 * and hands on to other pages. Opening reads the record, then the groups, then the photos, each
 * sent after the one before was accepted, and the list gets its cells with the last. Whether
 * opening reads anything hangs on the loaded flag of the shared LoginModel, which outlives the
 * page. Tests that open the page in a loop therefore pop to the page below and reset the flag
 * between rounds.
 */
#include "accounts/LoginModel.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/list/ListView.h"
#include "profiles/MemberQrCard.h"
#include "profiles/UserInfoBoard_iPhone.h"
#include "tests/profiles/MemberScreens.h"
#include "tests/support/device/FakeAudioPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qzv::test {
namespace {

class OwnPageTest : public MemberScreens {
 protected:
  // The voice address is filled and the video one empty, which is why the page shows #music and
  // hides #video. Position and industry are both filled, so a test can blank one at a time.
  static Json ownRecord() {
    return {{"user_id", "10001"},       {"user_nick", "小青"},
            {"user_hxid", "QZV10001"},  {"user_pos", "设计师"},
            {"user_industry", {{"in_id", 2}, {"in_name", "设计"}}},
            {"user_gender", {{"gender_id", 2}}},
            {"user_audio", "http://media.example/voice.mp3"},
            {"user_vedio", ""},         {"user_background", "http://img.example/bg.png"},
            {"user_hobby", "读书"},     {"user_regist", "2015-06-01"}};
  }
  // Answers the whole chain with success. Group ids count up from 505, so two groups get 505 and
  // 506. A test that wants a refusal calls this first and then answers that one method again,
  // relying on the later answer to replace the earlier.
  void answerChain(const Json& record, int groups, const Json& wall) {
    server.answerJson("qzv.user.info.get", success({{"user", record}}));
    Json list = Json::array();
    for (int i = 0; i < groups; ++i) list.push_back({{"group_id", std::to_string(505 + i)}, {"group_name", "手作坊"}});
    server.answerJson("qzv.user.group.get", success({{"userGroupArray", list}}));
    server.answerJson("qzv.user.img.get", success({{"userImgArray", wall}}));
  }
  UserInfoBoard_iPhone* openOwnPage() {
    // The page below is opened just for an empty stack, so a repeated call after popToFirst reuses
    // it instead of stacking another.
    if (!screen.top()) open<PageBelow>();
    screen.stack().push(Board::make<UserInfoBoard_iPhone>(app()), true);
    settle();
    settle();
    return top<UserInfoBoard_iPhone>();
  }
  // Lists the requests since the last clearRequests() in the order sent, so a comparison catches a
  // wrong order or a repeated read as well as a missing one.
  std::vector<std::string> methods() const {
    std::vector<std::string> names;
    for (const auto& request : server.requests()) names.push_back(request.serverMethod());
    return names;
  }
};

TEST_F(OwnPageTest, TheChainRunsRecordGroupsPhotosAndOnlyThePhotosRebuildTheList) {
  answerChain(ownRecord(), 0, photos(3));
  auto* page = openOwnPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(methods(), (std::vector<std::string>{"qzv.user.info.get", "qzv.user.group.get", "qzv.user.img.get"}));
  EXPECT_EQ(page->navigationItem().title(), "小青");
  ListView* list = screen.list("#info");
  ASSERT_TRUE(list && list->total() == 4u);
  EXPECT_EQ(list->item(0).size.height, 320);
  EXPECT_EQ(list->item(1).size.height, 370);
  // Without groups the third cell is 30 high; one group makes it 80, as the refresh test below
  // expects.
  EXPECT_EQ(list->item(2).size.height, 30);
  EXPECT_EQ(list->item(3).size.height, 230);
  EXPECT_TRUE(std::filesystem::exists(MemberQrCard::path(app())));
  EXPECT_TRUE(shown("#music"));
  EXPECT_FALSE(shown("#video"));
  ASSERT_TRUE(screen.scrollList("#info", 400));
  EXPECT_EQ(screen.text("#count"), "0");
  EXPECT_FALSE(shown("#groupMore"));

  // Coming back while the record is loaded sends nothing and keeps the card.
  std::filesystem::remove(MemberQrCard::path(app()));
  // The card file is already removed and the requests are cleared here, so if either reappears, it
  // comes from the second opening.
  server.clearRequests();
  screen.stack().popToFirst(false);
  app().shared<LoginModel>().setLoaded(true);
  openOwnPage();
  EXPECT_TRUE(methods().empty());
  EXPECT_FALSE(std::filesystem::exists(MemberQrCard::path(app())));
  // The back button clears the flag: the next opening refreshes again.
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  EXPECT_FALSE(app().shared<LoginModel>().loaded());
}

TEST_F(OwnPageTest, ARefusalStopsTheChainWhereItComes) {
  struct Case {
    std::string label;
    bool recordRefused, groupsRefused;
    std::string tip;
    std::vector<std::string> sent;
  };
  // The refusals carry the texts 记录不存在 and 不在任何群. For the record the page shows a tip of its own,
  // for the groups the text of the reply.
  const std::vector<Case> cases = {
      {"record refused", true, false, "添加失败！", {"qzv.user.info.get"}},
      {"groups refused", false, true, "不在任何群", {"qzv.user.info.get", "qzv.user.group.get"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    server.clearRequests();
    answerChain(ownRecord(), 2, photos(2));
    if (row.recordRefused) server.answerJson("qzv.user.info.get", envelope("Failure", "记录不存在"));
    if (row.groupsRefused) server.answerJson("qzv.user.group.get", envelope("Failure", "不在任何群"));
    if (!screen.top()) open<PageBelow>();
    screen.stack().push(Board::make<UserInfoBoard_iPhone>(app()), true);
    screen.advance(0.45);
    EXPECT_EQ(tip(), row.tip);
    settle();
    EXPECT_EQ(methods(), row.sent);
    // In the second row the record was accepted, yet the list stays empty, because the photo read
    // that would fill it is not sent.
    EXPECT_EQ(screen.list("#info")->total(), 0u);
    screen.stack().popToFirst(false);
    // A page opened while the flag is true sends nothing, so the next row needs it false to see
    // its chain run.
    app().shared<LoginModel>().setLoaded(false);
    settle();
  }
}

TEST_F(OwnPageTest, AnotherBoardsRecordRefreshRunsTheChainOnWithoutTips) {
  answerChain(ownRecord(), 1, photos(2));
  openOwnPage();
  server.clearRequests();
  Json renamed = ownRecord();
  renamed["user_nick"] = "青青";
  server.answerJson("qzv.user.info.get", success({{"user", renamed}}));
  // The read starts from the shared model, not from the page, yet the page on top takes the answer
  // and goes on to groups and photos.
  app().shared<LoginModel>().getUserInfo();
  settle();
  EXPECT_EQ(methods(), (std::vector<std::string>{"qzv.user.info.get", "qzv.user.group.get", "qzv.user.img.get"}));
  EXPECT_EQ(screen.top()->navigationItem().title(), "青青");
  EXPECT_EQ(screen.list("#info")->item(2).size.height, 80);
}

TEST_F(OwnPageTest, PositionAndIndustryGiveTheirSlotToEachOther) {
  struct Case {
    std::string label;
    Json pos, industry;
    Points posHeight, workHeight;
  };
  // Two filled fields get 27 each; a lone one gets 55 and the empty one 0. A null position does
  // not count as empty: it keeps its 27.
  const std::vector<Case> cases = {
      {"both", "设计师", "设计", 27, 27},
      {"no position", "", "设计", 0, 55},
      {"no industry", "设计师", "", 55, 0},
      {"position null", nullptr, "设计", 27, 27},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    Json record = ownRecord();
    record["user_pos"] = row.pos;
    record["user_industry"]["in_name"] = row.industry;
    answerChain(record, 0, photos(1));
    openOwnPage();
    EXPECT_EQ(screen.frame("#pos").height, row.posHeight);
    EXPECT_EQ(screen.frame("#work").height, row.workHeight);
    screen.stack().popToFirst(false);
    app().shared<LoginModel>().setLoaded(false);
    settle();
  }
}

// The viewer starts at the last photo equal to the tapped one; entries that
// are no photo (null, a text) pass as photos without an address.
Json original(int i) { return Json{{"img_url", "http://img.example/" + std::to_string(i) + "b.png"}}; }

TEST_F(OwnPageTest, TheViewerStartsAtTheLastEqualPhotoWithTheOriginals) {
  Json wall = photos(3);
  // The copy puts photo 1 at indices 0 and 3. A search that stopped at the first equal entry would
  // start the viewer at 0, so the expected 3 tells the two apart.
  wall.push_back(wall[0]);
  answerChain(ownRecord(), 0, wall);
  openOwnPage();
  ASSERT_TRUE(screen.tap("#photoButton"));
  settle();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "photos 3  " + toJsonText(Json{original(1), original(2), original(3), original(1)}));
}

TEST_F(OwnPageTest, WallEntriesThatAreNoPhotoPassAsPhotosWithoutAnAddress) {
  Json wall = photos(2);
  // Inserting at 1 and then at 2 gives photo 1, null, the text, photo 2. The last photo is at
  // index 3 just because the odd entries keep their places.
  wall.insert(wall.begin() + 1, nullptr);
  wall.insert(wall.begin() + 2, "not a photo");
  answerChain(ownRecord(), 0, wall);
  openOwnPage();
  ASSERT_TRUE(screen.tap("#photoButton"));
  settle();
  ASSERT_EQ(opened.size(), 1u);
  const Json noAddress = {{"img_url", nullptr}};
  // The tap reaches the front-most tile, the last photo's.
  EXPECT_EQ(opened[0], "photos 3  " + toJsonText(Json{original(1), noAddress, noAddress, original(2)}));
}

TEST_F(OwnPageTest, EveryVoiceTapFetchesAgainAndTheEditorOpensWithoutTheDraft) {
  server.answer("http://media.example/voice.mp3", FakeReply::text("ID3 clip"));
  answerChain(ownRecord(), 0, photos(1));
  openOwnPage();
  for (int tap = 1; tap <= 2; ++tap) {
    ASSERT_TRUE(screen.tap("#music"));
    settle();
    EXPECT_EQ(sent("http://media.example/voice.mp3"), static_cast<std::size_t>(tap));
    ASSERT_TRUE(devices.audio.lastPlayer);
    // Still 1 after the second tap: that tap got a player of its own instead of playing the first
    // one again.
    EXPECT_EQ(devices.audio.lastPlayer->plays, 1);
  }
  // These stand for leftovers of an earlier edit. If opening the editor kept them, the next save
  // would send them as pending edits.
  settings().set("resetNick", Json("新名字"));
  settings().set("userPos", Json("老师"));
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  EXPECT_FALSE(settings().has("resetNick"));
  EXPECT_FALSE(settings().has("userPos"));
  EXPECT_EQ(screen.top()->navigationItem().title(), "编辑资料");
}

}  // namespace
}  // namespace qzv::test
