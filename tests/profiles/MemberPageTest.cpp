/*
 * Checks what the member page offers for each relation and what its actions send, show and close.
 * A case sets the server's answers, opens the page over PageBelow, taps a button or picks from a
 * sheet, and then reads the sent fields, the tip and the top page. Time matters: screen.advance
 * with a short step stops while a tip is still up, whereas settle lets things run out. Actions
 * that close the page are recognised by PageBelow being on top again, and back() clears the stack
 * down to it for the next case.
 */
#include "profiles/CustomUserBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "tests/profiles/MemberScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// These six views are shown or hidden together, so a single flag of the case table covers them.
const std::vector<std::string> threeRow = {"#sendMessage", "#find", "#gift", "#sendImg", "#setImg", "#giftImg"};
const std::vector<std::string> twoRow = {"#sendMessages", "#gifts", "#sendImgs", "#giftImgs"};

class MemberPageTest : public MemberScreens {
 protected:
  bool rightButton() { return screen.stack().top()->navigationItem().button(BarSide::right).has_value(); }
  // Harmless when the action has already closed the page: the first page stays, and the next
  // openMember pushes onto it.
  void back() {
    screen.stack().popToFirst(false);
    settle();
  }
};

TEST_F(MemberPageTest, TheActionRowAndMenuFollowTheRelation) {
  // rowBg, three, two, gifts and more say which parts are visible; menu is the expected content of
  // the page's menu, without the cancel entry.
  struct Case {
    std::string label;
    std::string uid;
    Json relation;
    bool system;
    bool rowBg, three, two, gifts, more;
    std::vector<std::string> menu;
    bool isMe;
  };
  // Relation 2 brings the unfollow entry, 3 the remove-fan entry and 4 both. The system account
  // has relation 2 yet an empty menu and no right button, so user_sys outweighs the relation.
  // Value 7 shows both button rows, and "2" as text must work like a number.
  const std::vector<Case> cases = {
      {"own page", "10001", 1, false, false, false, false, false, false, {"拉黑举报"}, true},
      {"system account", "10009", 2, true, true, true, true, true, false, {}, false},
      {"nobody follows", "10002", 1, false, true, true, false, false, true, {"拉黑举报"}, false},
      {"I follow", "10002", "2", false, true, false, true, true, true, {"取消关注", "拉黑举报"}, false},
      {"follows me", "10002", 3, false, true, true, false, false, true, {"移除粉丝", "拉黑举报"}, false},
      {"both", "10002", 4, false, true, false, true, true, true, {"取消关注", "移除粉丝", "拉黑举报"}, false},
      {"gift only", "10002", 5, false, false, false, false, true, true, {}, false},
      {"unknown relation", "10002", 7, false, true, true, true, true, true, {}, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    Json detail = memberDetail(row.uid, row.relation);
    if (row.system) detail["detail_user"]["user_sys"] = 1;
    answerMember(detail);
    auto* page = openMember(row.uid);
    ASSERT_TRUE(page);
    EXPECT_EQ(shown("#rowBg"), row.rowBg);
    for (const auto& id : threeRow) {
      EXPECT_EQ(shown(id), row.three) << id;
    }
    EXPECT_EQ(shown("#sendMessages"), row.two);
    EXPECT_EQ(shown("#sendImgs"), row.two);
    EXPECT_EQ(shown("#gifts"), row.gifts);
    EXPECT_EQ(shown("#giftImgs"), row.gifts);
    EXPECT_EQ(rightButton(), row.more);
    EXPECT_EQ(page->menuItems(), row.menu);
    EXPECT_EQ(page->isMe(), row.isMe);
    // The own page has no action row and expects a bottom inset of 30; the others expect 0.
    EXPECT_EQ(screen.list("#list")->contentInset().bottom, row.isMe ? 30 : 0);
    EXPECT_EQ(page->navigationItem().title(), "小明");
    if (row.more) {
      ASSERT_TRUE(tapBar(BarSide::right));
      settle();
      std::vector<std::string> expected = row.menu;
      // An empty menu must open no sheet at all, so the cancel entry is expected only when there
      // is something to choose.
      if (!expected.empty()) expected.push_back("取消");
      EXPECT_EQ(screen.sheetChoices(), expected);
      if (screen.sheet()) screen.chooseSheet("取消");
      settle();
    }
    back();
  }
}

TEST_F(MemberPageTest, AFollowWithResultOneShowsTheTipAndReloadsWithoutALoadingTipAnUnreadableResultFails) {
  enum class Outcome { followed, nothing, failed };
  struct Case {
    std::string what;
    Json reply;
    Outcome outcome;
  };
  // The result may arrive as a number or as numeric text, and "2" counts as success just like 1. 0
  // is a valid answer that does nothing. A missing, null or non-numeric value, or one like 1e300
  // that fits no integer, counts as a network failure.
  const std::vector<Case> cases = {
      {"result 1", success({{"result", 1}}), Outcome::followed},
      {"result as text", success({{"result", "2"}}), Outcome::followed},
      {"result 0", success({{"result", 0}}), Outcome::nothing},
      {"no result", success(), Outcome::failed},
      {"result null", success({{"result", nullptr}}), Outcome::failed},
      {"result no number", success({{"result", "yes"}}), Outcome::failed},
      {"result out of range", success({{"result", 1e300}}), Outcome::failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The checks below count requests, so those of the previous case have to go.
    server.clearRequests();
    answerMember(memberDetail("10002", 1));
    server.answerJson("qzv.user.concern.add", c.reply);
    openMember("10002");
    ASSERT_TRUE(screen.tap("#find"));
    // Read before time advances: the follow request itself does show a loading tip.
    EXPECT_TRUE(loading());
    screen.advance(0.1);
    EXPECT_EQ(lastField("qzv.user.concern.add", "uid"), "10001");
    EXPECT_EQ(lastField("qzv.user.concern.add", "cid"), "10002");
    const std::string shown = c.outcome == Outcome::followed ? "关注成功！"
                              : c.outcome == Outcome::failed ? "网络错误！"
                                                             : "";
    if (!shown.empty()) {
      EXPECT_EQ(tip(), shown);
    }
    // Now 0.6 seconds after the tap, long enough for the reload's reply and still within the tip's
    // second.
    screen.advance(0.5);
    // The reload's reply leaves the tip for its whole second.
    EXPECT_EQ(tip(), shown);
    EXPECT_FALSE(loading());
    settle();
    // The second load is the reload after a successful follow; in the other outcomes only the
    // opening has asked for the member.
    EXPECT_EQ(sent("qzv.user.other.get"), c.outcome == Outcome::followed ? 2u : 1u);
    EXPECT_TRUE(top<CustomUserBoard_iPhone>());
    back();
  }
}

TEST_F(MemberPageTest, UnfollowAndRemoveFanSendSwappedIdsAndClose) {
  struct Case {
    Json relation;
    std::string choice, uid, cid;
  };
  // uid is the one who follows and cid the one followed. Unfollowing therefore sends 10001 and
  // 10002, removing a fan sends 10002 and 10001.
  for (const Case& row : {Case{2, "取消关注", "10001", "10002"}, Case{3, "移除粉丝", "10002", "10001"}}) {
    SCOPED_TRACE(row.choice);
    answerMember(memberDetail("10002", row.relation));
    // The reply holds no result, and the page closes all the same; unlike the follow and block
    // actions, this one needs only the success envelope.
    server.answerJson("qzv.user.concern.del", success());
    openMember("10002");
    ASSERT_TRUE(tapBar(BarSide::right));
    settle();
    ASSERT_TRUE(screen.chooseSheet(row.choice));
    settle();
    EXPECT_EQ(lastField("qzv.user.concern.del", "uid"), row.uid);
    EXPECT_EQ(lastField("qzv.user.concern.del", "cid"), row.cid);
    EXPECT_TRUE(top<PageBelow>());
    back();
  }
}

TEST_F(MemberPageTest, BlockClosesOnResultOneAndTellsARefusalOtherwise) {
  for (int result : {1, 0}) {
    SCOPED_TRACE(result);
    answerMember(memberDetail("10002", 1));
    server.answerJson("qzv.user.blacklist.add", success({{"result", result}}));
    openMember("10002");
    ASSERT_TRUE(tapBar(BarSide::right));
    settle();
    ASSERT_TRUE(screen.chooseSheet("拉黑举报"));
    settle();
    EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"拉黑", "拉黑并举报", "取消"}));
    ASSERT_TRUE(screen.chooseSheet("拉黑"));
    // A short step instead of settle, so that the refusal's tip is still there to be read.
    screen.advance(0.1);
    EXPECT_EQ(lastField("qzv.user.blacklist.add", "uid"), "10001");
    EXPECT_EQ(lastField("qzv.user.blacklist.add", "bid"), "10002");
    if (result) {
      settle();
      EXPECT_TRUE(top<PageBelow>());
    } else {
      EXPECT_EQ(tip(), "添加失败");
      EXPECT_TRUE(top<CustomUserBoard_iPhone>());
    }
    back();
  }
}

