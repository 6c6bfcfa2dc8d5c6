#include "accounts/ProfileEditDraft.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/View.h"
#include "profiles/UserEditFeelingBoard_iPhone.h"
#include "tests/profiles/MemberScreens.h"

#include <gtest/gtest.h>

#include <string>

namespace qzv::test {
namespace {

using D = ProfileEditDraft;

class ChoiceEditorsTest : public MemberScreens {
 protected:
  void SetUp() override {
    signedIn({{"user_id", "10001"}, {"user_emotion", {{"em_id", 3}, {"em_name", "恋爱中"}}}});
    Json list = Json::array();
    for (int id : {1, 3, 5}) list.push_back({{"em_id", std::to_string(id)}, {"em_name", "状态" + std::to_string(id)}});
    server.answerJson("qzv.user.emotion.get", success({{"userEmotionArray", list}}));
  }
  UserEditFeelingBoard_iPhone* openFeeling() {
    if (!screen.top()) open<PageBelow>();
    return push<UserEditFeelingBoard_iPhone>();
  }
  // The marked entries' names, in list order.
  std::string marked() {
    ListView* list = screen.list("#feeling");
    std::string names;
    if (!list) return "(no list)";
    for (View* cell : list->visibleCells()) {
      View* mark = ViewQuery(*cell, "#activeImage").view();
      if (mark && !mark->image().value.empty()) names += ViewQuery(*cell, "#feelButton").text() + " ";
    }
    return names;
  }
};

TEST_F(ChoiceEditorsTest, TheStoredStatusIsWrittenBackAndMarkedAtEachOpeningAndATapMovesTheMark) {
  settings().set(D::emotionIdKey, Json("5"));
  openFeeling();
  // Written back from the record, matched as an integer against the text ids.
  EXPECT_EQ(settings().text(D::emotionIdKey), "3");
  EXPECT_EQ(marked(), "状态3 ");

  ListView* list = screen.list("#feeling");
  ASSERT_TRUE(list && list->total() == 3u);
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
  server.answerJson("qzv.user.emotion.get", envelope("Error", "失败"));
  openFeeling();
  EXPECT_EQ(tip(), "添加失败！");
  ListView* list = screen.list("#feeling");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->total(), 0u);
  EXPECT_EQ(settings().text(D::emotionIdKey), "3");
}

}  // namespace
}  // namespace qzv::test
