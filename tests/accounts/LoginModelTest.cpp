/*
 * Tests how the sign-in model turns server replies into its own properties, into the stored member
 * and into notifications for its observers. The fixture starts a test app with a fake server and a
 * member already stored, and its run() registers an answer, sends through the app's shared model
 * and waits for the message to settle. Two table-driven tests send one operation per row and
 * compare the whole model, or the stored member and its password, with what the row expects. The
 * others cover partial replies, failures and cancellation, secrets on disk and in the log, and the
 * moment at which observers are told. An answer has to be registered before the send, and the
 * state to compare with has to be read before it too.
 */
#include "accounts/LoginModel.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/UserController.h"
#include "platform/store/Files.h"
#include "platform/store/SettingsStore.h"
#include "tests/accounts/AccountsTestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace qzv::test {
namespace {

// Every property of the model in one value, for comparing whole states.
Json properties(const LoginModel& model) {
  // An absent result becomes a JSON null, which keeps it distinct from a result of 0. loaded() is
  // not in this value, so tests that care about it check it separately.
  return {{"feedDictionary", model.feedDictionary()},
          {"result", model.result() ? Json(*model.result()) : Json()},
          {"msgInfo", model.msgInfo()},
          {"musicUrl", model.musicUrl()},
          {"userDetail", model.userDetail()},
          {"user", model.user()},
          {"blacklistArray", model.blacklistArray()},
          {"page", model.page()}};
}

// The update works on top-level keys: a changed property replaces the old one whole, with no
// merging inside nested objects. A null in the changes is written as a value and does not remove
// the key, which is how a test expects an emptied result.
Json withChanges(Json state, const Json& changes) {
  if (changes.is_object()) state.update(changes);
  return state;
}

// The two verdicts a reply can carry in msgInfo. Both can arrive in a message that succeeds,
// because a refusal is still a complete answer from the server.
const Json ok = {{"msg", "Success"}, {"msgdetail", ""}};
const Json refused = {{"msg", "Failure"}, {"msgdetail", "密码错误"}};

class LoginModelTest : public ::testing::Test {
 protected:
  // Both recorders are built from the running app, which works because app is declared before
  // them.
  LoginModelTest() : board(app.app()), other(app.app()) {
    // Requests about the member's own record take their uid from the stored member, and the store
    // tests need an old record whose survival they can check.
    app.storeMember(sampleMember());
    model().addObserver(board);
    model().addObserver(other);
  }

  // Returns the same model on each call while the app runs, so what one send leaves in it is still
  // there for the next send of the same test.
  LoginModel& model() { return app->shared<LoginModel>(); }
  CurrentUserStore& store() { return app->shared<CurrentUserStore>(); }

  // Answers `method` with `reply`, sends through the model and settles.
  ApiMessagePtr run(const std::string& method, const FakeReply& reply,
                    const std::function<ApiMessagePtr(LoginModel&)>& send) {
    // The answer must be in place before the send, since the fake server looks for it under this
    // method name.
    app.server().answer(method, reply);
    auto message = send(model());
    // Waits for the message to finish, so callers can compare state straight after run() returns.
    // A test that wants to cancel midway cannot use run() for that reason.
    app.settleOrFail(message);
    return message;
  }

