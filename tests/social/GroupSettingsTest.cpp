/*
 * Opens a group's settings page from its detail page on a simulated screen and checks what it
 * shows and sends. Tests tap the rows, then compare the page's texts, the request fields, the
 * calls logged by the scripted IM client and the page left on top. Each loop ends by popping back
 * to the first page, so the next case starts from the same place.
 */
#include "social/GroupMessageManageBoard_iPhone.h"
#include "social/UserGroupSetupBoard_iPhone.h"

#include "social/FindModel.h"
#include "social/UserGroupDetailBoard_iPhone.h"
#include "tests/social/GroupScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class GroupSettingsTest : public GroupScreens {
 protected:
  // Opens group `id` with role `role` and its settings page.
  UserGroupSetupBoard_iPhone* openSettings(long long id, int role, const Json& show = 1) {
    Json record = groupRecord(id, role);
    record["group_show"] = show;
    // The reply must be in place before the page opens, since opening it starts the fetch.
    answerGroup(record);
    // The summary holds just an id and a name, so the role and the switch value have to come from
    // the fetched record.
    openGroup({{"group_id", id}, {"group_name", "读书会"}});
    EXPECT_TRUE(screen.tap("#setUp"));
    settle();
    return top<UserGroupSetupBoard_iPhone>();
  }
  std::vector<ScriptedImClient::Call> imCalls(std::string_view operation) { return im.callsOf(operation); }
};