TEST_F(MemberPageTest, AReportSendsItsReasonNumberAndOnlyTheComplaint) {
  answerMember(memberDetail("10002", 1));
  // Result 0 keeps the page open, which lets the loop file one report after another from the same
  // page.
  server.answerJson("qzv.complain.blacklist.add", success({{"result", 0}}));
  openMember("10002");
  auto report = [this](const std::string& reason) {
    EXPECT_TRUE(tapBar(BarSide::right));
    settle();
    EXPECT_TRUE(screen.chooseSheet("拉黑举报"));
    settle();
    EXPECT_TRUE(screen.chooseSheet("拉黑并举报"));
    settle();
    EXPECT_EQ(screen.sheetChoices(),
              (std::vector<std::string>{"色情", "欺诈骗钱", "广告骚扰", "敏感信息", "侵权", "取消"}));
    EXPECT_TRUE(screen.chooseSheet(reason));
    screen.advance(0.1);
  };
  const std::vector<std::string> reasons = {"色情", "欺诈骗钱", "广告骚扰", "敏感信息", "侵权"};
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    SCOPED_TRACE(reasons[i]);
    report(reasons[i]);
    EXPECT_FALSE(loading());
    // Reasons are numbered from 1 in the order of the sheet: the first sends "1", 侵权 at index 4
    // sends "5".
    EXPECT_EQ(lastField("qzv.complain.blacklist.add", "ids"), std::to_string(i + 1));
    EXPECT_EQ(lastField("qzv.complain.blacklist.add", "w_uid"), "10002");
    EXPECT_EQ(lastField("qzv.complain.blacklist.add", "t_uid"), "10001");
    EXPECT_EQ(tip(), "提交失败");
    // Lets the refusal's tip run out, so the next round reads its own tip and not an old one.
    settle();
    settle();
  }
  report("取消");
  // Cancelling adds no request, so the count still equals the five reasons.
  EXPECT_EQ(sent("qzv.complain.blacklist.add"), reasons.size());
  // Although the chosen entry speaks of blocking and reporting, the complaint is the only request
  // sent.
  EXPECT_TRUE(requests("qzv.user.blacklist.add").empty());

  server.answerJson("qzv.complain.blacklist.add", success({{"result", 1}}));
  report("侵权");
  settle();
  EXPECT_TRUE(top<PageBelow>());
}

