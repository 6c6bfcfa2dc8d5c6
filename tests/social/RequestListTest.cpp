// The request list: filing, answering through the ImClient, row heights and
// leaving, over the real request store.
#include "social/ApplyViewController.h"

#include "common/BoardOpening.h"
#include "common/InvitationManager.h"
#include "common/OpenApplyList.h"
#include "platform/ui/strings/LocalizedStrings.h"
#include "platform/ui/tips/ProgressHud.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/window/Window.h"
#include "tests/social/PeopleScreens.h"
#include "tests/support/ui/FixedTextMetrics.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Signs the chat client in as qzv10001, who owns group g-1, and opens a plain page for the request
// list to lie on. The list controller and the invitation store are the app's shared objects, so a
// test can compare what the list holds in memory (applicants) with what was saved (stored).
class RequestListTest : public PeopleScreens {
 protected:
  RequestListTest() {
    im.setSignedIn(ImUserName("qzv10001"));
    ImGroup group;
    // The same id as in groupRequest, so filed group requests refer to a group the client knows.
    group.groupId = ImGroupId("g-1");
    group.subject = "徒步";
    group.owner = ImUserName("qzv10001");
    group.occupants = {ImUserName("qzv10001")};
    im.addGroup(group, true);
    open<PageBelow>();
  }
  ApplyViewController& requests() { return app().shared<ApplyViewController>(); }
  // Joins name and reason, as in "qzv10002:我是小明", so one comparison checks the order, the sender
  // and the text.
  std::vector<std::string> applicants() {
    std::vector<std::string> names;
    for (const ApplyEntity& entity : requests().dataSource()) names.push_back(entity.applicantUsername + ":" + entity.reason);
    return names;
  }
  std::vector<ApplyEntity> stored() {
    // A read without a value counts as no requests, so a test that expects an empty store can't
    // tell the two apart.
    return app().shared<InvitationManager>().applyEmtitiesWithloginUser("qzv10001").value_or(std::vector<ApplyEntity>{});
  }
  static Json friendRequest(const std::string& name, const std::string& text) {
    return {{"title", name}, {"username", name}, {"applyMessage", text}, {"applyStyle", 0}};
  }
  // Style 2 is answered as an application to join and style 1 as an invitation to a group; see the
  // calls expected in the answer cases.
  static Json groupRequest(const std::string& name, const std::string& text, int style = 2) {
    return {{"title", "徒步"}, {"groupId", "g-1"}, {"username", name}, {"groupname", "徒步"},
            {"applyMessage", text}, {"applyStyle", style}};
  }
  std::string localized(const char* key) { return app().shared<LocalizedStrings>().text(key); }
};

TEST_F(RequestListTest, FilingPutsNewRequestsOnTopAndMergesOnlyRepeatedFriendRequests) {
  // Neither an empty object nor a friend request with an empty name may reach the list.
  requests().addNewApply(Json::object());
  requests().addNewApply(friendRequest("", "无名"));
  EXPECT_TRUE(requests().dataSource().empty());

  // After three filings the list reads 10004, 10003, 10002. The second friend request of 10002
  // moves that entry to the top with its new text, while the second group request of 10003 becomes
  // an entry of its own, which makes four.
  requests().addNewApply(friendRequest("qzv10002", "我是小明"));
  requests().addNewApply(groupRequest("qzv10003", "想加入"));
  requests().addNewApply(friendRequest("qzv10004", "我是阿珍"));
  requests().addNewApply(friendRequest("qzv10002", "还是小明"));
  requests().addNewApply(groupRequest("qzv10003", "再次申请"));
  EXPECT_EQ(applicants(), (std::vector<std::string>{"qzv10003:再次申请", "qzv10002:还是小明", "qzv10004:我是阿珍",
                                                    "qzv10003:想加入"}));
  // The repeated friend request is not stored again and keeps its first text there.
  const auto kept = stored();
  // Five valid filings less the merged one leave four, saved in the order they were filed, so
  // index 3 is the repeated group request.
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[0].reason, "我是小明");
  EXPECT_EQ(kept[1].groupSubject, "徒步");
  EXPECT_EQ(kept[1].receiverUsername, "qzv10001");
  EXPECT_EQ(kept[3].reason, "再次申请");

  // Loading lists the stored order.
  requests().loadDataSourceFromLocalDB();
  EXPECT_EQ(applicants(), (std::vector<std::string>{"qzv10002:我是小明", "qzv10003:想加入", "qzv10004:我是阿珍",
                                                    "qzv10003:再次申请"}));
}

