/*
 * Sends the member operations through an OperationWalker and checks the recorded requests: server
 * method, verb, fields in their order, signature and timeout. The inputs of a request come from
 * the message itself, from the stored member record and from the settings, so tests set those up
 * before sending. Most sends go through sendOne(), which empties the signer's list first and keeps
 * the message for checks on its outcome. Uploads bypass it, because they must change a file
 * between the call and the sending. The last test turns from the request to the log and looks for
 * secrets there.
 */
#include "accounts/PeopleController.h"
#include "accounts/UserController.h"

#include "accounts/ProfileEditDraft.h"
#include "platform/store/SettingsStore.h"
#include "tests/accounts/MemberOperationCases.h"
#include "tests/support/OperationWalker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qzv::test {
namespace {

using ::testing::ElementsAreArray;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The two orders in which the system keys may travel: "method" right after "sign", or behind
// "timestamp". ElementsAreArray compares position by position, so the order inside these lists is
// part of the check.
const std::vector<std::string> methodSecond = {"sign", "method", "format", "app_key", "v", "sign_method", "timestamp"};
const std::vector<std::string> methodLast = {"sign", "format", "app_key", "v", "sign_method", "timestamp", "method"};

class MemberApiTest : public ::testing::Test {
 protected:
  MemberApiTest() : walker(app) {
    app->shared<UserController>();
    app->shared<PeopleController>();
    prepareMemberDevice(app);
  }

  // Sends `name` with `inputs`, settles it and returns the one request it made.
  RecordedRequest sendOne(const std::string& name, const Json& inputs = Json::object()) {
    // Signings of earlier sends would otherwise pile up, and the check for exactly one signing
    // would fail from the second row on.
    app.signer().given.clear();
    RecordedRequest sent = walker.send(name, inputs);
    // The recorded request doesn't tell how the message ended, so tests read timeout() and
    // succeeded() from here.
    lastMessage = walker.lastMessage();
    return sent;
  }
  static Pairs businessFields(const RecordedRequest& request) { return OperationWalker::businessFields(request); }

