// The about, feedback and contact pages and the web information pages.
#include "chat/ChatViewController.h"
#include "shell/ShellRegistration.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/NavigationBar.h"
#include "platform/ui/view/ProgressBar.h"
#include "platform/ui/window/Screen.h"
#include "shell/AboutBoard_iPhone.h"
#include "shell/FeedBackBoard_iPhone.h"
#include "shell/Introduce_Board_iPhone.h"
#include "shell/QuestionBoard_iPhone.h"
#include "shell/QzvCallBoard_iPhone.h"
#include "tests/shell/ShellFixture.h"

namespace qzv::test {
namespace {

// Opens single pages on the harness and answers their server messages. Replies arrive only when
// the clock is advanced, so a test can look at the loading state first, then call reply() for the
// outcome and settle() before it goes on.
class InfoPagesTest : public ShellFixture {
 protected:
  // Taps the centre of the button's frame in window coordinates. If the bar has no button on that
  // side, the assertion leaves this helper and no tap is made.
  void tapBarButton(BarSide side) {
    View* button = screen.stack().navigationBar().buttonView(side).get();
    ASSERT_NE(button, nullptr);
    screen.tapAt(button->frameInWindow().center());
  }
  // Lets the server messages in flight settle.
  void reply() { screen.advance(0.1); }
  // Puts the extra keys beside "msgInfo": passing an "address" gives an object with both. An extra
  // key named "msgInfo" would replace the success mark.
  static Json success(Json extra = Json::object()) {
    Json reply{{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}}};
    for (auto& [key, value] : extra.items()) reply[key] = value;
    return reply;
  }
  // Anything a page shows from a refusal comes from the detail given here, so tests can look for
  // that text in the tip.
  static Json refusal(const char* detail) { return Json{{"msgInfo", {{"msg", "Failure"}, {"msgdetail", detail}}}}; }
  std::string base() { return app().settings().serverBase(); }
};

TEST_F(InfoPagesTest, TheAboutPageAsksForTheStoreAddressAtEveryAppearance) {
  server.answerJson("qzv.user.score.get", success({{"address", "https://apps.example/qzv"}}));
  auto about = screen.open<AboutBoard_iPhone>();
  EXPECT_EQ(tip(), "正在加载");
  EXPECT_EQ(screen.text("#tips"), app().settings().text("copyright"));
  reply();
  settle();
  EXPECT_EQ(tip(), "");
  EXPECT_EQ(about->address(), "https://apps.example/qzv");

  screen.tap("#feedbackRow");
  settle();
  // Leaving the feedback page makes the about page appear again, which must send the second
  // request counted below.
  screen.stack().pop();
  screen.runUntilIdle();
  EXPECT_EQ(tip(), "正在加载");
  reply();
  EXPECT_EQ(server.requestsFor("qzv.user.score.get").size(), 2u);
}

TEST_F(InfoPagesTest, TheRatingPromptNeedsAnAddressAndOpensOnlyWebAddresses) {
  // Without a reply the page knows no address, and a tap on the rating row then does nothing.
  server.answer("qzv.user.score.get", FakeReply::none());
  auto about = screen.open<AboutBoard_iPhone>();
  screen.tap("#goodsRow");
  EXPECT_EQ(alert(), nullptr);

  struct Case {
    const char* address;
    bool opens;
  };
  for (Case c : {Case{"https://apps.example/qzv", true}, Case{"javascript:alert(1)", false},
                 Case{"file:///etc/passwd", false}}) {
    SCOPED_TRACE(c.address);
    server.answerJson("qzv.user.score.get", success({{"address", c.address}}));
    // Drops a message still in flight, such as the first one that got no reply, before the page is
    // made to ask again.
    about->cancelMessages();
    // Covering the page and uncovering it without animation counts as a new appearance, and that
    // is what fetches the address of this case.
    screen.stack().push(Board::make<FeedBackBoard_iPhone>(app()), false);
    screen.stack().pop(false);
    reply();
    settle();
    devices.browser.opened.clear();
    screen.tap("#goodsRow");
    // The prompt comes up for all three addresses, so the kind of address is judged only when 去评价
    // is chosen, not when the reply is stored.
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), "去给'\u2068拾青禾\u2069'打分吧！");
    EXPECT_EQ(alert()->message(), "您的评价对我们很重要");
    EXPECT_EQ(alert()->buttonTitles(), (std::vector<std::string>{"稍后评价", "去评价"}));
    // Neither button is marked as the cancel button, so the choice goes by index: 0 is 稍后评价 and 1
    // is 去评价.
    EXPECT_EQ(alert()->cancelButtonIndex(), std::nullopt);
    alert()->clickButton(1);
    EXPECT_EQ(devices.browser.opened.size(), c.opens ? 1u : 0u);
  }
}

