// Replies no server should send, to the sign-in board: each fails (or is
// read for what it holds) without harm, leaves no loading tip, keeps the
// log lines short, and the next sign-in with a sound reply goes through.
#include "accounts/CurrentUserStore.h"
#include "accounts/LoginBoard_iPhone.h"
#include "platform/core/Log.h"
#include "tests/accounts/AccountScreens.h"

namespace qzv::test {
namespace {

constexpr const char* loginMethod = "qzv.user.login.get";
constexpr const char* tokenMethod = "qzv.user.token.register";

// Depth 2 gives {"x":[[]]}: the object adds one level around the lists, so the whole text is depth
// + 1 levels deep.
std::string deeplyNested(int depth) {
  return "{\"x\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

class HostileRepliesTest : public AccountScreens {
 protected:
  void SetUp() override { board = open<LoginBoard_iPhone>(); }
  void signIn() {
    // These texts pass the board's own input checks, so the request goes out and the scripted
    // reply is what gets tested.
    board->query("#phoneName").text("13900000000");
    board->query("#secureName").text("123456");
    ASSERT_TRUE(screen.tap("#commit"));
    settle();
  }
  std::size_t longestLogLine() {
    std::size_t longest = 0;
    // Looks at every line the log holds, so a single line that quotes a huge reply is enough to
    // fail the test.
    for (const auto& line : screen.app().log().lines()) longest = std::max(longest, line.size());
    return longest;
  }

  std::shared_ptr<LoginBoard_iPhone> board;
};

TEST_F(HostileRepliesTest, EachHostileReplyFailsHarmlesslyAndTheBoardStaysUsable) {
  // Read from the settings so that the oversized case follows the real limit: its padding alone
  // has that many bytes, and the envelope around it takes the reply over.
  const std::size_t limit = app().settings().maxReplyBytes();
  struct Case {
    const char* what;
    FakeReply reply;
    const char* tip;  // nullptr: any failure text
  };
  // The first two cases differ in purpose: 100,000 levels would strain a parser that recurses
  // without a bound, while maxJsonDepth + 1 tries the edge of the limit itself. The oversized case
  // carries a valid member, so only its size can make it fail.
  const Case cases[] = {
      {"nested 100,000 deep", FakeReply::text(deeplyNested(100'000)), "登录失败！"},
      {"nested just past the limit", FakeReply::text(deeplyNested(maxJsonDepth + 1)), "登录失败！"},
      {"larger than the reply limit",
       FakeReply::json(success({{"user", memberRecord("10004", "QZV10004")}, {"pad", std::string(limit, 'x')}})),
       "登录失败！"},
      {"not JSON", FakeReply::text("<html>" + std::string(100'000, 'x') + "</html>"), "登录失败！"},
      {"an empty object", FakeReply::json(Json::object()), nullptr},
      {"a list", FakeReply::json(Json::array({1, 2})), "登录失败！"},
      {"wrong types", FakeReply::json({{"msgInfo", 7}, {"user", "10004"}, {"result", 1e300}}), nullptr},
      {"a member that is a number", FakeReply::json(success({{"user", 1e300}})), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.answer(loginMethod, c.reply);
    // Stays in place for the sound sign-in below, which replaces only the login answer.
    server.answerJson(tokenMethod, success({{"result", 1}}));
    signIn();
    if (c.tip) {
      // Read before the clock moves on, while the failure text is still up.
      EXPECT_EQ(tip(), c.tip);
    }
    // The loading tip is checked only after this time, so one that outlasts the failure text is
    // caught.
    screen.advance(2);
    EXPECT_FALSE(loading()) << "the loading tip stays up";
    EXPECT_FALSE(app().shared<CurrentUserStore>().read()) << "signed in on a reply that holds no member";
    EXPECT_LE(longestLogLine(), Log::maxLineBytes + 8);

    server.answerJson(loginMethod, success({{"user", memberRecord("10004", "QZV10004")}}));
    signIn();
    EXPECT_EQ(app().shared<CurrentUserStore>().ownId(), "10004") << "the next sign-in does not go through";
    // The member just signed in has to go, or the next case's check that nobody is stored would
    // fail on it.
    app().shared<CurrentUserStore>().clear();
    screen.advance(2);
  }
}

TEST_F(HostileRepliesTest, AMemberRecordOfOddTypesIsKeptAsSentAndReadAsText) {
  // The nickname and id are numbers and the email is a fraction. The types must survive storage
  // and turn into text only on reading: 12345 is read as "12345", and the id goes out as "10004".
  Json record = {{"user_id", 10004}, {"user_nick", 12345}, {"user_hxid", "QZV10004"}, {"user_psw", "hx-10004"},
                 {"user_email", 0.5}};
  server.answerJson(loginMethod, success({{"user", record}}));
  server.answerJson(tokenMethod, success({{"result", 1}}));
  signIn();
  auto stored = app().shared<CurrentUserStore>().read();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at("user_nick"), Json(12345)) << "the record is stored as the server sent it";
  EXPECT_EQ(stored->at("user_id"), Json(10004));
  EXPECT_EQ(app().shared<CurrentUserStore>().ownId(), "10004");
  EXPECT_EQ(textAt(*stored, "user_nick"), "12345");
  EXPECT_EQ(lastField(tokenMethod, "uid"), "10004");
}

}  // namespace
}  // namespace qzv::test