TEST_F(MemberPageTest, AnActionOfTheUpperOfTwoMemberPagesClosesOnlyThatOne) {
  // answerMember would give both pages the same member, so the reply is built from the uid in the
  // request. nullopt declines any other method.
  server.answerOthers([](const RecordedRequest& request) -> std::optional<FakeReply> {
    if (request.serverMethod() != "qzv.user.other.get") return std::nullopt;
    const std::string uid = *request.field("uid");
    return FakeReply::json(success({{"userDetail", memberDetail(uid, 1)}}));
  });
  server.answerJson("qzv.user.img.get", success({{"userImgArray", photos(2)}}));
  server.answerJson("qzv.user.blacklist.add", success({{"result", 1}}));
  auto* lower = openMember("10002");
  auto* upper = openMember("10003");
  ASSERT_TRUE(lower && upper && lower != upper);
  EXPECT_EQ(textAt(lower->userItem()["detail_user"], "user_id"), "10002");
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  ASSERT_TRUE(screen.chooseSheet("拉黑举报"));
  settle();
  ASSERT_TRUE(screen.chooseSheet("拉黑"));
  settle();
  // The pointer is compared, not just the type, because both pages are of the same class. A depth
  // of 2 means PageBelow and the lower page remain.
  EXPECT_EQ(top<CustomUserBoard_iPhone>(), lower);
  EXPECT_EQ(depth(), 2u);
  settle();
  EXPECT_EQ(textAt(lower->userItem()["detail_user"], "user_id"), "10002");
  EXPECT_EQ(lower->navigationItem().title(), "小明");
}