TEST_F(InfoPagesTest, AFailedOrRefusedReplyKeepsTheAddressAlreadyKnown) {
  server.answerJson("qzv.user.score.get", success({{"address", "https://apps.example/qzv"}}));
  auto about = screen.open<AboutBoard_iPhone>();
  reply();
  struct Case {
    FakeReply reply;
    const char* tip;
  };
  // A failed request shows a fixed text, a refused one the detail sent by the server. Neither
  // reply brings an address, and the old one must survive both.
  for (const Case& c : {Case{FakeReply::withStatus(500, "{}"), "网络错误！"},
                        Case{FakeReply::json(refusal("服务维护中")), "服务维护中"}}) {
    SCOPED_TRACE(c.tip);
    server.answer("qzv.user.score.get", c.reply);
    screen.stack().push(Board::make<FeedBackBoard_iPhone>(app()), false);
    screen.stack().pop(false);
    reply();
    EXPECT_EQ(tip(), c.tip);
    EXPECT_EQ(about->address(), "https://apps.example/qzv");
    settle();
  }
}

TEST_F(InfoPagesTest, FeedbackSendsTheTrimmedTextAndEmptiesItOnlyWhenAccepted) {
  server.answerJson("qzv.user.feedback.add", success());
  screen.open<FeedBackBoard_iPhone>();
  EXPECT_TRUE(screen.find("#acticeTitle")->isFirstResponder());
  ViewQuery text(screen.window().rootView(), "#acticeTitle");

  // Spaces and line breaks alone count as empty: the tip appears and no request leaves, even after
  // time for a reply has passed.
  text.text(" \n  \n ");
  tapBarButton(BarSide::right);
  EXPECT_EQ(tip(), "内容不能为空！");
  reply();
  EXPECT_TRUE(server.requests().empty());
  settle();

  text.text("  很好用\n\n希望有夜间模式 \n");
  tapBarButton(BarSide::right);
  EXPECT_EQ(tip(), "正在加载");
  reply();
  ASSERT_EQ(server.requestsFor("qzv.user.feedback.add").size(), 1u);
  // Only the two ends are trimmed; the empty line between the sentences is part of the message and
  // stays.
  EXPECT_EQ(*server.last().field("content"), "很好用\n\n希望有夜间模式");
  EXPECT_EQ(tip(), "添加成功！");
  EXPECT_EQ(text.text(), "");
  settle();

  server.answer("qzv.user.feedback.add", FakeReply::withStatus(500, ""));
  // After a failed request the text remains in the field, so that the user can send it again
  // without typing it anew.
  text.text("再来一条");
  tapBarButton(BarSide::right);
  reply();
  EXPECT_EQ(tip(), "网络错误！");
  EXPECT_EQ(text.text(), "再来一条");
}

TEST_F(InfoPagesTest, WithoutMailTheContactPageOpensTheMailLink) {
  devices.mail.canSend = false;
  screen.open<QzvCallBoard_iPhone>();
  screen.tap("#emailRow");
  ASSERT_EQ(devices.browser.opened.size(), 1u);
  // The escaped bytes are 正文 in UTF-8: E6 AD A3 is 正 and E6 96 87 is 文. The exclamation mark needs
  // no escape here, and the draft of the composer below does not have it.
  EXPECT_EQ(devices.browser.opened[0],
            "mailto:" + app().settings().text("contact_email") + "?body=%E6%AD%A3%E6%96%87!");
  EXPECT_TRUE(devices.mail.drafts.empty());
}