TEST_F(GroupSettingsTest, RowsFollowTheRole) {
  struct Case {
    int role;
    bool dissolve, manage, leave;
  };
  for (const auto& row : std::vector<Case>{{1, true, true, false}, {2, false, true, true}, {3, false, false, true}}) {
    SCOPED_TRACE(row.role);
    ASSERT_TRUE(openSettings(501, row.role));
    EXPECT_EQ(shown("#delGroup"), row.dissolve);
    // An absent manage row is recognised by its zero height, while the two buttons are checked for
    // visibility.
    EXPECT_EQ(screen.frame("#manage").height > 0, row.manage);
    EXPECT_EQ(shown("#exitGroup"), row.leave);
    EXPECT_TRUE(shown("#isShow"));
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(GroupSettingsTest, TheSwitchReadsOnFromOneAndGroupsKeepTheirOwn) {
  struct Case {
    Json show;
    std::string text;
    std::string imCall;
  };
  for (const auto& row : std::vector<Case>{{0, "关闭", "blockGroup"}, {1, "开启", "unblockGroup"},
                                           {2, "开启", "unblockGroup"}, {nullptr, "关闭", "blockGroup"}}) {
    SCOPED_TRACE(toJsonText(row.show));
    // Each case gets its own group: 600, 601 and 602 for the numbers, and 609 for null, which
    // cannot be read as an integer.
    ASSERT_TRUE(openSettings(600 + (row.show.is_null() ? 9 : row.show.get<int>()), 3, row.show));
    EXPECT_EQ(screen.text("#isShow"), row.text);
    // Two cases expect unblockGroup and the log may hold earlier calls, so the count is compared
    // with the one taken just before the tap. Opening the page must add exactly one call that
    // matches the switch.
    const auto before = imCalls(row.imCall).size();
    ASSERT_TRUE(screen.tap("#messageRow"));
    settle();
    ASSERT_TRUE(top<GroupMessageManageBoard_iPhone>());
    EXPECT_EQ(imCalls(row.imCall).size(), before + 1);
    screen.stack().popToFirst(false);
    settle();
  }

  // Switching A off leaves B's switch alone.
  server.answerJson("qzv.groupmember.prompt.set", success());
  ASSERT_TRUE(openSettings(701, 3, 1));
  ASSERT_TRUE(screen.tap("#messageRow"));
  settle();
  ASSERT_TRUE(screen.tap("#closeImg"));
  settle();
  EXPECT_EQ(tip(), "设置成功。");
  EXPECT_EQ(lastField("qzv.groupmember.prompt.set", "prompt"), "0");
  EXPECT_EQ(lastField("qzv.groupmember.prompt.set", "gid"), "701");
  screen.stack().pop(false);
  settle();
  // The scripted record still says 1, so the text shows that the settings page took over the new
  // value.
  EXPECT_EQ(screen.text("#isShow"), "关闭");
  screen.stack().popToFirst(false);
  settle();
  // Group 702 opens with its own value of 1 although 701 was just switched off.
  ASSERT_TRUE(openSettings(702, 3, 1));
  EXPECT_EQ(screen.text("#isShow"), "开启");
}

TEST_F(GroupSettingsTest, ARefusedOrFailedSwitchGoesBack) {
  // The first reply is well formed but refuses the request, the second is an HTTP failure; both
  // must end with the old value.
  for (const FakeReply& reply : {FakeReply::json(envelope("Fail", "不行")), FakeReply::withStatus(500, "")}) {
    server.answer("qzv.groupmember.prompt.set", reply);
    ASSERT_TRUE(openSettings(501, 3, 1));
    ASSERT_TRUE(screen.tap("#messageRow"));
    settle();
    auto* page = top<GroupMessageManageBoard_iPhone>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(screen.tap("#closeImg"));
    settle();
    EXPECT_EQ(page->show(), "1");
    auto ignores = imCalls("ignoreGroupPush");
    // At least two entries are needed for the index of the last but one below.
    ASSERT_GE(ignores.size(), 2u);
    // The push setting is changed at once and then undone: the last two calls are ignore true,
    // then ignore false. Checking the page's value alone would miss an IM client left on the new
    // setting.
    EXPECT_EQ(ignores.back().arguments["ignore"], false);
    EXPECT_EQ(ignores[ignores.size() - 2].arguments["ignore"], true);
    screen.stack().pop(false);
    settle();
    EXPECT_EQ(screen.text("#isShow"), "开启");
    screen.stack().popToFirst(false);
    settle();
  }
}

TEST_F(GroupSettingsTest, DissolveAndLeavePopOnSuccessAndSayLoadFailedOtherwise) {
  struct Case {
    int role;
    std::string button, method;
    FakeReply reply;
    bool pops;
  };
  // The role decides which button exists: 1 has dissolve, 2 and 3 have leave, so each case pairs a
  // role with a button it can tap.
  const std::vector<Case> cases = {
      {1, "#delGroup", "qzv.usergroup.item.del", FakeReply::json(success()), true},
      {3, "#exitGroup", "qzv.group.member.del", FakeReply::json(success()), true},
      {1, "#delGroup", "qzv.usergroup.item.del", FakeReply::json(envelope("Fail", "不是群主")), false},
      {2, "#exitGroup", "qzv.group.member.del", FakeReply::json(envelope("Fail", "不行")), false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.button + " " + std::to_string(row.pops));
    server.answer(row.method, row.reply);
    ASSERT_TRUE(openSettings(501, row.role));
    app().shared<FindModel>().setLoaded(true);
    ASSERT_TRUE(screen.tap(row.button));
    settle();
    EXPECT_EQ(lastField(row.method, "gid"), "501");
    if (row.method == "qzv.group.member.del") {
      // Leaving uses the member removal method with the signed-in member's own id.
      EXPECT_EQ(lastField(row.method, "uid"), "10001");
    }
    if (row.pops) {
      EXPECT_TRUE(top<UserGroupDetailBoard_iPhone>());
      // The detail page read the group when it opened and reads it again after the settings page
      // has gone.
      EXPECT_EQ(sent("qzv.usergroup.item.get") >= 2, true);
    } else {
      EXPECT_TRUE(top<UserGroupSetupBoard_iPhone>());
      // The tip is a fixed text; the message in the server's refusal is not shown.
      EXPECT_EQ(tip(), "加载失败。。");
    }
    screen.stack().popToFirst(false);
    settle();
  }
}

}  // namespace
}  // namespace qzv::test