  // Must stay the first member: the recorders are constructed from it and, as members are
  // destroyed in reverse order, are gone before it.
  AccountsTestApp app;
  MessageRecorder board;
  MessageRecorder other;
};

// One row of the property table. The method must be the one that send really calls, because the
// reply is registered under that name.
struct KeepCase {
  std::string label;
  std::string method;
  std::function<ApiMessagePtr(LoginModel&)> send;
  Json reply;
  Json changes;  // the properties that differ from a fresh model afterwards
};

// Checks both directions: the expected properties are filled, and the ones a row does not list
// stay as they were in a new model.
TEST_F(LoginModelTest, EachReplyFillsItsOwnProperties) {
  // The ids differ between the samples (10001, 10002, 10003), so a value kept under the wrong
  // property shows up in the comparison.
  const Json record = {{"user_id", "10001"}, {"user_nick", "新昵称"}};
  const Json detail = {{"detail_user", {{"user_id", "10002"}, {"user_sys", 0}}},
                       {"user_relation", {{"user_rela_id", 3}, {"user_rela_name", "好友"}}}};
  const Json page = {{"page_no", 1}, {"total_page", 3}, {"has_next", 1}};
  const Json entries = {{{"backlist_user", {{"user_id", "10003"}}}}};
  // The reply's "user" lands in feedDictionary for sign-in, own record and profile edit, but in
  // user for lookups of other members, and e-mail binding keeps it nowhere. The "url" of a voice
  // or a video upload becomes musicUrl, while a voice deletion ignores the "/x" it is sent.
  // Results given as text are kept as numbers: "1" becomes 1 and "2" becomes 2.
  const std::vector<KeepCase> cases = {
      {"sign-in", "qzv.user.login.get",
       [](LoginModel& m) { return m.reloadData({{"pid", 1}, {"mobile", "13800000000"}, {"psw", "123456"}}); },
       {{"msgInfo", ok}, {"user", record}, {"result", 1}}, {{"msgInfo", ok}, {"feedDictionary", record}, {"result", 1}}},
      {"own record", "qzv.user.info.get", [](LoginModel& m) { return m.getUserInfo(); },
       {{"msgInfo", ok}, {"user", record}}, {{"msgInfo", ok}, {"feedDictionary", record}}},
      {"profile edit", "qzv.user.info.edit", [](LoginModel& m) { return m.editUser(); },
       {{"msgInfo", ok}, {"user", record}, {"result", "1"}}, {{"msgInfo", ok}, {"feedDictionary", record}, {"result", 1}}},
      {"voice upload", "qzv.user.audio.upload", [](LoginModel& m) { return m.uploadMusic(); },
       {{"msgInfo", ok}, {"result", 1}, {"url", "/media/a.mp3"}}, {{"msgInfo", ok}, {"result", 1}, {"musicUrl", "/media/a.mp3"}}},
      {"video upload", "qzv.user.video.upload", [](LoginModel& m) { return m.uploadVideo(); },
       {{"msgInfo", ok}, {"result", 1}, {"url", "/media/v.mp4"}}, {{"msgInfo", ok}, {"result", 1}, {"musicUrl", "/media/v.mp4"}}},
      {"voice deletion", "qzv.user.audio.del", [](LoginModel& m) { return m.deleteMusic(); },
       {{"msgInfo", ok}, {"result", 1}, {"url", "/x"}}, {{"msgInfo", ok}, {"result", 1}}},
      {"video deletion", "qzv.user.video.del", [](LoginModel& m) { return m.deleteVideo(); },
       {{"msgInfo", ok}, {"result", 0}}, {{"msgInfo", ok}, {"result", 0}}},
      {"another member's page", "qzv.user.other.get", [](LoginModel& m) { return m.getOtherUserInfo("10002"); },
       {{"msgInfo", ok}, {"userDetail", detail}, {"user", record}, {"result", 1}},
       {{"msgInfo", ok}, {"userDetail", detail}, {"user", record}, {"result", 1}}},
      {"member by number", "qzv.user.other.get", [](LoginModel& m) { return m.getOtherUserDetail(10002); },
       {{"msgInfo", ok}, {"userDetail", detail}}, {{"msgInfo", ok}, {"userDetail", detail}}},
      {"seller before a chat", "qzv.user.other.get", [](LoginModel& m) { return m.getOtherChatUserInfo("10002"); },
       {{"msgInfo", ok}, {"userDetail", detail}, {"user", record}}, {{"msgInfo", ok}, {"userDetail", detail}, {"user", record}}},
      {"lookup by instant-messaging name", "qzv.user.info.get", [](LoginModel& m) { return m.getUserInfoByHx("qzv10002"); },
       {{"msgInfo", ok}, {"user", record}}, {{"msgInfo", ok}, {"user", record}}},
      {"contact lookup by instant-messaging name", "qzv.user.info.get",
       [](LoginModel& m) { return m.getUserInfoOtherByHx("qzv10002"); }, {{"msgInfo", ok}, {"user", record}},
       {{"msgInfo", ok}, {"user", record}}},
      {"blocking", "qzv.user.blacklist.add", [](LoginModel& m) { return m.addBlacklist({{"uid", 10001}, {"bid", 10003}}); },
       {{"msgInfo", ok}, {"result", 1}}, {{"msgInfo", ok}, {"result", 1}}},
      {"unblocking", "qzv.user.blacklist.del", [](LoginModel& m) { return m.delBlacklist("10003"); },
       {{"msgInfo", refused}, {"result", 0}}, {{"msgInfo", refused}, {"result", 0}}},
      {"blacklist page", "qzv.user.blacklist.get",
       [](LoginModel& m) { return m.getBlacklist({{"page_no", 1}, {"page_size", 20}}); },
       {{"msgInfo", ok}, {"blacklistArray", entries}, {"page", page}, {"result", 9}},
       {{"msgInfo", ok}, {"blacklistArray", entries}, {"page", page}, {"result", 9}}},
      {"complaint", "qzv.complain.blacklist.add", [](LoginModel& m) { return m.addComplain({{"ids", 2}, {"w_uid", 10003}}); },
       {{"msgInfo", ok}, {"result", 1}}, {{"msgInfo", ok}, {"result", 1}}},
      {"blacklist check", "qzv.user.blacklist.check", [](LoginModel& m) { return m.checkUserBlack(10002); },
       {{"msgInfo", ok}, {"result", "2"}}, {{"msgInfo", ok}, {"result", 2}}},
      {"blacklist check of a product", "qzv.user.blacklist.check", [](LoginModel& m) { return m.checkUserDetailBlack(10002); },
       {{"msgInfo", ok}, {"result", 0}}, {{"msgInfo", ok}, {"result", 0}}},
      {"blacklist check of the messages", "qzv.user.blacklist.check",
       [](LoginModel& m) { return m.checkUserMessageBlack(10002); }, {{"msgInfo", ok}, {"result", 1}},
       {{"msgInfo", ok}, {"result", 1}}},
      {"e-mail check", "qzv.user.email.check", [](LoginModel& m) { return m.checkEmail("a@mail.example"); },
       {{"msgInfo", refused}, {"result", 1}}, {{"msgInfo", refused}, {"result", 1}}},
      {"e-mail code", "qzv.user.bindemail.send", [](LoginModel& m) { return m.sendEmail("a@mail.example"); },
       {{"msgInfo", ok}}, {{"msgInfo", ok}}},
      {"e-mail binding", "qzv.user.email.bind", [](LoginModel& m) { return m.bindEmail("a@mail.example", "7788"); },
       {{"msgInfo", ok}, {"user", record}}, {{"msgInfo", ok}}},
      {"password change", "qzv.user.psw.edit", [](LoginModel& m) { return m.editPassword({{"ps", "a"}, {"nps", "b"}}); },
       {{"msgInfo", ok}}, {{"msgInfo", ok}}},
      {"feedback", "qzv.user.feedback.add", [](LoginModel& m) { return m.addFeedBack("很好"); }, {{"msgInfo", ok}},
       {{"msgInfo", ok}}},
      {"push token", "qzv.user.token.register",
       [](LoginModel& m) { return m.registerToken({{"uid", 10001}, {"token", "ab"}}); }, {{"msgInfo", ok}},
       {{"msgInfo", ok}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    // A new model per row instead of the shared one, so that properties filled by earlier rows
    // cannot hide a missing or an extra change.
    LoginModel model(app.app());
    const Json before = properties(model);
    app.server().answerJson(row.method, row.reply);
    auto message = row.send(model);
    app.settleOrFail(message);
    // Holds for the unblocking and e-mail check rows as well, whose msgInfo is a refusal: success
    // here means that a usable reply arrived, not that the server agreed.
    EXPECT_TRUE(message->succeeded());
    // Comparing the whole state, not just the listed changes, makes a property that was filled by
    // mistake fail the row.
    EXPECT_EQ(properties(model), withChanges(before, row.changes));
  }
}

// An operation owns a fixed set of properties. A key missing from its reply empties the matching
// property, while properties of other operations keep their values.
TEST_F(LoginModelTest, AReplyReplacesOnlyItsOwnPropertiesAndEmptiesWhatItLacks) {
  const Json detail = {{"detail_user", {{"user_id", "10002"}}}};
  // Fills userDetail and user first, so that the later uploads have something of another
  // operation's that they must leave alone.
  run("qzv.user.other.get", FakeReply::json({{"msgInfo", ok}, {"userDetail", detail}, {"user", {{"user_id", "10002"}}}}),
      [](LoginModel& m) { return m.getOtherUserInfo("10002"); });
  run("qzv.user.audio.upload", FakeReply::json({{"msgInfo", ok}, {"result", 1}, {"url", "/media/a.mp3"}}),
      [](LoginModel& m) { return m.uploadMusic(); });
  // At this point result is 1 and musicUrl is "/media/a.mp3", both from the accepted upload.
  const Json before = properties(model());

  // The refused reply has neither "result" nor "url", so result goes from 1 to null and musicUrl
  // to an empty string, while userDetail and user stay.
  run("qzv.user.audio.upload", FakeReply::json({{"msgInfo", refused}}), [](LoginModel& m) { return m.uploadMusic(); });
  EXPECT_EQ(properties(model()), withChanges(before, {{"msgInfo", refused}, {"result", nullptr}, {"musicUrl", ""}}));
}

TEST_F(LoginModelTest, AFailedOrCancelledMessageChangesNothing) {
  // Signs in first so that the model and the store hold real values; against an empty model, a
  // wrongly cleared property would go unnoticed.
  run("qzv.user.login.get", FakeReply::json({{"msgInfo", ok}, {"user", sampleMember()}}),
      [](LoginModel& m) { return m.reloadData({{"pid", 1}, {"mobile", "1"}, {"psw", "2"}}); });
  const Json before = properties(model());
  const Json stored = store().read().value_or(Json());
  // Has another id and password than the stored member, so any leak into the model or the store
  // changes the comparison. Inside this test the name hides the fixture's recorder.
  Json other = {{"user_id", "10005"}, {"user_psw", "other"}};
  // Three ways to fail: a well-formed body under an error status, valid JSON that is an array
  // where an object is needed, and no answer at all. The first shows that the body of an error
  // status is not used.
  const std::vector<std::pair<std::string, FakeReply>> outcomes = {
      {"status 500", FakeReply::withStatus(500, toJsonText({{"msgInfo", refused}, {"user", other}}))},
      {"not an object", FakeReply::text("[]")},
      {"no answer", FakeReply::none()},
  };
  for (const auto& [label, reply] : outcomes) {
    SCOPED_TRACE(label);
    auto message = run("qzv.user.login.get", reply,
                       [](LoginModel& m) { return m.reloadData({{"pid", 1}, {"mobile", "1"}, {"psw", "2"}}); });
    EXPECT_FALSE(message->succeeded());
    EXPECT_EQ(properties(model()), before);
    EXPECT_EQ(store().read(), stored);
  }
  // Registered and sent by hand because run() would settle the message before it could be
  // cancelled.
  app.server().answer("qzv.user.info.get", FakeReply::json({{"msgInfo", ok}, {"user", other}}));
  auto refresh = model().getUserInfo(&board);
  app.runUntilIdle();
  // Must come before settleOrFail(), which would otherwise let the refresh complete and keep the
  // other member.
  refresh->cancel();
  app.settleOrFail(refresh);
  EXPECT_TRUE(refresh->cancelled());
  EXPECT_EQ(properties(model()), before);
  EXPECT_EQ(store().read(), stored);
  // A completed own-record request sets this flag, as the store table below shows; a cancelled one
  // must not.
  EXPECT_FALSE(model().loaded());
}

// One row of the store table: which member the store holds after the reply, and whether the model
// then counts as loaded.
struct StoreCase {
  std::string label;
  std::string method;
  std::function<ApiMessagePtr(LoginModel&)> send;
  Json reply;
  std::string storedAfter;  // "user_id" of the stored member afterwards
  bool loaded;
};

TEST_F(LoginModelTest, OnlyAMemberRecordReplacesTheStoredMember) {
  auto signIn = [](LoginModel& m) { return m.reloadData({{"pid", 1}, {"mobile", "13800000000"}, {"psw", "123456"}}); };
  auto refresh = [](LoginModel& m) { return m.getUserInfo(); };
  auto edit = [](LoginModel& m) { return m.editUser(); };
  // Differs from the stored sample in id and password, so "10002" means replaced and "10001" means
  // left alone.
  const Json member = {{"user_id", "10002"}, {"user_hxid", "qzv10002"}, {"user_psw", "hx-10002"}};
  // Sign-in stores a "user" that is an object even when msgInfo refuses, and leaves the store
  // alone when it is null, absent or plain text. A profile edit is stricter: a member that comes
  // with a refusal, or without msgInfo, is not stored. The own-record request sets loaded even
  // when its member is null.
  const std::vector<StoreCase> cases = {
      {"accepted sign-in", "qzv.user.login.get", signIn, {{"msgInfo", ok}, {"user", member}}, "10002", false},
      {"refused sign-in with a null member", "qzv.user.login.get", signIn, {{"msgInfo", ok}, {"user", nullptr}},
       "10001", false},
      {"sign-in without a member", "qzv.user.login.get", signIn, {{"msgInfo", refused}}, "10001", false},
      {"sign-in refused with a member", "qzv.user.login.get", signIn, {{"msgInfo", refused}, {"user", member}},
       "10002", false},
      {"sign-in with a member that is no record", "qzv.user.login.get", signIn, {{"msgInfo", ok}, {"user", "10002"}},
       "10001", false},
      {"own record", "qzv.user.info.get", refresh, {{"msgInfo", ok}, {"user", member}}, "10002", true},
      {"own record with a null member", "qzv.user.info.get", refresh, {{"msgInfo", ok}, {"user", nullptr}}, "10001",
       true},
      {"accepted profile edit", "qzv.user.info.edit", edit, {{"msgInfo", ok}, {"result", 1}, {"user", member}},
       "10002", false},
      {"refused profile edit", "qzv.user.info.edit", edit, {{"msgInfo", refused}, {"result", 0}, {"user", member}},
       "10001", false},
      {"profile edit without msgInfo", "qzv.user.info.edit", edit, {{"result", 1}, {"user", member}}, "10001", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    // The shared model and the store outlive a row, so both are put back first; otherwise a
    // "10002" stored by one row would spoil the next row that expects "10001".
    app.storeMember(sampleMember());
    model().setLoaded(false);
    run(row.method, FakeReply::json(row.reply), row.send);
    EXPECT_EQ(app.storedId(), row.storedAfter);
    // The model keeps whatever "user" holds, even the text "10002" or a null that the store turns
    // down, and null when the key is missing.
    EXPECT_EQ(model().feedDictionary(), row.reply.contains("user") ? row.reply["user"] : Json());
    EXPECT_EQ(model().loaded(), row.loaded);
    if (row.storedAfter == "10002") {
      // A replaced member brings its own messaging password, which is read from the credentials
      // and must be absent from the archived settings record.
      EXPECT_EQ(store().imCredentials()->password, "hx-10002");
      EXPECT_FALSE(app->shared<SettingsStore>().archive("userModel")->contains("user_psw"));
    } else {
      // The old password has to survive along with the old record, so that name and password still
      // belong together.
      EXPECT_EQ(store().imCredentials()->password, "hx-secret-10001");
    }
  }
}

// Uses an app of its own with no member stored beforehand, so what is found on disk can only stem
// from this sign-in.
TEST(LoginModelSignInTest, TheSignedInPasswordIsOnlyInTheCredentialStoreAndSurvivesARestart) {
  AccountsTestApp app;
  Json member = sampleMember();
  member["user_psw"] = "hx-pw-4242";
  app.server().answerJson("qzv.user.login.get", {{"msgInfo", ok}, {"user", member}});
  auto& model = app->shared<LoginModel>();
  app.settleOrFail(model.reloadData({{"pid", 1}, {"mobile", "13800000000"}, {"psw", "typed-pw-77"}}));
  // In memory the record keeps the password as it was received; the checks below concern files and
  // the log.
  EXPECT_EQ(model.feedDictionary()["user_psw"], "hx-pw-4242");

  // Joins the contents of the regular files below the data directory into one string to search. A
  // file that cannot be read adds nothing.
  std::string bytes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(app.dataDir()))
    if (entry.is_regular_file()) bytes += readFile(entry.path()).value_or("");
  // Proves that the search reaches the place where the member is written; without this, an empty
  // scan would pass the checks for secrets below. The log gets the same control.
  EXPECT_NE(bytes.find("QZV10001"), std::string::npos);
  const std::string log = app->log().text();
  EXPECT_NE(log.find("QZV10001"), std::string::npos);
  // Covers both the password the server returned and the one the user typed.
  for (const char* secret : {"hx-pw-4242", "typed-pw-77"}) {
    EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }

  // After the restart the credentials have to come from what was persisted, not from the model
  // that signed in.
  app.restart();
  auto credentials = app->shared<CurrentUserStore>().imCredentials();
  // Stops the test here when nothing is stored, because the next lines dereference the value.
  ASSERT_TRUE(credentials);
  EXPECT_EQ(credentials->name, "QZV10001");
  EXPECT_EQ(credentials->password, "hx-pw-4242");
  EXPECT_EQ(app.storedId(), "10001");
}

TEST_F(LoginModelTest, EveryObserverGetsEveryStateWithThePropertiesAlreadyKept) {
  const Json detail = {{"detail_user", {{"user_id", "10002"}}}};
  Json seenByOther;
  // The hook reads the model from inside the notification, so it sees what an observer would see
  // at that moment.
  other.onMessage(UserController::getOtherUserInfo, [&](ApiMessage& message) {
    if (message.succeeded()) seenByOther = model().userDetail();
  });
  app.server().answerJson("qzv.user.other.get", {{"msgInfo", ok}, {"userDetail", detail}});
  // Passing board makes the message its own; other is told of it just the same.
  auto message = model().getOtherUserInfo("10002", &board);
  app.settleOrFail(message);

  const std::vector<ApiMessageState> states = {ApiMessageState::sending, ApiMessageState::waiting,
                                               ApiMessageState::succeeded};
  EXPECT_EQ(board.statesOf(UserController::getOtherUserInfo), states);
  EXPECT_EQ(other.statesOf(UserController::getOtherUserInfo), states);
  EXPECT_TRUE(board.seen().back().own);
  EXPECT_FALSE(other.seen().back().own);
  // seenByOther starts as null, so this fails both when the hook never saw success and when the
  // model kept the detail too late.
  EXPECT_EQ(seenByOther, detail);
}

}  // namespace
}  // namespace qzv::test
