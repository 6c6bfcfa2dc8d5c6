/*
 * Drives the profile editor of the signed-in member: saving, leaving, returning from a field's own
 * page, and the photo wall. Edits wait as ProfileEditDraft keys in the settings, and a save lays
 * them over the signed-in record. Photo changes go to the server at once and mark the editor as
 * edited. Since opening the editor drops the pending edits, tests set the draft keys after
 * openEditor(), never before.
 */
#include "accounts/LoginModel.h"
#include "accounts/ProfileEditDraft.h"
#include "common/PhotoSwapGrid.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/list/ListView.h"
#include "profiles/UserEditInfoBoard_iPhone.h"
#include "profiles/UserEditTextBoard.h"
#include "tests/profiles/MemberScreens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qzv::test {
namespace {

using D = ProfileEditDraft;

class ProfileEditorTest : public MemberScreens {
 protected:
  // The record mixes filled, blank and zero values to show what a save leaves out: the industry id
  // 0, the position of spaces and the empty areas are not sent, while the filled fields are.
  static Json editedRecord() {
    return {{"user_id", "10001"},
            {"user_nick", "小青"},
            {"user_birthday", "1990-05-10"},
            {"user_age", "26岁"},
            {"user_con", "金牛座"},
            {"user_gender", {{"gender_id", 2}}},
            {"user_emotion", {{"em_id", 3}, {"em_name", "单身"}}},
            {"user_industry", {{"in_id", 0}, {"in_name", "学生"}}},
            {"user_pos", "  "},
            {"user_areas", ""},
            {"user_home", "中国 浙江 杭州 西湖区"},
            {"user_hobby", "读书"},
            {"user_addr", "西湖边"},
            {"user_sign", "你好"},
            {"user_audio", ""},
            {"user_vedio", "http://media.example/v.mp4"}};
  }
  // Three photos fill slots 1 to 3 of the wall, so slots 4 to 8 are empty tiles in the tests
  // below.
  void SetUp() override {
    signedIn(editedRecord());
    server.answerJson("qzv.user.img.get", success({{"userImgArray", photos(3)}}));
  }
  UserEditInfoBoard_iPhone* openEditor() {
    if (!screen.top()) open<PageBelow>();
    return push<UserEditInfoBoard_iPhone>();
  }
  // Reads one field of the request numbered `which`, counted from 0. A missing request and a
  // missing field give different texts, so a failed comparison tells whether nothing was sent or
  // the field was left out.
  std::string field(std::string_view method, std::string_view key, std::size_t which = 0) {
    auto made = requests(method);
    if (which >= made.size()) return "(no request)";
    const std::string* value = made[which].field(key);
    return value ? *value : "(none)";
  }
  // The centre of slot 1..8 of the photo wall, in the window.
  Point slotCentre(int slot) {
    View* grid = screen.find("#photoEditLibrary");
    if (!grid) return {};
    const Rect frame = grid->frameInWindow();
    // Tiles are 80 apart, four to a row, with the centre 40 in from each edge. Slot 6 has index 5:
    // column 5 % 4 = 1 and row 5 / 4 = 1, so its centre is 120 right of and 120 below the grid's
    // corner.
    return {frame.x + 40 + 80 * ((slot - 1) % 4), frame.y + 40 + 80 * ((slot - 1) / 4)};
  }
  void tapSlot(int slot) { screen.tapAt(slotCentre(slot)); }
  // Any `msg` but "Success" makes a refusal with the text 昵称已占用. The user record goes along in
  // both cases, with the new nick.
  void answerSave(const std::string& msg) {
    Json user = editedRecord();
    user["user_nick"] = "新名字";
    server.answerJson("qzv.user.info.edit", envelope(msg, msg == "Success" ? "" : "昵称已占用", {{"user", user}}));
  }
};

TEST_F(ProfileEditorTest, TheSaveSendsPendingEditsOverTheRecordAndNeverTheDisplayTexts) {
  auto* editor = openEditor();
  ASSERT_TRUE(editor);
  ListView* list = screen.list("#editInfo");
  ASSERT_TRUE(list && list->total() == 3u);
  EXPECT_EQ(list->item(0).size.height, 190);
  EXPECT_EQ(list->item(1).size.height, 450);
  EXPECT_EQ(list->item(2).size.height, 175);
  // An empty pending signature is an edit, not a missing one: it must go out as "" over the
  // record's 你好.
  settings().set(D::signatureKey, Json(""));
  settings().set(D::nickKey, Json("新名字"));
  settings().set(D::ageKey, Json("20岁"));
  settings().set(D::zodiacKey, Json("白羊座"));
  // Just the name of the status is pending, not its id, so the save still sends the record's id 3
  // as eid.
  settings().set(D::emotionNameKey, Json("恋爱中"));
  settings().set(D::industryNameKey, Json("设计"));
  answerSave("Success");
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();

  struct Case {
    const char* key;
    std::string expected;
  };
  const Case cases[] = {
      {"uid", "10001"},        {"gid", "2"},         {"birthday", "1990-05-10"}, {"nick", "新名字"},
      {"eid", "3"},            {"iid", "(none)"},    {"areas", "(none)"},        {"pos", "(none)"},
      {"home", "中国 浙江 杭州 西湖区"},               {"hobby", "读书"},          {"addr", "西湖边"},
      {"signature", ""},       {"resetAge", "(none)"}, {"age", "(none)"},        {"con", "(none)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(field("qzv.user.info.edit", c.key), c.expected) << c.key;
  }
  const auto saves = requests("qzv.user.info.edit");
  ASSERT_EQ(saves.size(), 1u);
  // Looks at each field of the request, whatever its name, so a display text is caught even under
  // a key the table above does not list.
  for (const auto& [name, value] : saves[0].fields)
    for (const char* display : {"20岁", "白羊座", "恋爱中", "设计"}) {
      EXPECT_NE(value, display) << name;
    }

  // Accepted: the tip, the own page reads again, the editor is gone.
  EXPECT_EQ(tip(), "编辑成功！");
  EXPECT_FALSE(top<UserEditInfoBoard_iPhone>());
  // With the flag false, the own page reads its record again instead of keeping the old one.
  EXPECT_FALSE(app().shared<LoginModel>().loaded());
  // The pending edits stay until the editor is opened again.
  EXPECT_TRUE(settings().has(D::nickKey));
}

TEST_F(ProfileEditorTest, OneSaveABoardAndARefusedOrFailedOneClosesTheEditorWhenItsTipIsGone) {
  struct Case {
    const char* what;
    std::optional<FakeReply> reply;  // none: a refusal
    const char* tip;
  };
  // The refused reply carries 昵称已占用, but the tip expected is the editor's own 编辑失败！; a failed
  // request gets the network tip instead.
  for (const Case& c : {Case{"refused", std::nullopt, "编辑失败！"},
                        Case{"failed", FakeReply::withStatus(500, "oops"), "网络错误！"}}) {
    SCOPED_TRACE(c.what);
    server.clearRequests();
    auto* editor = openEditor();
    ASSERT_TRUE(editor);
    settings().set(D::nickKey, Json("新名字"));
    if (c.reply)
      server.answer("qzv.user.info.edit", *c.reply);
    else
      answerSave("Error");
    ASSERT_TRUE(tapBar(BarSide::right));
    // The first request has no answer yet, so this tap must not start a second save.
    ASSERT_TRUE(tapBar(BarSide::right)) << "a tap while the save is in flight";
    settle();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_EQ(top<UserEditInfoBoard_iPhone>(), editor);
    // From here a save would be accepted. If the next tap sent one, the count below would be 2.
    answerSave("Success");
    ASSERT_TRUE(tapBar(BarSide::right)) << "a tap after the answer";
    settle();
    EXPECT_EQ(sent("qzv.user.info.edit"), 1u);
    // Right after the answer the editor was still on top with its tip; time has to pass before it
    // leaves.
    screen.advance(3);
    EXPECT_FALSE(top<UserEditInfoBoard_iPhone>()) << "the editor leaves once the tip is gone";
    // Closing after a refusal or failure does not drop the pending nick.
    EXPECT_EQ(settings().text(D::nickKey), "新名字");
  }
}

TEST_F(ProfileEditorTest, LeavingAsksUntilAChangeWasAccepted) {
  struct Case {
    const char* answer;  // the alert button, or nullptr when no alert is expected
    bool edited;
    bool stays;
  };
  // The first two rows change nothing and are asked all the same. The third has an accepted photo
  // deletion and leaves without a question.
  const Case cases[] = {{"放弃", false, false}, {"继续编辑", false, true}, {nullptr, true, false}};
  for (const Case& c : cases) {
    // The 继续编辑 row leaves its editor open, so each round first goes back to the page below.
    if (screen.top()) screen.stack().popToFirst(false);
    settle();
    auto* editor = openEditor();
    ASSERT_TRUE(editor);
    if (c.edited) {
      server.answerJson("qzv.user.img.del", success({{"userImgArray", photos(2)}}));
      // The wall read gets the shortened list as well, so a reload after the deletion shows the
      // same two photos.
      server.answerJson("qzv.user.img.get", success({{"userImgArray", photos(2)}}));
      // This edit is never saved. The accepted deletion alone is enough to let the editor go
      // without asking.
      settings().set(D::hobbyKey, Json("跑步"));
      tapSlot(1);
      ASSERT_TRUE(screen.chooseSheet("删除"));
      settle();
      ASSERT_TRUE(editor->edited());
    }
    ASSERT_TRUE(tapBar(BarSide::left));
    settle();
    if (c.answer) {
      ASSERT_TRUE(screen.alert()) << c.answer;
      EXPECT_EQ(screen.alertButtons(), (std::vector<std::string>{"放弃", "继续编辑"}));
      ASSERT_TRUE(screen.chooseAlertButton(c.answer));
      settle();
    } else {
      EXPECT_FALSE(screen.alert());
    }
    EXPECT_EQ(top<UserEditInfoBoard_iPhone>() == editor, c.stays) << (c.answer ? c.answer : "edited");
  }
}

TEST_F(ProfileEditorTest, AFieldEditorsValueShowsOnReturn) {
  openEditor();
  ASSERT_EQ(screen.text("#nick"), "小青");
  ASSERT_TRUE(screen.tap("#nickButton"));
  settle();
  auto* nick = top<UserEditTextBoard>();
  ASSERT_TRUE(nick);
  EXPECT_EQ(nick->field().className, "UserEditNickBoard_iPhone");
  EXPECT_EQ(screen.text("#nickName"), "小青");
  // Empties the old nick first, so the typed text is the whole value. Its spaces, two before and
  // one after, must be gone when the nick shows in the editor.
  nick->query("#nickName").text("");
  ASSERT_TRUE(screen.type("#nickName", "  阿青 "));
  // The field page has no save step here: going back is what hands over the value.
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  ASSERT_TRUE(top<UserEditInfoBoard_iPhone>());
  EXPECT_EQ(screen.text("#nick"), "阿青");
}

TEST_F(ProfileEditorTest, TheWallsTapsOfferWhatTheTileAndTheDeviceAllow) {
  openEditor();
  struct Case {
    int slot;
    bool camera;
    std::vector<std::string> choices;
  };
  // Slot 2 holds a photo and offers its deletion; slot 6 is empty and does not. The row without a
  // camera has to stay last, because the loop removes the camera and does not put it back.
  const Case cases[] = {{2, true, {"拍照", "从相册选择", "删除", "取消"}},
                        {6, true, {"拍照", "从相册选择", "取消"}},
                        {1, false, {"从相册选择", "删除", "取消"}}};
  for (const Case& c : cases) {
    if (!c.camera) devices.photos.available.erase(MediaSource::camera);
    tapSlot(c.slot);
    EXPECT_EQ(screen.sheetChoices(), c.choices) << c.slot;
    ASSERT_TRUE(screen.chooseSheet("取消"));
  }
  // Deleting the tapped photo sends its id at once.
  server.answerJson("qzv.user.img.del", success({{"userImgArray", photos(2)}}));
  tapSlot(2);
  ASSERT_TRUE(screen.chooseSheet("删除"));
  settle();
  ASSERT_EQ(sent("qzv.user.img.del"), 1u);
  // Sample photo ids count from 1, so the photo in slot 2 has id 2.
  EXPECT_EQ(field("qzv.user.img.del", "imgid"), "2");
}

TEST_F(ProfileEditorTest, DraggingAPhotoSwapsItWithTheDropSlotsPhotoOrReloads) {
  auto* editor = openEditor();
  ASSERT_TRUE(editor);
  const Json wall = photos(3);
  server.answerJson("qzv.user.img.change", success({{"userImgArray", wall}}));

  // Photo 2 onto slot 1: both ids, the dragged first; the wall reloads.
  server.clearRequests();
  screen.drag(slotCentre(2), slotCentre(1));
  settle();
  ASSERT_EQ(sent("qzv.user.img.change"), 1u);
  // The key holds the number of the slot the drop landed on, here 1.
  EXPECT_EQ(settings().integer(PhotoSwapGrid::changeKey), 1);
  EXPECT_EQ(field("qzv.user.img.change", "oimgId"), "2");
  EXPECT_EQ(field("qzv.user.img.change", "nimgId"), "1");
  EXPECT_EQ(tip(), "交换成功！");
  EXPECT_EQ(sent("qzv.user.img.get"), 1u);
  EXPECT_TRUE(editor->edited());

  // Photo 2 onto the empty slot 5: nothing is sent, the wall reloads.
  server.clearRequests();
  screen.advance(2);
  screen.drag(slotCentre(2), slotCentre(5));
  settle();
  EXPECT_TRUE(requests("qzv.user.img.change").empty());
  EXPECT_EQ(tip(), "图片不存在，不能交换！");
  // Unlike the drop of an empty tile below, a photo dropped on an empty slot does read the wall
  // again.
  EXPECT_EQ(sent("qzv.user.img.get"), 1u);

  // An empty tile dropped on a photo sends nothing and asks nothing.
  server.clearRequests();
  screen.advance(2);
  screen.drag(slotCentre(6), slotCentre(1));
  settle();
  EXPECT_TRUE(server.requests().empty());
  // The drop on slot 1 is recorded although an empty tile was dragged and no request followed.
  EXPECT_EQ(settings().integer(PhotoSwapGrid::changeKey), 1);
  // A drop between two slots hits nothing and clears the last drop's slot.
  screen.drag(slotCentre(2), {slotCentre(1).x + 40, slotCentre(1).y});
  settle();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(settings().has(PhotoSwapGrid::changeKey));
}

}  // namespace
}  // namespace qzv::test