TEST_F(RequestListTest, AnswersCallTheImClientAndKeepARefusedRequest) {
  struct Case {
    int style;
    bool accept;
    bool fails;
    const char* call;  // nullptr: no ImClient call
    const char* hint;
  };
  // Accepting style 1 makes no client call, so it has no refused case; each other pairing of style
  // and answer is tried with success and with failure.
  const std::vector<Case> cases = {
      {0, true, false, "acceptBuddyRequest", ""},
      {0, true, true, "acceptBuddyRequest", "acceptFail"},
      {2, true, false, "acceptJoinApplication", ""},
      {2, true, true, "acceptJoinApplication", "acceptFail"},
      {1, true, false, nullptr, ""},
      {0, false, false, "rejectBuddyRequest", ""},
      {0, false, true, "rejectBuddyRequest", "rejectFail"},
      {2, false, false, "rejectJoinApplication", ""},
      {2, false, true, "rejectJoinApplication", "rejectFail"},
      {1, false, false, "rejectGroupInvitation", ""},
      {1, false, true, "rejectGroupInvitation", "rejectFail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + (c.accept ? " accept" : " reject") + (c.fails ? " refused" : ""));
    // The cases share one app and one applicant, so both the list and the store are emptied first.
    // An entry left from a refused case would break the size check below or merge with the new
    // request.
    requests().clear();
    for (const ApplyEntity& entity : stored()) app().shared<InvitationManager>().removeInvitation(entity, "qzv10001");
    requests().addNewApply(c.style == 0 ? friendRequest("qzv10002", "你好") : groupRequest("qzv10002", "你好", c.style));
    ASSERT_EQ(requests().dataSource().size(), 1u);
    // The failure has to be set before the answer, because answering is what makes the call.
    if (c.fails && c.call) im.failNext(c.call, ImError::make(ImErrorCode::transferFailed, "断线了"));
    // The client's call log grows over the cases, so a case counts from where it starts: the
    // refused acceptBuddyRequest case begins after an earlier one and must add exactly one.
    const std::size_t before = c.call ? im.callsOf(c.call).size() : 0;
    if (c.accept)
      requests().applyCellAddFriendAtIndexPath({0, 0});
    else
      requests().applyCellRefuseFriendAtIndexPath({0, 0});
    screen.advance(0.1);
    if (c.call) {
      ASSERT_EQ(im.callsOf(c.call).size(), before + 1);
      const Json arguments = im.callsOf(c.call).back().arguments;
      if (c.style == 2 && !c.accept) {
        // The group name stands between the Unicode isolate marks U+2068 and U+2069, so a
        // plain-looking text without them would not match.
        EXPECT_EQ(textAt(arguments, "reason"), "加入群组 \u2068徒步\u2069 的申请被拒绝");
      }
    }
    // A refused answer keeps the request in both places, so the user can try again; an accepted
    // call or a call-free answer removes it from both.
    EXPECT_EQ(requests().dataSource().size(), c.fails ? 1u : 0u);
    EXPECT_EQ(stored().size(), c.fails ? 1u : 0u);
    EXPECT_EQ(hint(), *c.hint ? localized(c.hint) : "");
    EXPECT_FALSE(requests().isAnswering());
    // Cases that expect no hint follow cases that show one, so three seconds of clock time are put
    // between them.
    screen.advance(3);
  }
}

TEST_F(RequestListTest, TheSpinnerStaysUntilTheAnswerAndASecondTapDoesNothing) {
  requests().addNewApply(friendRequest("qzv10002", "你好"));
  auto shown = ApplyViewController::shareController(app());
  screen.stack().push(shown, false);
  settle();
  // Set before the tap, so the answer stays open until releaseHeld and the state in between can be
  // checked.
  im.setTiming(ScriptedImClient::Timing::held);
  ASSERT_TRUE(screen.tap("#accept"));
  ASSERT_TRUE(requests().isAnswering());
  ProgressHud* spinner = app().shared<ScreenHud>().hud(requests());
  ASSERT_TRUE(spinner);
  EXPECT_EQ(spinner->labelText(), localized("sendingApply"));
  // While one answer is open both actions are ignored, so the counts stay at one accept and no
  // reject.
  requests().applyCellAddFriendAtIndexPath({0, 0});
  requests().applyCellRefuseFriendAtIndexPath({0, 0});
  EXPECT_EQ(im.callsOf("acceptBuddyRequest").size(), 1u);
  EXPECT_TRUE(im.callsOf("rejectBuddyRequest").empty());

  // A request filed meanwhile goes on top; the answered one still leaves.
  requests().addNewApply(friendRequest("qzv10005", "新的"));
  im.releaseHeld();
  settle();
  EXPECT_FALSE(spinner->isShowing());
  EXPECT_EQ(applicants(), std::vector<std::string>{"qzv10005:新的"});
  // Beyond the list: nothing.
  requests().applyCellAddFriendAtIndexPath({0, 5});
  EXPECT_FALSE(requests().isAnswering());
}

TEST_F(RequestListTest, RowHeightsFollowTheText) {
  FixedTextMetrics metrics;
  // Ten 14-point characters fill one 140-point line.
  struct Case {
    std::string text;
    Points height;
  };
  // One line needs 14 * 1.2 + 40 = 56.8, which the minimum of 60 covers. Twenty-five characters
  // wrap to lines of 10, 10 and 5, so the height is 50.4 + 40 = 90.4.
  for (const Case& c : {Case{"", 60}, Case{"你好", 60}, Case{"一二三四五六七八九十", 60},
                        Case{"一二三四五六七八九十一二三四五六七八九十一二三四五", 3 * 14 * 1.2 + 40}})
    EXPECT_NEAR(ApplyFriendCell::heightWithContent(metrics, c.text), c.height, 0.01) << c.text;
}

TEST_F(RequestListTest, TheOneListOpensEachTimeAndLeavingPostsTheUntreatedCount) {
  // Watching starts before the first visit, and the count of posts adds up: visit i must bring the
  // total to i.
  watch("setupUntreatedApplyCount");
  // The second round shows that the shared controller can be pushed again after it has been
  // popped; depth 1 means just the plain page is left.
  for (int i = 1; i <= 2; ++i) {
    screen.stack().push(openBoard(app(), OpenApplyList{}), false);
    settle();
    EXPECT_EQ(screen.top(), &requests());
    ASSERT_TRUE(tapBar(BarSide::left));
    settle();
    EXPECT_EQ(posts("setupUntreatedApplyCount"), i);
    EXPECT_EQ(depth(), 1u);
  }
}

TEST_F(RequestListTest, AnAnsweredRequestDoesNotComeBackFromTheStore) {
  requests().addNewApply(friendRequest("qzv10002", "甲"));
  requests().addNewApply(friendRequest("qzv10003", "乙"));
  // Row 0 is the newest request, 乙, so 甲 is the one that must remain.
  requests().applyCellAddFriendAtIndexPath({0, 0});
  settle();
  EXPECT_EQ(applicants(), std::vector<std::string>{"qzv10002:甲"});
  // Reading the store again shows that the answer removed the saved request too; had it left only
  // the list, 乙 would return here.
  requests().loadDataSourceFromLocalDB();
  EXPECT_EQ(applicants(), std::vector<std::string>{"qzv10002:甲"});
}

}  // namespace
}  // namespace qzv::test
