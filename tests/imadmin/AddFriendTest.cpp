/*
 * Drives the add-friend screen through its bar button, result row and dialogs, and checks what
 * reaches the scripted client. A name passes two sets of checks: the search refuses the member's
 * own name and anyone whose application is waiting, and the tap on the row refuses linked buddies
 * and names already asked. Only then does the message dialog open, and confirming it sends the
 * request. The tests read the outcome from the alerts, the hints, the top of the screen stack and
 * the client's recorded calls.
 */
#include "imadmin/AddFriendViewController.h"

#include "imadmin/AddFriendCell.h"
#include "platform/core/BidiIsolate.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextField.h"
#include "tests/imadmin/ImAdminScreens.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class AddFriendTest : public ImAdminScreens {
 protected:
  AddFriendTest() {
    // One buddy for each state the tap tells apart: bob is linked, carol is not linked but already
    // asked, and dave is listed with neither, so he can still be asked.
    im->setBuddies({{ImUserName("bob"), ImFollowState::linked, false},
                    {ImUserName("carol"), ImFollowState::none, true},
                    {ImUserName("dave"), ImFollowState::none, false}});
    requests.push_back(ApplyEntity{"erin"});
    auto* first = open(std::make_shared<ViewController>(app()));
    // The page goes on top of a plain root screen, so that a successful request has a screen to go
    // back to.
    screen.stack().push(std::make_shared<AddFriendViewController>(app()), false);
    settle();
    page = dynamic_cast<AddFriendViewController*>(screen.top());
  }
  void search(const std::string& name) {
    page->textField()->setText(name);
    screen.tapBarButton(BarSide::right);
    settle();
  }
  std::vector<std::string> results() { return page->dataSource(); }
  // Taps the result row and, when the message dialog shows, types `message`
  // and answers "确定".
  void askFor(const std::string& name, const std::string& message) {
    // The ASSERT lines below leave only this helper when they fail; the calling test goes on with
    // its own checks.
    search(name);
    ASSERT_EQ(results(), std::vector<std::string>{name});
    tapRow(page->tableView(), {0, 0});
    AlertDialog* dialog = screen.alert();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->message(), "说点什么吧");
    // An empty message leaves the field untouched, so the page falls back to its own invitation
    // text.
    if (!message.empty()) dialog->textField()->setText(message);
    screen.chooseAlertButton("确定");
    settle();
  }

  // Not owned: the screen stack keeps the page alive. Once a request succeeds the page is popped,
  // and the pointer serves only for comparison until it is set again.
  AddFriendViewController* page = nullptr;
};

TEST_F(AddFriendTest, SearchChecksInOrderBeforeShowingTheTypedNameAsTheOneRow) {
  ASSERT_TRUE(page);
  struct Case {
    const char* typed;
    std::string alert;
    std::vector<std::string> rows;
  } cases[] = {
      {"", "", {}},
      {"me", "不能添加自己为好友", {}},
      {"ME", "不能添加自己为好友", {}},
      {"erin", isolated("erin") + " 已经向你发送了好友申请，请在申请与通知中处理", {}},
      {"nobody-knows", "", {"nobody-knows"}},
      {"frank", "", {"frank"}},  // a second search replaces the row
  };
  // The cases share one page, so their order matters: "frank" must replace the row that
  // "nobody-knows" left. "ME" shows that the own-name check ignores case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    search(c.typed);
    EXPECT_EQ(alertMessage(), c.alert);
    if (screen.alert()) screen.chooseAlertButton("确定");
    if (!c.rows.empty()) {
      EXPECT_EQ(results(), c.rows);
    }
  }
  EXPECT_TRUE(im->callsOf("sendBuddyRequest").empty());
}

TEST_F(AddFriendTest, TappingTheRowChecksTheBuddyListAgain) {
  struct Case {
    const char* name;
    std::string title;
  } cases[] = {{"bob", isolated("bob") + " 已经是你的好友了"}, {"carol", "已经向 " + isolated("carol") + " 发送过好友申请了"}, {"dave", ""}};
  // dave passes although he is in the buddy list, so being listed is not what refuses a name; the
  // link or the earlier request is.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    search(c.name);
    tapRow(page->tableView(), {0, 0});
    ASSERT_TRUE(screen.alert());
    EXPECT_EQ(alertTitle(), c.title);
    // Only a name that passes gets the message dialog; cancelling sends nothing.
    EXPECT_EQ(screen.alert()->alertStyle() == AlertStyle::plainTextInput, c.title.empty());
    screen.chooseAlertButton(c.title.empty() ? "取消" : "确定");
    settle();
  }
  EXPECT_TRUE(im->callsOf("sendBuddyRequest").empty());
}

// A typed text is sent after the member's name and a full-width colon, "hi" as "me：hi". An empty
// one becomes an invitation with the name between U+2068 and U+2069, which keep its writing
// direction from affecting the rest.
TEST_F(AddFriendTest, SendsTheMessageWithTheMembersNameAndGoesBackOnSuccess) {
  struct Case {
    const char* typed;
    const char* sent;
  } cases[] = {{"hi", "me：hi"}, {"", "\u2068me\u2069 邀请你成为好友"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The success of the round before popped the page, so the next round needs a new one.
    if (screen.top() != page) {
      screen.stack().push(std::make_shared<AddFriendViewController>(app()), false);
      settle();
      page = dynamic_cast<AddFriendViewController*>(screen.top());
    }
    im->clearCalls();
    askFor("frank", c.typed);
    auto sent = im->callsOf("sendBuddyRequest");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].arguments["username"], "frank");
    EXPECT_EQ(sent[0].arguments["message"], c.sent);
    EXPECT_EQ(hints(), std::vector<std::string>{"好友申请已发送"});
    EXPECT_NE(screen.top(), page);
    settle();
    settle();
  }
}

TEST_F(AddFriendTest, TheHudStaysUntilTheAnswerAndAFailureStaysOnTheScreen) {
  // Both settings must come before the request: the answer is held until releaseHeld, and it will
  // be the failure.
  im->setTiming(ScriptedImClient::Timing::held);
  im->failNext("sendBuddyRequest", ImError::make(ImErrorCode::noSuchUser, "no such user"));
  askFor("frank", "hi");
  EXPECT_EQ(hints(), std::vector<std::string>{"发送好友申请"});  // the HUD, no answer yet
  im->releaseHeld();
  settle();
  EXPECT_EQ(hints(), std::vector<std::string>{"发送好友申请失败"});
  EXPECT_EQ(screen.top(), page);
  // The row stays after the failure, so the member can try again without another search.
  EXPECT_EQ(results(), std::vector<std::string>{"frank"});
}

TEST_F(AddFriendTest, TheResultRowShowsTheNameAndTheAddMark) {
  search("frank");
  auto* cell = dynamic_cast<AddFriendCell*>(row(page->tableView(), {0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->textLabel().text(), "frank");
  EXPECT_EQ(cell->addLabel().text(), "添加");
  EXPECT_EQ(cell->addLabel().frame(), (Rect{260, 10, 50, 30}));
}

}  // namespace
}  // namespace qzv::test
