/*
 * Sends operations of two test controllers to a fake HTTP server and compares the recorded request
 * with what each operation should put on the wire. Messages go out through a recorder that keeps
 * the states they pass through, while a recording signer keeps the dictionary handed over for
 * signing, so one call can be examined at both ends. Sending is work for the application's loop:
 * inputs may still be added after sendMessage, and nothing travels until a test settles the
 * message or moves the clock. Further tests cover which replies count as success, the time-outs,
 * what the log may hold, and the reason given when a piece is not installed.
 */
#include "platform/api/ApiController.h"

#include "common/UrlAndParam.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/RequestSigner.h"
#include "tests/platform/api/TestControllers.h"
#include "tests/support/ApiHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace qzv::test {
namespace {

using ::testing::ElementsAreArray;

// The real signer, remembering the dictionary it was given.
class RecordingSigner : public RequestSigner {
 public:
  explicit RecordingSigner(Application& app) : signer_(app) {}
  Json getUrlAndParams(const Json& business) override {
    // Kept before the real signer runs, so the record shows what the controller handed over, not
    // the system values the signer gives back.
    given.push_back(business);
    return signer_.getUrlAndParams(business);
  }
  // One entry per signed call, oldest first. A test that loops over cases has to clear it, or
  // front() would belong to an earlier case.
  std::vector<Json> given;

 private:
  UrlAndParam signer_;
};

// The order MemberTestController's requests are expected to have ahead of their business keys.
// PeopleTestController puts method after timestamp, so its test spells out a list of its own.
const std::vector<std::string> systemKeys = {"sign", "method", "format", "app_key", "v", "sign_method", "timestamp"};
// Business keys that travel but must not be listed by signedBusinessKeys(). They still reach the
// signer's dictionary; they are just no part of what is signed.
const std::set<std::string> unsignedKeys = {"smscode", "buyer_nick", "seller_nick"};

class ApiControllerTest : public ::testing::Test {
 protected:
  // The application holds the signer through the shared pointer; the fixture keeps a plain pointer
  // to look into it. Both controllers are made up front because a message names its controller by
  // text and fails if there is none of that name.
  ApiControllerTest() : sender(app.app()) {
    signer = &app->install<RequestSigner>(std::make_shared<RecordingSigner>(app.app()));
    app->shared<MemberTestController>();
    app->shared<PeopleTestController>();
  }

  // Adds the inputs once the message is already sent. That is early enough, as the controller
  // reads them only when the loop runs, which is in settle or advance and not in here.
  ApiMessagePtr send(const std::string& name, const Json& inputs) {
    auto message = sender.sendMessage(name);
    for (auto it = inputs.begin(); it != inputs.end(); ++it) message->input(it.key(), it.value());
    return message;
  }

  // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of its
  // statement, so the file is complete before the path is returned.
  std::filesystem::path writeFile(const std::string& name, const std::string& bytes) {
    auto path = app->cachesDir() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Declared before sender, which is built from it and must be destroyed first.
  ApiTestApp app;
  // Owned by the application. After a test installs another RequestSigner it must not count on
  // this pointer any more.
  RecordingSigner* signer = nullptr;
  MessageRecorder sender;
};

// One operation with its inputs and the request they should become. businessKeys leaves out the
// system keys and, for an upload, the file part.
struct RowCase {
  std::string label;
  std::string message;
  Json inputs;
  std::string serverMethod;
  HttpMethod method;
  // Depends on the file as well as the operation: if the path cannot be read, the upload still
  // goes out, but as an ordinary post with uid alone.
  bool multipart;
  std::vector<std::string> businessKeys;  // in the order sent
  Duration timeout;
};

TEST_F(ApiControllerTest, EachRowSendsItsMethodVerbOrderSignatureAndTimeout) {
  // The length of 8 is needed because of the zero byte: built from the bare literal, the string
  // would end after ID3.
  auto audio = writeFile("voice.mp3", std::string("ID3\0\x01mp3", 8));
  // Inputs come from the top level or from the dict bundle, and an absent one is left out instead
  // of sent empty: registration has eight business keys with img and seven without, district
  // without parentId sends type alone. The image texts hold +, / and =, which a wrong encoding
  // would change.
  const std::vector<RowCase> cases = {
      {"sign-in", MemberTestController::getLogin, {{"mobile", "13800000000"}, {"pid", 1}, {"psw", "secret-pw"}},
       "qzv.user.login.get", HttpMethod::get, false, {"mobile", "pid", "psw"}, seconds(30)},
      {"registration with code", MemberTestController::getRegister,
       {{"dict", {{"nick", "小青"}, {"gid", 2}, {"pid", 1}, {"mobile", "13800000000"}, {"psw", "pw"},
                  {"birthday", "1990-01-01"}, {"img", "/9j/4AAQ+Sk=="}}},
        {"smscode", "482913"}},
       "qzv.user.info.add", HttpMethod::post, false,
       {"nick", "gid", "pid", "mobile", "psw", "birthday", "img", "smscode"}, seconds(300)},
      {"registration without photo", MemberTestController::getRegister,
       {{"dict", {{"nick", "a"}, {"gid", 1}, {"pid", 1}, {"mobile", "1"}, {"psw", "p"}, {"birthday", "b"}}},
        {"smscode", "1"}},
       "qzv.user.info.add", HttpMethod::post, false, {"nick", "gid", "pid", "mobile", "psw", "birthday", "smscode"},
       seconds(300)},
      {"country level", MemberTestController::getCountry, Json::object(), "qzv.area.get", HttpMethod::get, false,
       {"type"}, seconds(30)},
      {"district level", MemberTestController::getDistrict, {{"parentId", "310100"}}, "qzv.area.get",
       HttpMethod::get, false, {"type", "parent_id"}, seconds(30)},
      {"district without parent", MemberTestController::getDistrict, Json::object(), "qzv.area.get",
       HttpMethod::get, false, {"type"}, seconds(30)},
      {"photo replacement", MemberTestController::editUserImage,
       {{"dict", {{"uid", 7}, {"img", "AA+/=="}, {"imgid", "3"}}}}, "qzv.user.img.edit", HttpMethod::post, false,
       {"uid", "img", "imgid"}, seconds(30)},
      {"wall photo", MemberTestController::addImage, {{"uid", 7}, {"img", "AA=="}}, "qzv.user.img.add",
       HttpMethod::post, false, {"uid", "img"}, seconds(300)},
      {"voice upload", MemberTestController::uploadMusic, {{"uid", 7}, {"path", audio.string()}},
       "qzv.user.audio.upload", HttpMethod::post, true, {"uid"}, seconds(30)},
      {"voice upload, unreadable file", MemberTestController::uploadMusic,
       {{"uid", 7}, {"path", (app->cachesDir() / "missing.mp3").string()}}, "qzv.user.audio.upload",
       HttpMethod::post, false, {"uid"}, seconds(30)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    // Requests and signer calls pile up across rows, so both are cleared; otherwise the two checks
    // for exactly one entry would count the rows before.
    app.server().clearRequests();
    signer->given.clear();
    auto message = send(row.message, row.inputs);
    // Settling is enough here, success is not asked for: the rows set up no reply, and only the
    // request is examined.
    ASSERT_TRUE(app.settle(*message));
    ASSERT_EQ(app.server().requests().size(), 1u);
    const RecordedRequest& sent = app.server().last();

    EXPECT_TRUE(sent.signatureValid);
    EXPECT_EQ(sent.serverMethod(), row.serverMethod);
    EXPECT_EQ(sent.method, row.method);
    EXPECT_EQ(sent.multipart, row.multipart);
    // The comparison includes the order. For a district with a parent it expects the seven system
    // keys, then type, then parent_id.
    std::vector<std::string> order = systemKeys;
    order.insert(order.end(), row.businessKeys.begin(), row.businessKeys.end());
    EXPECT_THAT(sent.keys(), ElementsAreArray(order));
    // The row's time-out has to arrive in both places, on the request given to the transport and
    // on the message itself.
    EXPECT_EQ(sent.timeout, row.timeout);
    EXPECT_EQ(message->timeout(), row.timeout);

    // The signer saw "method" and exactly the business values that travel.
    ASSERT_EQ(signer->given.size(), 1u);
    const Json& signing = signer->given.front();
    EXPECT_EQ(textAt(signing, "method"), row.serverMethod);
    // signingKeys is what the signer was given apart from method, signedKeys the part of it that
    // signedBusinessKeys() lists, sentKeys what travels. The first and the last must be equal. For
    // a registration with photo they hold eight keys and signedKeys seven, smscode being the one
    // left out.
    std::set<std::string> signingKeys, signedKeys, sentKeys;
    for (auto it = signing.begin(); it != signing.end(); ++it)
      if (it.key() != "method") signingKeys.insert(it.key());
    const auto& listed = signedBusinessKeys();
    for (const auto& key : signingKeys)
      if (std::find(listed.begin(), listed.end(), key) != listed.end()) signedKeys.insert(key);
    for (const auto& key : row.businessKeys) {
      sentKeys.insert(key);
      // Compared as text, since a number such as pid 1 travels as text and the signature has to
      // cover the same characters the server receives.
      EXPECT_EQ(textAt(signing, key), *sent.field(key)) << key;
    }
    EXPECT_EQ(signingKeys, sentKeys);
    // Derived from the keys that travelled, so a key newly added to a row must be either signed or
    // named in unsignedKeys.
    std::set<std::string> expectedSigned;
    for (const auto& key : sentKeys)
      if (!unsignedKeys.count(key)) expectedSigned.insert(key);
    EXPECT_EQ(signedKeys, expectedSigned);
  }
}

// Tells empty text from null: the empty mobile is sent as an empty field, the null psw is not sent
// at all, and the number 86 arrives as the text 86.
TEST_F(ApiControllerTest, ValuesTravelAsTextAndAnEmptyTextIsAValue) {
  auto message = send(MemberTestController::getLogin, {{"mobile", ""}, {"pid", 86}, {"psw", nullptr}});
  ASSERT_TRUE(app.settle(*message));
  const RecordedRequest& sent = app.server().last();
  EXPECT_TRUE(sent.signatureValid);
  // A null pointer from field() means the key did not travel, so this has to stop the test before
  // the next line reads through it.
  ASSERT_NE(sent.field("mobile"), nullptr);
  EXPECT_EQ(*sent.field("mobile"), "");
  EXPECT_EQ(*sent.field("pid"), "86");
  EXPECT_EQ(sent.field("psw"), nullptr);

  // The uid is larger than 4294967295, so a detour through a 32-bit integer would change its
  // digits.
  auto large = send(MemberTestController::addImage, {{"uid", 12345678901LL}, {"img", "x"}});
  ASSERT_TRUE(app.settle(*large));
  EXPECT_EQ(*app.server().last().field("uid"), "12345678901");
}

TEST_F(ApiControllerTest, TheUploadCarriesItsFilePartLast) {
  // Twelve bytes with a zero and 0xff among them, to show that the content is passed on as bytes
  // and not as text.
  const std::string bytes("ID3\0\xff\x01 voice", 12);
  auto message = send(MemberTestController::uploadMusic, {{"uid", "7"}, {"path", writeFile("a.mp3", bytes).string()}});
  ASSERT_TRUE(app.settle(*message));
  const RecordedRequest& sent = app.server().last();
  ASSERT_EQ(sent.files.size(), 1u);
  EXPECT_EQ(sent.files[0].field, "audio");
  // The name is fixed by the operation: the file on disk is a.mp3, and that name must not reach
  // the server.
  EXPECT_EQ(sent.files[0].fileName, "userAudio.mp3");
  EXPECT_FALSE(sent.files[0].contentType.has_value());
  EXPECT_EQ(sent.files[0].bytes, bytes);
}

TEST_F(ApiControllerTest, PeopleControllerSendsMethodAfterTheSystemValues) {
  auto message = send(PeopleTestController::getFriend, {{"uid", "7"}, {"dict", {{"pageNo", 1}, {"pageSize", 20}, {"nick", ""}}}});
  ASSERT_TRUE(app.settle(*message));
  const RecordedRequest& sent = app.server().last();
  EXPECT_TRUE(sent.signatureValid);
  // pageNo and pageSize from the dict travel as page_no and page_size. The empty nick is dropped
  // here, while the empty mobile of getLogin is sent, so the treatment of empty text is not the
  // same for all operations.
  EXPECT_THAT(sent.keys(), ElementsAreArray({"sign", "format", "app_key", "v", "sign_method", "timestamp", "method",
                                             "uid", "page_no", "page_size"}));
  EXPECT_EQ(sent.serverMethod(), "qzv.user.friend.get");
}

TEST_F(ApiControllerTest, AnOutsideEndpointIsNeitherSignedNorLogged) {
  // Read from the settings, so the test follows the configured address and can both answer at it
  // and compare the request with it.
  const std::string url = app->settings().text("wechat_token_url");
  app.server().answerJson(url, {{"access_token", "tok-123456"}, {"expires_in", 7200}});
  auto message = send(MemberTestController::getAccessToken,
                      {{"dict", {{"appid", "wx1"}, {"secret", "wechat-secret"}, {"grant_type", "client_credential"}}}});
  // Cleared before the loop runs, so that only what the call itself writes is searched.
  app->log().clear();
  ASSERT_TRUE(app.settle(*message));
  ASSERT_TRUE(message->succeeded());
  EXPECT_EQ(textAt(*message->resultData(), "access_token"), "tok-123456");
  const RecordedRequest& sent = app.server().last();
  EXPECT_EQ(sent.url, url);
  // Just the three dict values: no system key may be added to a request that leaves for another
  // service.
  EXPECT_THAT(sent.keys(), ElementsAreArray({"appid", "secret", "grant_type"}));
  EXPECT_EQ(signer->given.size(), 0u);
  // The token comes from the reply and the secret from the request, so both directions are
  // covered. The call has succeeded by now, which means there was a reply that could have been
  // logged.
  EXPECT_EQ(app->log().text().find("tok-123456"), std::string::npos);
  EXPECT_EQ(app->log().text().find("wechat-secret"), std::string::npos);
}

struct ReplyCase {
  std::string label;
  FakeReply reply;
  bool succeeds;
};

// Success says that the reply can be read, not that the server agreed. A msg of Failure in a JSON
// object with status 200 therefore succeeds, while a msg of Success under status 500 does not.
TEST_F(ApiControllerTest, OnlyStatus200WithAJsonObjectSucceeds) {
  const std::vector<ReplyCase> cases = {
      {"envelope", FakeReply::json({{"msgInfo", {{"msg", "Success"}}}, {"result", 1}}), true},
      {"empty object", FakeReply::text("{}"), true},
      {"refusal is still a reply", FakeReply::json({{"msgInfo", {{"msg", "Failure"}, {"msgdetail", "用户不存在"}}}}), true},
      {"array", FakeReply::text("[]"), false},
      {"plain text", FakeReply::text("Service Unavailable"), false},
      {"empty body", FakeReply::text(""), false},
      {"single value", FakeReply::text("1"), false},
      {"status 500 with an object", FakeReply::withStatus(500, R"({"msgInfo":{"msg":"Success"}})"), false},
      {"status 302", FakeReply::withStatus(302, "{}"), false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    // Every row sends a message of the same name; without this the count of succeeded states would
    // include the rows before.
    sender.clear();
    app.server().answer("qzv.area.get", row.reply);
    auto message = send(MemberTestController::getCountry, Json::object());
    ASSERT_TRUE(app.settle(*message));
    EXPECT_EQ(message->succeeded(), row.succeeds);
    EXPECT_EQ(message->failed(), !row.succeeds);
    EXPECT_EQ(message->resultData() != nullptr, row.succeeds);
    // The sender never sees a reply it cannot use as succeeded.
    auto states = sender.statesOf(message->name());
    EXPECT_EQ(std::count(states.begin(), states.end(), ApiMessageState::succeeded), row.succeeds ? 1 : 0);
    EXPECT_EQ(states.back(), message->state());
  }
}

TEST_F(ApiControllerTest, TheSenderSeesSendingWaitingAndTheOutcome) {
  app.server().answerJson("qzv.area.get", {{"msgInfo", {{"msg", "Success"}}}, {"areaArray", Json::array()}});
  auto message = send(MemberTestController::getCountry, Json::object());
  EXPECT_TRUE(sender.seen().empty());  // nothing happens inside the call that sent it
  // Runs the tasks that are due without moving the clock. The fake server answers only after
  // replyDelay, so the message is caught while waiting.
  app->loop().runUntilIdle();
  EXPECT_TRUE(message->isWaiting());
  // The reply settles it as soon as it arrives.
  app->loop().advance(FakeServer::replyDelay);
  EXPECT_TRUE(message->succeeded());
  EXPECT_EQ(sender.statesOf(message->name()),
            (std::vector{ApiMessageState::sending, ApiMessageState::waiting, ApiMessageState::succeeded}));
  EXPECT_TRUE(sender.seen().back().own);
  EXPECT_TRUE(message->resultData()->contains("areaArray"));
}

TEST_F(ApiControllerTest, TimeOutsAreThirtySecondsUnlessTheRowSetsThreeHundred) {
  // With no reply coming for either operation, only the time-outs can end the messages.
  app.server().answer("qzv.user.img.edit", FakeReply::none());
  app.server().answer("qzv.user.img.add", FakeReply::none());
  auto edit = send(MemberTestController::editUserImage, {{"dict", {{"uid", 1}, {"img", "x"}, {"imgid", 2}}}});
  auto add = send(MemberTestController::addImage, {{"uid", 1}, {"img", "x"}});
  // The steps take the clock to 29.9, 30.1, 299.9 and 300.1 seconds, just before and just after
  // each limit.
  app.advance(29.9);
  EXPECT_TRUE(edit->isWaiting());
  app.advance(0.2);
  EXPECT_TRUE(edit->failed());
  EXPECT_EQ(edit->failureReason(), "timeout");
  EXPECT_TRUE(add->isWaiting());
  app.advance(269.8);
  EXPECT_TRUE(add->isWaiting());
  app.advance(0.2);
  EXPECT_TRUE(add->failed());
  EXPECT_EQ(app.server().pendingCount(), 0u);  // the transfers were stopped
}

TEST_F(ApiControllerTest, ABadSignatureIsRefusedByTheServer) {
  class WrongSigner : public RequestSigner {
   public:
    explicit WrongSigner(Application& app) : signer_(app) {}
    Json getUrlAndParams(const Json& business) override {
      // All values but sign stay as the real signer made them, so the refusal can have no other
      // cause.
      Json system = signer_.getUrlAndParams(business);
      system["sign"] = "00000000000000000000000000000000";
      return system;
    }
    UrlAndParam signer_;
  };
  app->install<RequestSigner>(std::make_shared<WrongSigner>(app.app()));
  // A success reply is prepared on purpose: getting status 403 instead shows that the signature is
  // checked before an answer is given.
  app.server().answerJson("qzv.area.get", {{"msgInfo", {{"msg", "Success"}}}});
  auto message = send(MemberTestController::getCountry, Json::object());
  ASSERT_TRUE(app.settle(*message));
  EXPECT_TRUE(message->failed());
  EXPECT_EQ(message->failureReason(), "status 403");
  EXPECT_EQ(app.server().badSignatureCount(), 1u);
}

TEST_F(ApiControllerTest, RepliesAreLoggedWithoutSecretsAndRequestsNotAtAll) {
  app.server().answerJson("qzv.user.login.get",
                          {{"msgInfo", {{"msg", "Success"}}},
                           {"user", {{"user_id", "10001"}, {"user_nick", "小青"}, {"user_psw", "hx-pass-778"}}}});
  // pw-9981 is sent with the registration and comes back in this failing reply, so the search
  // below notices it from either side.
  app.server().answer("qzv.user.info.add", FakeReply::withStatus(500, R"({"psw":"pw-9981","detail":"busy"})"));
  app.server().answer("qzv.user.token.register", FakeReply::text("refused"));
  app->log().clear();

  auto login = send(MemberTestController::getLogin, {{"mobile", "13912345678"}, {"pid", 1}, {"psw", "pw-4471"}});
  auto registration = send(MemberTestController::getRegister,
                           {{"dict", {{"nick", "n"}, {"psw", "pw-9981"}}}, {"smscode", "604211"}});
  auto token = send(MemberTestController::registerToken, {{"dict", {{"uid", 1}, {"token", "tok-55aa"}}}});
  ASSERT_TRUE(app.settle(*login));
  ASSERT_TRUE(app.settle(*registration));
  ASSERT_TRUE(app.settle(*token));

  const std::string log = app->log().text();
  // These finds give the search for secrets its worth, since an empty log would hold no secret
  // either.
  EXPECT_NE(log.find("小青"), std::string::npos) << "the reply is logged";
  EXPECT_NE(log.find("busy"), std::string::npos) << "a failed reply is logged";
  EXPECT_NE(log.find("refused"), std::string::npos) << "a reply that is no JSON is logged as text";
  // hx-pass-778 comes from a reply, the others up to the mobile number were inputs, and the last
  // two are parts of a server address.
  for (const char* secret : {"hx-pass-778", "pw-4471", "pw-9981", "604211", "tok-55aa", "13912345678", "/api/rest",
                             "127.0.0.1"})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
}

TEST_F(ApiControllerTest, MissingPiecesFailTheMessageClearly) {
  // A well-formed name for an operation the controller has no row for. The next one fails a step
  // earlier, at the controller.
  auto unknown = sender.sendMessage(ApiMessage::nameFor(MemberTestController::className, "getNothing"));
  auto noController = sender.sendMessage("message.NoSuchController.getLogin");
  ASSERT_TRUE(app.settle(*unknown));
  ASSERT_TRUE(app.settle(*noController));
  EXPECT_EQ(unknown->failureReason(), "no such operation");
  EXPECT_EQ(noController->failureReason(), "no controller for the message");
  // The sender still sees sending first, but never waiting, as no transfer was started.
  EXPECT_EQ(sender.statesOf(unknown->name()), (std::vector{ApiMessageState::sending, ApiMessageState::failed}));

  // An application without the transport and signer that ApiTestApp comes with. The pieces are
  // added one by one, so each failure names the next one that is absent.
  TestApp bare;
  bare->shared<MemberTestController>();
  MessageRecorder lone(bare.app());
  auto unsigned_ = lone.sendMessage(MemberTestController::getCountry);
  ASSERT_TRUE(settle(bare.app(), *unsigned_));
  EXPECT_EQ(unsigned_->failureReason(), "no HTTP transport installed");
  // With a transport in place the same operation gets one step further, which shows that the
  // transport is looked for before the signer.
  bare->install<HttpTransport>(std::make_shared<FakeServer>(bare.app()));
  auto noSigner = lone.sendMessage(MemberTestController::getCountry);
  ASSERT_TRUE(settle(bare.app(), *noSigner));
  EXPECT_EQ(noSigner->failureReason(), "no request signer installed");
}

}  // namespace
}  // namespace qzv::test