  // Must stay declared before walker: members are built in this order, and the walker's
  // constructor takes app.
  AccountsTestApp app;
  OperationWalker walker;
  ApiMessagePtr lastMessage;
};

// Runs the whole table of operations in one fixture, so each row has to leave the device as it
// found it.
TEST_F(MemberApiTest, EveryOperationSendsItsMethodVerbParametersSignatureAndTimeout) {
  for (const auto& row : memberOperationCases()) {
    SCOPED_TRACE(row.label);
    if (row.prepare) row.prepare(app);
    RecordedRequest sent = sendOne(row.message, row.inputs);
    // Puts the ordinary member state back right after the send, so that a row's own preparation
    // doesn't reach the rows behind it.
    if (row.prepare) prepareMemberDevice(app);

    EXPECT_TRUE(sent.signatureValid);
    EXPECT_EQ(sent.serverMethod(), row.serverMethod);
    // Only query rows travel as GET; form and multipart rows are both POST, and the next check
    // tells those two apart.
    EXPECT_EQ(sent.method, row.sentAs == SentAs::query ? HttpMethod::get : HttpMethod::post);
    EXPECT_EQ(sent.multipart, row.sentAs == SentAs::multipart);
    EXPECT_EQ(sent.timeout, row.timeout);
    EXPECT_EQ(lastMessage->timeout(), row.timeout);

    // These two operations add "method" after the other system keys; for the rest it comes second.
    const bool methodAfterSystem =
        row.message == PeopleController::getFriend.messageName() || row.message == UserController::editUser.messageName();
    EXPECT_THAT(OperationWalker::systemKeys(sent), ElementsAreArray(methodAfterSystem ? methodLast : methodSecond));
    EXPECT_THAT(businessFields(sent), ElementsAreArray(row.params));

    // The signer got "method" and every value that travels; all of them but
    // smscode take part in the signature.
    ASSERT_EQ(app.signer().given.size(), 1u);
    const Json& signing = app.signer().given.front();
    EXPECT_EQ(textAt(signing, "method"), row.serverMethod);
    // The signer is also given keys that are no business fields, such as "method". Only keys that
    // are in this list count as signed, so the others can't disturb the comparison.
    const auto& listed = signedBusinessKeys();
    std::set<std::string> signedKeys, expectedSigned;
    for (auto it = signing.begin(); it != signing.end(); ++it)
      if (std::find(listed.begin(), listed.end(), it.key()) != listed.end()) signedKeys.insert(it.key());
    // With the fields uid and smscode, expectedSigned becomes {uid}, yet the signer must still
    // have been given the right value for both.
    for (const auto& [key, value] : row.params) {
      if (key != "smscode") expectedSigned.insert(key);
      EXPECT_EQ(textAt(signing, key), value) << key;
    }
    // Works in both directions: a sent field that is not signed fails, and so does a signed
    // business key that was not sent.
    EXPECT_EQ(signedKeys, expectedSigned);
  }
}

TEST_F(MemberApiTest, TheThreeOtherMemberNamesSendIdenticalRequests) {
  // Only the first list spells out its type. The element type is deduced from it, and the second
  // pair of braces is converted to it; with bare braces in both places this would not compile.
  for (const auto& names : {std::vector<std::string>{UserController::getOtherUserInfo,
                                                     UserController::getOtherUserDetail,
                                                     UserController::getOtherChatUserInfo},
                            {UserController::checkUserBlack, UserController::checkUserDetailBlack,
                             UserController::checkUserMessageBlack}}) {
    std::vector<Pairs> sent;
    // Both input names carry the same id, so the comparison holds whichever of them an operation
    // reads.
    for (const auto& name : names) sent.push_back(businessFields(sendOne(name, {{"uid", 10002}, {"otherId", 10002}})));
    SCOPED_TRACE(names.front());
    EXPECT_EQ(sent[0], sent[1]);
    EXPECT_EQ(sent[0], sent[2]);
    // Three requests without any fields would also be equal, so this keeps the test from passing
    // on nothing.
    EXPECT_FALSE(sent[0].empty());
  }
}

// One profile edit: the stored record, the pending edits laid over it, and the fields that must be
// sent, in order.
struct EditCase {
  std::string label;
  Json record;
  Json pending;  // setting name -> value
  Pairs params;
};

// The rule behind the cases: a pending edit wins as soon as its setting exists, even when it is
// empty or "0", while a stored value that is blank, an industry of 0 or a missing entry leaves the
// field out.
TEST_F(MemberApiTest, TheProfileEditMergesPendingEditsOverTheStoredRecord) {
  Json blankHobby = sampleMember();
  blankHobby["user_industry"]["in_id"] = 0;
  // A stored hobby of spaces alone is dropped, but the spaces around a real one are sent
  // unchanged, as in allRecordValues.
  blankHobby["user_hobby"] = "  ";
  Json bare = {{"user_id", "10009"}, {"user_gender", {{"gender_id", 1}}}};
  const Pairs allRecordValues = {{"uid", "10001"},      {"gid", "2"},      {"birthday", "1990-03-08"},
                                 {"nick", "小青"},      {"eid", "3"},      {"iid", "5"},
                                 {"areas", "33,3301,330106"}, {"home", "浙江 杭州 西湖区"}, {"pos", "设计师"},
                                 {"addr", "西湖"},      {"hobby", " 读书 "}, {"signature", "你好"}};
  // In the last case the pending resetWork "0" is sent as iid "0", although a stored industry of 0
  // is left out. resetAge and resetWorkName are pending too, but no field comes from them.
  const std::vector<EditCase> cases = {
      {"no pending edits", sampleMember(), Json::object(), allRecordValues},
      {"industry 0 and a blank hobby", blankHobby, Json::object(),
       {{"uid", "10001"}, {"gid", "2"}, {"birthday", "1990-03-08"}, {"nick", "小青"}, {"eid", "3"},
        {"areas", "33,3301,330106"}, {"home", "浙江 杭州 西湖区"}, {"pos", "设计师"}, {"addr", "西湖"},
        {"signature", "你好"}}},
      {"an empty pending hobby", blankHobby, {{"resetHobby", ""}},
       {{"uid", "10001"}, {"gid", "2"}, {"birthday", "1990-03-08"}, {"nick", "小青"}, {"eid", "3"},
        {"areas", "33,3301,330106"}, {"home", "浙江 杭州 西湖区"}, {"pos", "设计师"}, {"addr", "西湖"},
        {"hobby", ""}, {"signature", "你好"}}},
      {"a record with only id and gender", bare, Json::object(), {{"uid", "10009"}, {"gid", "1"}}},
      {"every pending key", bare,
       {{"resetBirthDay", "2000-01-01"}, {"resetNick", "新名"}, {"resetEid", 2}, {"resetWork", "0"},
        {"resetHomeId", ""}, {"resetHomeName", "上海"}, {"userPos", "工程师"}, {"resetAddr", "外滩"},
        {"resetHobby", "跑步"}, {"resetSign", ""}, {"resetAge", "30"}, {"resetWorkName", "IT"}},
       {{"uid", "10009"}, {"gid", "1"}, {"birthday", "2000-01-01"}, {"nick", "新名"}, {"eid", "2"}, {"iid", "0"},
        {"areas", ""}, {"home", "上海"}, {"pos", "工程师"}, {"addr", "外滩"}, {"hobby", "跑步"}, {"signature", ""}}},
  };
  auto& settings = app->shared<SettingsStore>();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    app.storeMember(row.record);
    // The rows share one settings store. Without this, the empty resetHobby of the third row would
    // add a hobby field to the request of the fourth.
    for (const auto& name : {"resetBirthDay", "resetNick", "resetEid", "resetWork", "resetHomeId", "resetHomeName",
                             "userPos", "resetAddr", "resetHobby", "resetSign", "resetAge", "resetWorkName"})
      settings.remove(name);
    for (auto it = row.pending.begin(); it != row.pending.end(); ++it) settings.set(it.key(), it.value());

    RecordedRequest sent = sendOne(UserController::editUser);
    EXPECT_TRUE(sent.signatureValid);
    EXPECT_THAT(businessFields(sent), ElementsAreArray(row.params));
    // The edit only reads the pending edits.
    for (auto it = row.pending.begin(); it != row.pending.end(); ++it) {
      EXPECT_TRUE(settings.has(it.key()));
    }
  }
}