TEST_F(MemberPageTest, ChatChecksTheBlacklistThenOpensANewConversation) {
  struct Case {
    Json result;
    std::string expected;
  };
  // Result 1 opens the conversation marked black, 0 marks it white; either way the chat opens. The
  // name qzv10002 is the user_hxid that memberDetail builds from the id.
  for (const Case& row : {Case{1, "conversation qzv10002 black 小明 10002"},
                          Case{"0", "conversation qzv10002 white 小明 10002"}}) {
    SCOPED_TRACE(row.expected);
    opened.clear();
    answerMember(memberDetail("10002", 1));
    server.answerJson("qzv.user.blacklist.check", success({{"result", row.result}}));
    openMember("10002");
    ASSERT_TRUE(screen.tap("#sendMessage"));
    // The check runs without a loading tip, unlike following.
    EXPECT_FALSE(loading());
    settle();
    EXPECT_EQ(lastField("qzv.user.blacklist.check", "current_id"), "10001");
    EXPECT_EQ(lastField("qzv.user.blacklist.check", "other_id"), "10002");
    EXPECT_EQ(opened, std::vector<std::string>{row.expected});
    back();
  }
  opened.clear();
  // If the check itself fails, no conversation may open; only the network tip appears.
  server.answer("qzv.user.blacklist.check", FakeReply::withStatus(500, ""));
  openMember("10002");
  ASSERT_TRUE(screen.tap("#sendMessage"));
  screen.advance(0.1);
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_TRUE(opened.empty());
}

TEST_F(MemberPageTest, FailuresOfTheLoadAndOfAnActionNameWhatWentWrong) {
  server.answer("qzv.user.other.get", FakeReply::withStatus(500, ""));
  open<PageBelow>();
  // Pushed by hand because openMember settles, and the loading tip could then no longer be seen.
  screen.stack().push(openBoard(app(), OpenMemberPage{"10002"}), true);
  EXPECT_TRUE(loading());
  screen.advance(0.3);
  EXPECT_EQ(tip(), "请求失败");
  EXPECT_EQ(screen.top()->navigationItem().title(), "");
  back();

  answerMember(memberDetail("10002", 1));
  server.answer("qzv.user.concern.add", FakeReply::withStatus(500, ""));
  openMember("10002");
  ASSERT_TRUE(screen.tap("#find"));
  screen.advance(0.1);
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_FALSE(loading());
  EXPECT_TRUE(top<CustomUserBoard_iPhone>());

  // An answer that arrives but reports failure shows the server's own message, whereas the 500
  // above gives the general network text. The page stayed open, so the button can be tapped again.
  server.answerJson("qzv.user.concern.add", envelope("Failure", "已经关注"));
  ASSERT_TRUE(screen.tap("#find"));
  screen.advance(0.1);
  EXPECT_EQ(tip(), "已经关注");
}

}  // namespace
}  // namespace qzv::test