TEST_F(InfoPagesTest, TheComposerCarriesTheDraftAndItsOutcomeIsTold) {
  struct Case {
    MailComposeResult result;
    const char* text;
  };
  // The page is opened once and serves all four outcomes, so each alert has to be closed before
  // the next tap on the row.
  screen.open<QzvCallBoard_iPhone>();
  for (Case c : {Case{MailComposeResult::sent, "邮件发送成功"}, Case{MailComposeResult::saved, "邮件保存成功"},
                 Case{MailComposeResult::cancelled, "邮件发送取消"}, Case{MailComposeResult::failed, "邮件发送失败"}}) {
    SCOPED_TRACE(c.text);
    devices.mail.result = c.result;
    screen.tap("#emailRow");
    screen.runUntilIdle();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), "提示");
    EXPECT_EQ(alert()->message(), c.text);
    EXPECT_EQ(alert()->buttonTitles(), std::vector<std::string>{"确定"});
    alert()->clickButton(0);
  }
  // Reads the first draft of the four; at() throws if the composer was never opened, where an
  // index would be undefined.
  const MailDraft& draft = devices.mail.drafts.at(0);
  EXPECT_EQ(draft.subject, "拾青禾");
  EXPECT_EQ(draft.to, std::vector<std::string>{app().settings().text("contact_email")});
  EXPECT_EQ(draft.body, "正文");
  EXPECT_TRUE(draft.bodyIsHtml);
  EXPECT_TRUE(devices.browser.opened.empty());
}

TEST_F(InfoPagesTest, CustomerServiceOpensTheChatWithTheLowerCaseName) {
  // The configured name is sent to the server as it is written, but the chat is opened with its
  // lower-case form, so both spellings are compared below.
  std::string configured = app().settings().text("service_hxid");
  server.answerJson("qzv.user.info.get", success({{"user", {{"user_id", "1"}, {"user_nick", "客服小禾"}}}}));
  screen.open<QzvCallBoard_iPhone>();
  screen.tap("#customerRow");
  // This lookup shows no loading tip, unlike the about and feedback pages.
  EXPECT_EQ(tip(), "");
  reply();
  settle();
  ASSERT_EQ(server.requestsFor("qzv.user.info.get").size(), 1u);
  EXPECT_EQ(*server.last().field("hxid"), configured);
  auto* chat = dynamic_cast<ChatViewController*>(screen.stack().top());
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->chatter(), asciiLower(configured));
  EXPECT_FALSE(chat->isGroup());
  // The title is a fixed word and not the nickname from the reply; the nickname travels in the
  // user data handed to the chat.
  EXPECT_EQ(chat->navigationItem().title(), "客服");
  EXPECT_EQ(textAt(chat->userData(), "user_nick"), "客服小禾");
}

TEST_F(InfoPagesTest, ARefusedOrFailedLookupStaysOnTheContactPage) {
  screen.open<QzvCallBoard_iPhone>();
  server.answerJson("qzv.user.info.get", refusal("客服不在线"));
  screen.tap("#customerRow");
  reply();
  EXPECT_EQ(tip(), "客服不在线");
  settle();
  server.answer("qzv.user.info.get", FakeReply::withStatus(502, ""));
  screen.tap("#customerRow");
  reply();
  EXPECT_EQ(tip(), "网络错误！");
  // A depth of one means that only the contact page is on the stack and neither lookup opened a
  // chat.
  EXPECT_EQ(screen.stack().depth(), 1u);
}

// Adds nothing to the fixture. TEST_F takes the suite name from the class, so this groups the web
// page tests under a name of their own.
class WebPagesTest : public InfoPagesTest {};

TEST_F(WebPagesTest, TheIntroductionLoadsFromTheServerHostAndItsBarGoesWhenAllEnded) {
  std::string page = base() + "/ClientUser/Intro.html";
  server.answer(page, FakeReply::text("<html><body><p>拾青禾功能介绍</p></body></html>"));
  auto board = screen.open<Introduce_Board_iPhone>();
  EXPECT_EQ(board->pageAddress(), page);
  ASSERT_NE(board->chromeBar(), nullptr);
  EXPECT_EQ(board->chromeBar()->frame(), (Rect{0, 64, 320, 4}));
  reply();
  EXPECT_EQ(server.requestsFor(page).size(), 1u);
  // Once all loads have ended the bar is removed and both counters go back to zero, so that a
  // later page starts its own count.
  EXPECT_EQ(board->chromeBar(), nullptr);
  EXPECT_EQ(board->webView()->resourceCount(), 0);
  EXPECT_EQ(board->webView()->resourceCompletedCount(), 0);
  EXPECT_EQ(board->navigationItem().title(), "功能介绍");
}

