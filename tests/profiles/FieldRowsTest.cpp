/*
 * Checks how the profile editor's rows combine the signed-in record with pending edits, which wait
 * in the settings under draft keys until they are saved. The text boards write those keys when the
 * user goes back, and the editor reads them over the record when it opens. Records and pending
 * values therefore have to be set before a page is pushed.
 */
#include "accounts/ProfileEditDraft.h"
#include "platform/store/SettingsStore.h"
#include "profiles/UserEditInfoBoard_iPhone.h"
#include "profiles/UserEditTextBoard.h"
#include "tests/profiles/MemberScreens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qzv::test {
namespace {

using D = ProfileEditDraft;

class FieldRowsTest : public MemberScreens {
 protected:
  void SetUp() override { server.answerJson("qzv.user.img.get", success({{"userImgArray", photos(1)}})); }
  // Expects the record to be signed in already. The page below is opened once, and later calls
  // push on top of it.
  void openEditor() {
    if (!screen.top()) open<PageBelow>();
    push<UserEditInfoBoard_iPhone>();
  }
  // Whether `selector` is collapsed to no height.
  bool collapsed(std::string_view selector) { return screen.frame(selector).height == 0; }
};

// A nickname is trimmed and must not be blank: "   " keeps the board open with a tip and writes
// nothing, while " a b " is stored as "a b". The other fields are written as they stand, so an
// emptied hobby is stored as "", the address keeps its line break, and an untouched signature is
// written too.
TEST_F(FieldRowsTest, TheTextEditorsKeepTheirTextOnBack) {
  struct Case {
    const UserEditTextBoard::Field* field;
    std::string shown;                 // the stored value the input starts with
    std::optional<std::string> typed;  // none: straight back; "": cleared
    std::optional<std::string> written;
    bool stays;
  };
  const Case cases[] = {
      {&UserEditTextBoard::nick, "小青", "   ", std::nullopt, true},
      {&UserEditTextBoard::nick, "小青", " a b ", "a b", false},
      {&UserEditTextBoard::sign, "你好", std::nullopt, "你好", false},
      {&UserEditTextBoard::hobby, "读书", "", "", false},
      {&UserEditTextBoard::addr, "", "西湖边\n", "西湖边\n", false},
  };
  signedIn({{"user_id", "10001"}, {"user_nick", "小青"}, {"user_sign", "你好"}, {"user_hobby", "读书"}});
  for (const Case& c : cases) {
    const std::string name(c.field->className);
    // A leftover draft that opening the board must erase. Otherwise the input could start with it
    // instead of the stored value, and the blank nickname case would find a draft at the end.
    settings().set(c.field->draftKey, Json("an earlier visit"));
    if (!screen.top()) open<PageBelow>();
    screen.stack().push(Board::make<UserEditTextBoard>(app(), *c.field), true);
    settle();
    auto* board = top<UserEditTextBoard>();
    ASSERT_TRUE(board) << name;
    EXPECT_FALSE(settings().has(c.field->draftKey)) << name;
    EXPECT_EQ(screen.text(c.field->input), c.shown) << name;
    if (c.typed) board->query(c.field->input).text(*c.typed);
    ASSERT_TRUE(tapBar(BarSide::left));
    settle();
    EXPECT_EQ(top<UserEditTextBoard>() == board, c.stays) << name;
    if (c.stays) {
      EXPECT_EQ(tip(), UserEditTextBoard::blankNickText);
      // The refused board is still on top, so it is popped by hand to bring the next case back to
      // the page below.
      screen.stack().popToFirst(false);
      settle();
    }
    // An absent key and a stored "" are different results: the first means no pending edit, the
    // second a field the user has emptied.
    EXPECT_EQ(settings().value(c.field->draftKey), c.written ? std::optional<Json>(*c.written) : std::nullopt) << name;
  }
}

// A line with text shows and an empty one collapses, except that the position line stays when both
// are empty. A pending value replaces the record's even when it is "", so an emptied position
// collapses although the record says "设计师".
TEST_F(FieldRowsTest, TheOccupationRowGivesTheRowToWhicheverLineHasSomethingToShow) {
  struct Case {
    const char* what;
    Json record;
    // None means that no edit is pending; "" is an edit that cleared the field.
    std::optional<std::string> pendingPos, pendingWork;
    std::string pos, work;
    bool posCollapsed, workCollapsed;
  };
  const Json both = {{"user_pos", "设计师"}, {"user_industry", {{"in_name", "设计"}}}};
  const Json noPos = {{"user_pos", ""}, {"user_industry", {{"in_name", "设计"}}}};
  const Json noWork = {{"user_pos", "设计师"}};
  const Case cases[] = {
      {"both", both, {}, {}, "设计师", "设计", false, false},
      {"pending empty position", both, "", {}, "", "设计", true, false},
      {"no position", noPos, {}, {}, "", "设计", true, false},
      {"no industry", noWork, {}, {}, "设计师", "", false, true},
      {"pending industry over none", noWork, {}, "IT", "设计师", "IT", false, false},
      {"neither: the empty position keeps the row", Json::object(), {}, {}, "", "", false, true},
  };
  for (const Case& c : cases) {
    Json record = c.record;
    record["user_id"] = "10001";
    signedIn(record);
    // Settings outlive a case, so without this the pending empty position would carry over into
    // the cases after it.
    settings().remove(D::positionKey);
    settings().remove(D::industryNameKey);
    if (c.pendingPos) settings().set(D::positionKey, Json(*c.pendingPos));
    if (c.pendingWork) settings().set(D::industryNameKey, Json(*c.pendingWork));
    if (screen.top()) screen.stack().popToFirst(false);
    openEditor();
    EXPECT_EQ(screen.text("#pos"), c.pos) << c.what;
    EXPECT_EQ(screen.text("#work"), c.work) << c.what;
    EXPECT_EQ(collapsed("#pos"), c.posCollapsed) << c.what;
    EXPECT_EQ(collapsed("#work"), c.workCollapsed) << c.what;
    if (!c.posCollapsed && c.workCollapsed) {
      // A line left alone is 55 high; when both lines show, their heights are not compared with a
      // number.
      EXPECT_EQ(screen.frame("#pos").height, 55) << c.what;
    }
    if (c.posCollapsed && !c.workCollapsed) {
      EXPECT_EQ(screen.frame("#work").height, 55) << c.what;
    }
  }
}

TEST_F(FieldRowsTest, PendingEditsWinOverTheRecordAndTheIntroductionsShowTheirState) {
  // The record spells its video key `user_vedio`. Relationship status has no pending edit here, so
  // its row falls back to the record.
  signedIn({{"user_id", "10001"}, {"user_nick", "小青"}, {"user_age", "26岁"}, {"user_audio", "http://m.example/a.mp3"},
            {"user_vedio", ""}, {"user_hobby", "读书"}, {"user_emotion", {{"em_name", "单身"}}}});
  settings().set(D::nickKey, Json(""));
  settings().set(D::ageKey, Json("20岁"));
  settings().set(D::hobbyKey, Json("跑步"));
  openEditor();
  EXPECT_EQ(screen.text("#nick"), "");
  EXPECT_EQ(screen.text("#birth"), "20岁");
  EXPECT_EQ(screen.text("#feeling"), "单身");
  ASSERT_TRUE(screen.scrollList("#editInfo", 400));
  EXPECT_EQ(screen.text("#user-hobby"), "跑步");
  View* music = screen.find("#musicButton");
  View* video = screen.find("#videoButton");
  ASSERT_TRUE(music && video);
  // The picture tells whether an address is stored: the voice row has one, while the video address
  // is empty.
  EXPECT_EQ(music->image().value, "editmusic.png");
  EXPECT_EQ(video->image().value, "unvideo.png");
}

}  // namespace
}  // namespace qzv::test