// The file is rewritten after sendMessage() and before the message is settled, so the bytes that
// arrive show when it was read.
TEST_F(MemberApiTest, UploadsReadTheNamedFileWhenSending) {
  struct Upload {
    std::string message, pathSetting, part, fileName;
    // Without a value, the part must carry no content type at all.
    std::optional<std::string> contentType;
  };
  const std::vector<Upload> uploads = {
      {UserController::uploadMusic, "musicStr", "audio", "userAudio.mp3", std::nullopt},
      {UserController::uploadVideo, "videoStr", "video", "capturedvideo.mp4", "video/mp4"},
  };
  auto& settings = app->shared<SettingsStore>();
  for (const auto& upload : uploads) {
    SCOPED_TRACE(upload.part);
    auto path = app.writeCacheFile("take.bin", "first take");
    settings.set(upload.pathSetting, Json(path.string()));
    // Keeps last() from returning the previous row's request if this upload sends none.
    app.server().clearRequests();
    // sendOne() would settle the message before returning and leave no moment to rewrite the file.
    auto message = walker.sender().sendMessage(upload.message);
    app.writeCacheFile("take.bin", "second take");  // before the message is sending
    app.settleOrFail(message);

    const RecordedRequest& sent = app.server().last();
    EXPECT_TRUE(sent.multipart);
    EXPECT_THAT(businessFields(sent), ElementsAreArray(Pairs{{"uid", "10001"}}));
    ASSERT_EQ(sent.files.size(), 1u);
    EXPECT_EQ(sent.files[0].field, upload.part);
    // The file on disk is take.bin, so the name that is sent belongs to the operation and not to
    // the path.
    EXPECT_EQ(sent.files[0].fileName, upload.fileName);
    EXPECT_EQ(sent.files[0].contentType, upload.contentType);
    EXPECT_EQ(sent.files[0].bytes, "second take");
  }
}

