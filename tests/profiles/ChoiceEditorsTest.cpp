/*
 * Drives the status and occupation editors through taps and typing, with server lists prepared in
 * SetUp. Opening an editor copies the member's stored choice into the draft settings, replacing
 * whatever was there, and marks the matching entry. A tap then changes the draft and moves the
 * mark, and going back leaves the draft for the profile editor to show and save. The tests
 * therefore look at both the settings and the visible mark, and settle the screen after each step
 * before reading either.
 */
#include "accounts/ProfileEditDraft.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/View.h"
#include "profiles/UserEditFeelingBoard_iPhone.h"
#include "profiles/UserEditInfoBoard_iPhone.h"
#include "profiles/UserEditWorkBoard_iPhone.h"
#include "tests/profiles/MemberScreens.h"

#include <gtest/gtest.h>

#include <string>

namespace qzv::test {
namespace {

using D = ProfileEditDraft;

class ChoiceEditorsTest : public MemberScreens {
 protected:
  // The record holds its ids as numbers while the lists below hold them as text, so marking an
  // entry has to match across the two types.
  void SetUp() override {
    signedIn({{"user_id", "10001"},
              {"user_emotion", {{"em_id", 3}, {"em_name", "恋爱中"}}},
              {"user_industry", {{"in_id", 2}, {"in_name", "设计"}}},
              {"user_pos", "设计师"}});
    Json list = Json::array();
    for (int id : {1, 3, 5}) list.push_back({{"em_id", std::to_string(id)}, {"em_name", "状态" + std::to_string(id)}});
    server.answerJson("qzv.user.emotion.get", success({{"userEmotionArray", list}}));
    Json industries = Json::array();
    // "x" is no number, which gives the list one entry that can be picked but not marked.
    for (const char* id : {"1", "2", "x", "4"})
      industries.push_back({{"in_id", id}, {"in_name", std::string("行业") + id}, {"in_img", ""}});
    server.answerJson("qzv.user.industry.get", success({{"userIndustryArray", industries}}));
    server.answerJson("qzv.user.img.get", success({{"userImgArray", Json::array()}}));
  }
  // Opens the profile editor and, from its occupation row, the occupation editor.
  UserEditWorkBoard_iPhone* openWork() {
    // Boards already open are reused, so a test can call this again after going back.
    if (!screen.top()) open<PageBelow>();
    if (!top<UserEditInfoBoard_iPhone>()) push<UserEditInfoBoard_iPhone>();
    // Brings the occupation row into reach before it is tapped.
    screen.scrollList("#editInfo", 200);
    if (!screen.tap("#workButton")) return nullptr;
    settle();
    return top<UserEditWorkBoard_iPhone>();
  }
  // The picture must be active.png; a cell whose mark shows some other picture isn't counted.
  std::string markedWork() { return markedIn("#list", "#active", "#work", "active.png"); }
  // Rows count from 0, so row 3 is the industry with id "4". The result is false when that row has
  // no cell or no button to tap.
  bool tapIndustry(std::size_t row) {
    ListView* list = screen.list("#list");
    View* button = list && list->cellAt(row) ? ViewQuery(*list->cellAt(row), "#workButton").view() : nullptr;
    if (!button) return false;
    screen.tapAt(button->frameInWindow().center());
    settle();
    return true;
  }
  // Pushed straight onto the page below, without the profile editor in between.
  UserEditFeelingBoard_iPhone* openFeeling() {
    if (!screen.top()) open<PageBelow>();
    return push<UserEditFeelingBoard_iPhone>();
  }
  // The names (`name`) of the entries of `list` whose `mark` shows `image`
  // (any image when empty), in list order.
  std::string markedIn(std::string_view listSelector, std::string_view mark, std::string_view name,
                       std::string_view image = "") {
    ListView* list = screen.list(listSelector);
    std::string names;
    // Keeps a missing list apart from a list without marks, which gives an empty string.
    if (!list) return "(no list)";
    // Covers the cells on screen; an entry scrolled out of view would not be reported.
    for (View* cell : list->visibleCells()) {
      View* shown = ViewQuery(*cell, mark).view();
      // The conditional makes a temporary string, and the const reference keeps it alive until the
      // end of the loop body.
      const std::string& picture = shown ? shown->image().value : std::string();
      // Each name is followed by a space, so a single mark reads "状态3 " and a second one would
      // show up in the comparison.
      if (!picture.empty() && (image.empty() || picture == image)) names += ViewQuery(*cell, name).text() + " ";
    }
    return names;
  }
  std::string marked() { return markedIn("#feeling", "#activeImage", "#feelButton"); }
};

TEST_F(ChoiceEditorsTest, TheStoredStatusIsWrittenBackAndMarkedAtEachOpeningAndATapMovesTheMark) {
  // A leftover choice that differs from the record's 3, to show that opening the editor replaces
  // it.
  settings().set(D::emotionIdKey, Json("5"));
  openFeeling();
  // Written back from the record, matched as an integer against the text ids.
  EXPECT_EQ(settings().text(D::emotionIdKey), "3");
  EXPECT_EQ(marked(), "状态3 ");

  ListView* list = screen.list("#feeling");
  ASSERT_TRUE(list && list->total() == 3u);
  // The ids are 1, 3 and 5, so row 2 is the status with id 5.
  View* fifth = list->cellAt(2) ? ViewQuery(*list->cellAt(2), "#feelButton").view() : nullptr;
  ASSERT_TRUE(fifth);
  screen.tapAt(fifth->frameInWindow().center());
  settle();
  EXPECT_EQ(settings().text(D::emotionIdKey), "5");
  EXPECT_EQ(settings().text(D::emotionNameKey), "状态5");
  EXPECT_EQ(marked(), "状态5 ");

  // Back keeps the choice; the next opening gives way to the stored one.
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  EXPECT_EQ(settings().text(D::emotionIdKey), "5");
  openFeeling();
  EXPECT_EQ(settings().text(D::emotionIdKey), "3");
  EXPECT_EQ(settings().text(D::emotionNameKey), "恋爱中");
  EXPECT_EQ(marked(), "状态3 ");
}

TEST_F(ChoiceEditorsTest, ARefusedListShowsItsTipAndLeavesTheListEmpty) {
  // Replaces the good answer from SetUp, so it must come before the editor opens and asks for the
  // list.
  server.answerJson("qzv.user.emotion.get", envelope("Error", "失败"));
  openFeeling();
  EXPECT_EQ(tip(), "添加失败！");
  ListView* list = screen.list("#feeling");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->total(), 0u);
  // The stored id is written back even though the list it belongs to was refused.
  EXPECT_EQ(settings().text(D::emotionIdKey), "3");
}

TEST_F(ChoiceEditorsTest, TheStoredIndustryIsWrittenBackAndMarkedAndBackKeepsTheTrimmedPosition) {
  // Again a leftover that the record's industry, 2, must replace.
  settings().set(D::industryIdKey, Json("4"));
  ASSERT_TRUE(openWork());
  // Written back from the record; the number 2 matches the text "2", and "x" matches nothing.
  EXPECT_EQ(settings().text(D::industryIdKey), "2");
  EXPECT_EQ(settings().text(D::industryNameKey), "设计");
  EXPECT_EQ(markedWork(), "行业2 ");
  EXPECT_EQ(screen.text("#userPos"), "设计师");
  EXPECT_FALSE(loading()) << "the loading tip covers only the slide-in";

  ASSERT_TRUE(tapIndustry(3));
  EXPECT_EQ(settings().text(D::industryIdKey), "4");
  EXPECT_EQ(settings().text(D::industryNameKey), "行业4");
  EXPECT_EQ(markedWork(), "行业4 ");
  ASSERT_TRUE(tapIndustry(2));
  // The tap on "x" also takes the mark away from the industry picked before.
  EXPECT_EQ(markedWork(), "") << "an id that is no number is never marked";
  ASSERT_TRUE(tapIndustry(0));
  EXPECT_EQ(markedWork(), "行业1 ");

  // Typing adds to the text already in the field, so the two leading spaces end up inside the
  // position and the last one at its end.
  ASSERT_TRUE(screen.type("#userPos", "  主管 助理 "));
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  EXPECT_EQ(settings().text(D::positionKey), "设计师  主管 助理") << "cut at both ends, inner spaces kept";
  EXPECT_EQ(settings().text(D::industryIdKey), "1");
  // Back in the editor the occupation row shows the pending values.
  EXPECT_EQ(screen.text("#pos"), "设计师  主管 助理");
  EXPECT_EQ(screen.text("#work"), "行业1");

  // The next opening gives way to the stored choice and position.
  ASSERT_TRUE(openWork());
  EXPECT_EQ(settings().text(D::industryIdKey), "2");
  EXPECT_EQ(markedWork(), "行业2 ");
  EXPECT_EQ(screen.text("#userPos"), "设计师");

  // Back again, the save sends the written-back industry and the position.
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  server.answerJson("qzv.user.info.edit", success({{"user", Json::object()}}));
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  // The industry tapped on the first visit was 1; the second opening put 2 back, and that is what
  // is sent.
  EXPECT_EQ(lastField("qzv.user.info.edit", "iid"), "2");
  EXPECT_EQ(lastField("qzv.user.info.edit", "pos"), "设计师");
}

TEST_F(ChoiceEditorsTest, ARefusedIndustryListLeavesTheListEmptyAndThePositionStillWorks) {
  server.answerJson("qzv.user.industry.get", envelope("Error", "失败"));
  ASSERT_TRUE(openWork());
  EXPECT_EQ(tip(), "添加失败！");
  ListView* list = screen.list("#list");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->total(), 0u);
  auto* board = top<UserEditWorkBoard_iPhone>();
  // Clears the stored position, to show that an empty text counts as an edit.
  board->query("#userPos").text("");
  ASSERT_TRUE(tapBar(BarSide::left));
  settle();
  // Checked apart from the text, since the key must be present and hold the empty position.
  ASSERT_TRUE(settings().has(D::positionKey));
  EXPECT_EQ(settings().text(D::positionKey), "");
  EXPECT_EQ(settings().text(D::industryIdKey), "2");
}

}  // namespace
}  // namespace qzv::test