TEST_F(WebPagesTest, AnUnreachablePageStillRemovesTheBar) {
  // No answer is set for the page here, so its load fails; a failed load must count as ended or
  // the bar would stay for good.
  auto board = screen.open<Introduce_Board_iPhone>();
  reply();
  EXPECT_EQ(board->chromeBar(), nullptr);
}

TEST_F(WebPagesTest, TheBarShowsTheShareOfEndedLoads) {
  auto board = screen.open<Introduce_Board_iPhone>();
  IMTWebView& web = *board->webView();
  // Reports progress straight to the board, before any load has had time to end: 1 of 4 gives
  // 0.25.
  board->webViewDidReceiveResourceNumber(web, 1, 4);
  ASSERT_NE(board->chromeBar(), nullptr);
  EXPECT_DOUBLE_EQ(board->chromeBar()->progress(), 0.25);
  // The counters are set by hand to values other than zero, otherwise the check that the board
  // resets them would prove nothing.
  web.setResourceCount(4);
  web.setResourceCompletedCount(4);
  board->webViewDidReceiveResourceNumber(web, 4, 4);
  EXPECT_EQ(board->chromeBar(), nullptr);
  EXPECT_EQ(web.resourceCount(), 0);
  // Later loads are still counted and reset, with nothing shown.
  web.setResourceCount(2);
  web.setResourceCompletedCount(2);
  board->webViewDidReceiveResourceNumber(web, 2, 2);
  EXPECT_EQ(web.resourceCompletedCount(), 0);
  EXPECT_EQ(board->chromeBar(), nullptr);
}

TEST_F(WebPagesTest, TheQuestionsBackButtonWalksThePageHistoryBeforeLeaving) {
  auto questions = Board::make<QuestionBoard_iPhone>(app());
  // A page underneath is needed, so that leaving the questions shows as a different board on top
  // of the stack.
  screen.open<FeedBackBoard_iPhone>();
  screen.stack().push(questions, false);
  screen.runUntilIdle();
  questions->webView()->loadUrl(base() + "/ClientUser/q1.html");
  questions->webView()->loadUrl(base() + "/ClientUser/q2.html");
  screen.runUntilIdle();
  // The history holds the start page, q1 and q2. Two steps back lead from q2 over q1 to the start
  // page with the board still in place; only the third, with no history left, leaves it.
  for (int tap = 0; tap < 2; ++tap) {
    questions->goBack();
    screen.runUntilIdle();
    EXPECT_EQ(screen.stack().top(), questions.get());
  }
  EXPECT_EQ(questions->webView()->url(), questions->pageAddress());
  questions->goBack();
  settle();
  EXPECT_NE(screen.stack().top(), questions.get());
}

TEST_F(WebPagesTest, TheQuestionsCloseButtonLeavesFromAnyPage) {
  auto questions = Board::make<QuestionBoard_iPhone>(app());
  screen.open<FeedBackBoard_iPhone>();
  screen.stack().push(questions, false);
  screen.runUntilIdle();
  questions->webView()->loadUrl(base() + "/ClientUser/q1.html");
  // One page of history is left at this point, where the back button would only go back to the
  // start page.
  screen.runUntilIdle();
  ASSERT_TRUE(screen.tap("#closeBack"));
  settle();
  EXPECT_NE(screen.stack().top(), questions.get());
}

TEST(AboutPageLayoutTest, TheCopyrightFooterStaysBelowTheLastRowOnBothScreens) {
  for (double height : {Screen::tallHeight, Screen::shortHeight}) {
    SCOPED_TRACE(height);
    ScreenHarness fresh;
    registerShell(fresh.app());
    // The size has to be set before the page is opened, since the page is laid out for the screen
    // it finds. Each height therefore gets a harness of its own.
    fresh.app().shared<Screen>().setSize({Screen::width, height});
    fresh.open<AboutBoard_iPhone>();
    fresh.runUntilIdle();
    Rect lastRow = fresh.frame("#callRow");
    Rect footer = fresh.frame("#tips");
    // The footer may touch the last row but not cover it, and the next check keeps its lower edge
    // on the screen, so it cannot pass by being pushed out of sight.
    EXPECT_GE(footer.y, lastRow.y + lastRow.height) << "the footer overlaps 联系我们";
    EXPECT_LE(footer.y + footer.height, height);
    EXPECT_TRUE(fresh.isVisible("#callRow"));
  }
}

}  // namespace
}  // namespace qzv::test