// Without a readable file the upload still goes out as a signed POST, but as plain form fields
// with no file part.
TEST_F(MemberApiTest, AnUnreadableIntroductionFileSendsTheMemberIdAloneAsFormFields) {
  auto& settings = app->shared<SettingsStore>();
  // The order matters little except for the last row, which has to remove the path that the row
  // before it has set.
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"missing file", [&] { settings.set("musicStr", Json((app->cachesDir() / "gone.mp3").string())); }},
      {"a folder", [&] { settings.set("musicStr", Json(app->cachesDir().string())); }},
      {"no setting", [&] { settings.remove("musicStr"); }},
  };
  for (const auto& [label, prepare] : cases) {
    SCOPED_TRACE(label);
    prepare();
    RecordedRequest sent = sendOne(UserController::uploadMusic);
    EXPECT_EQ(sent.method, HttpMethod::post);
    EXPECT_FALSE(sent.multipart);
    EXPECT_TRUE(sent.files.empty());
    EXPECT_TRUE(sent.signatureValid);
    EXPECT_THAT(businessFields(sent), ElementsAreArray(Pairs{{"uid", "10001"}}));
  }
}

TEST_F(MemberApiTest, PasswordsAndCodesNeverReachTheLog) {
  struct SecretCase {
    std::string label, message, serverMethod;
    Json inputs, reply;
    std::vector<std::string> secrets;
    std::string logged;  // a text of the reply that must be logged
  };
  const std::vector<SecretCase> cases = {
      {"sign-in", UserController::getLogin, "qzv.user.login.get",
       {{"mobile", "13800000000"}, {"pid", 1}, {"psw", "pw-in-query"}},
       {{"msgInfo", {{"msg", "Success"}}}, {"user", {{"user_nick", "登录者"}, {"user_psw", "hx-pw-in-reply"}}}},
       {"pw-in-query", "hx-pw-in-reply", "13800000000"}, "登录者"},
      {"recovery code", UserController::getForgetMessage, "qzv.user.psw.sms", Json::object(),
       {{"result", 1}, {"uid", "10001"}, {"code", "code-in-reply"}}, {"code-in-reply"}, "10001"},
      {"password reset", UserController::getReset, "qzv.user.psw.reset", {{"smscode", "typed-code"}},
       {{"result", 1}, {"psw", "psw-in-reply"}, {"msgInfo", {{"msg", "重置成功"}}}},
       {"typed-code", "reset-secret", "psw-in-reply"}, "重置成功"},
      {"e-mail binding", UserController::bindEmail, "qzv.user.email.bind",
       {{"email", "a@mail.example"}, {"code", "mail-code"}},
       {{"msgInfo", {{"msg", "绑定成功"}}}, {"data", {{"code", "mail-code"}}}}, {"mail-code"}, "绑定成功"},
      {"password change", UserController::editPassword, "qzv.user.psw.edit",
       {{"dict", {{"ps", "old-secret"}, {"nps", "new-secret"}}}}, {{"msgInfo", {{"msg", "修改成功"}}}},
       {"old-secret", "new-secret"}, "修改成功"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    // The reply body is the same both times, so a secret in it must stay out of the log of a
    // failed request too.
    for (bool fails : {false, true}) {
      // Limits the search to what this one send logs.
      app->log().clear();
      app.server().answer(row.serverMethod, fails ? FakeReply::withStatus(500, toJsonText(row.reply))
                                                  : FakeReply::json(row.reply));
      sendOne(row.message, row.inputs);
      EXPECT_EQ(lastMessage->succeeded(), !fails);
      const std::string log = app->log().text();
      // Shows that the reply did reach the log; an empty log would pass the searches for secrets
      // below.
      EXPECT_NE(log.find(row.logged), std::string::npos) << log;
      // A logged request address could show the parameters of a GET, so its path must not appear
      // either.
      EXPECT_EQ(log.find("/api/rest"), std::string::npos) << log;
      for (const auto& secret : row.secrets) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
      }
    }
  }
}

}  // namespace
}  // namespace qzv::test
