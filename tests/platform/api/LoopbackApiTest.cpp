// The whole stack over real HTTP: message, controller, signer, libcurl and
// the sample server, which checks every signature.
#include "platform/api/ApiMessage.h"
#include "tests/platform/api/TestControllers.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/Loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>

namespace qzv::test {
namespace {

// The nickname has to appear in the log and user_psw must not; the sign-in test at the end looks
// for both.
const char* loginReply = R"({"msgInfo":{"msg":"Success"},"user":{"user_id":"10001","user_nick":"小青","user_psw":"hx-pass-31337"}})";

// Holds requests until the test ends.
struct Hold {
  std::mutex mutex;
  std::condition_variable released;
  // Guarded by mutex. Once set it stays set, so a request that arrives after the release passes
  // straight through.
  bool open = false;
  void wait() {
    std::unique_lock lock(mutex);
    // The condition is tested before sleeping and after each wake-up, so neither an earlier
    // release nor a spurious wake-up does harm.
    released.wait(lock, [&] { return open; });
  }
  void release() {
    // Changing open under the lock keeps the change from falling between a waiter's test and its
    // sleep, where the notification would be lost.
    std::lock_guard lock(mutex);
    open = true;
    released.notify_all();
  }
};

class LoopbackApiTest : public ::testing::Test {
 protected:
  // Canned replies are files named after the server method, so a test sets up an answer by writing
  // one.
  LoopbackApiTest() { server.writeFile("qzv.user.login.get.json", loginReply); }
  // Runs before any member is destroyed. A handler still blocked in the slow route has to be let
  // go first, or taking the server down could wait for it without end.
  ~LoopbackApiTest() override { hold.release(); }

  // A client of the loopback server with `overlay` over its settings.
  struct Client {
    explicit Client(const std::string& base, const Json& overlay = Json::object())
        : loop(base, overlay), sender(loop.app()) {
      loop->shared<MemberTestController>();
    }
    // The inputs may follow the send, as the message is processed only when the client's loop
    // runs.
    ApiMessagePtr send(const std::string& name, const Json& inputs) {
      auto message = sender.sendMessage(name);
      for (auto it = inputs.begin(); it != inputs.end(); ++it) message->input(it.key(), it.value());
      return message;
    }
    // Must come before sender, which is built from its application.
    LoopbackClient loop;
    MessageRecorder sender;
  };

  // Declared before server and so destroyed after it, since the slow route's handler uses it.
  Hold hold;
  // Two extra routes beside the sample server's own. A client reaches them by overlaying api_path,
  // with everything else in its settings unchanged.
  LoopbackServer server{[this](httplib::Server& http) {
    // The body claims success, so a message that fails here fails because of the status.
    http.Get("/broken/rest", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content(R"({"msgInfo":{"msg":"Success"}})", "application/json");
    });
    http.Get("/slow/rest", [this](const httplib::Request&, httplib::Response& response) {
      hold.wait();
      response.set_content("{}", "application/json");
    });
  }};
};

TEST_F(LoopbackApiTest, SignedCallsWithAwkwardTextPassTheServersSignatureCheck) {
  Client client(server.base());
  server.writeFile("qzv.user.info.add.json", R"({"msgInfo":{"msg":"Success"},"result":1})");
  server.writeFile("qzv.user.audio.upload.json", R"({"msgInfo":{"msg":"Success"},"url":"/audio/1.mp3"})");
  auto audio = client.loop->cachesDir() / "voice.mp3";
  std::ofstream(audio, std::ios::binary) << "ID3 voice";

  // The texts are full of characters with a meaning in queries and forms, such as &, =, + and %.
  // If one were encoded differently from how it was signed, the server would compute another
  // signature and refuse the call. The three messages cover a query, a posted form and a multipart
  // upload, which encode their values in different ways.
  auto login = client.send(MemberTestController::getLogin,
                           {{"mobile", "+86 138 0000"}, {"pid", 1}, {"psw", "p&s=w+d %/?#[]!*'();:@$,"}});
  auto registration = client.send(
      MemberTestController::getRegister,
      {{"dict", {{"nick", "小青 & 朋友"}, {"gid", 2}, {"pid", 1}, {"mobile", "138"}, {"psw", "a+b=c"},
                 {"birthday", "1990-01-01 00:00"}, {"img", "/9j/4AAQSkZJRg+/=="}}},
       {"smscode", "12 34+"}});
  auto upload = client.send(MemberTestController::uploadMusic, {{"uid", "7 & 8"}, {"path", audio.string()}});
  for (const auto& message : {login, registration, upload}) {
    SCOPED_TRACE(message->name());
    ASSERT_TRUE(client.loop.settle(*message));
    EXPECT_TRUE(message->succeeded()) << message->failureReason() << " " << message->response().body;
  }
  EXPECT_EQ(textAt(login->resultData()->at("user"), "user_nick"), "小青");
  EXPECT_EQ(textAt(*upload->resultData(), "url"), "/audio/1.mp3");
}

TEST_F(LoopbackApiTest, AWrongSecretIsRefusedByTheServer) {
  // Only the client's settings are overlaid; the server keeps its own secret, so the two
  // signatures differ.
  Client client(server.base(), {{"app_secret", "ffffffffffffffffffffffffffffffff"}});
  auto message = client.send(MemberTestController::getLogin, {{"mobile", "1"}});
  ASSERT_TRUE(client.loop.settle(*message));
  EXPECT_TRUE(message->failed());
  EXPECT_EQ(message->failureReason(), "status 403");
}

TEST_F(LoopbackApiTest, RepliesAreChosenByMethodAndParameters) {
  // Brackets in a file name are conditions on the parameters. A request with type 4 and parent_id
  // 9 fits two of these files and gets the one with more conditions; parent_id 8 fits only the
  // file for type 4 and gets the empty list.
  server.writeFile("qzv.area.get[type=1].json", R"({"areaArray":[{"area_id":"1","area_name":"中国"}]})");
  server.writeFile("qzv.area.get[type=4].json", R"({"areaArray":[]})");
  server.writeFile("qzv.area.get[type=4][parent_id=9].json", R"({"areaArray":[{"area_id":"91"}]})");
  Client client(server.base());
  auto country = client.send(MemberTestController::getCountry, Json::object());
  auto district = client.send(MemberTestController::getDistrict, {{"parentId", 8}});
  auto chosen = client.send(MemberTestController::getDistrict, {{"parentId", 9}});
  // No reply file exists for this method, which the server answers with status 404.
  auto unknown = client.send(MemberTestController::addImage, {{"uid", 1}});
  for (const auto& message : {country, district, chosen, unknown}) {
    ASSERT_TRUE(client.loop.settle(*message));
  }
  EXPECT_EQ(textAt(country->resultData()->at("areaArray")[0], "area_name"), "中国");
  EXPECT_TRUE(district->resultData()->at("areaArray").empty());
  EXPECT_EQ(textAt(chosen->resultData()->at("areaArray")[0], "area_id"), "91");
  EXPECT_EQ(unknown->failureReason(), "status 404");
}

TEST_F(LoopbackApiTest, OnlyAJsonObjectWithStatus200Succeeds) {
  // The operations are the same as elsewhere; type and parent_id serve here only to pick a
  // different body for each call.
  server.writeFile("qzv.area.get[type=1].json", "{}");
  server.writeFile("qzv.area.get[type=4][parent_id=1].json", "[]");
  server.writeFile("qzv.area.get[type=4][parent_id=2].json", "Service temporarily unavailable");
  Client client(server.base());
  auto empty = client.send(MemberTestController::getCountry, Json::object());
  auto array = client.send(MemberTestController::getDistrict, {{"parentId", 1}});
  auto text = client.send(MemberTestController::getDistrict, {{"parentId", 2}});
  // A second client with its own application and loop, so its message has to be settled through
  // broken and not through client.
  Client broken(server.base(), {{"api_path", "/broken/rest"}});
  auto status500 = broken.send(MemberTestController::getCountry, Json::object());
  for (const auto& message : {empty, array, text}) {
    ASSERT_TRUE(client.loop.settle(*message));
  }
  ASSERT_TRUE(broken.loop.settle(*status500));

  EXPECT_TRUE(empty->succeeded());
  // An empty object is still a result, unlike the null a failed message gives.
  EXPECT_EQ(*empty->resultData(), Json::object());
  EXPECT_TRUE(array->failed());
  EXPECT_TRUE(text->failed());
  EXPECT_EQ(text->failureReason(), "reply is no JSON object");
  EXPECT_TRUE(status500->failed());
  EXPECT_EQ(status500->failureReason(), "status 500");
  EXPECT_EQ(status500->resultData(), nullptr);
}

TEST_F(LoopbackApiTest, AServerThatNeverAnswersFailsAtTheTimeOut) {
  Client client(server.base(), {{"api_path", "/slow/rest"}});
  auto message = client.send(MemberTestController::getCountry, Json::object());
  // Replaces the usual thirty seconds. It has to be set before the loop runs, since the transport
  // gets the limit together with the request.
  message->setTimeout(seconds(0.3));
  // Real time counts here, as the limit is kept by a real transfer and not by a clock the test
  // moves.
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(client.loop.settle(*message));
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_TRUE(message->failed());
  EXPECT_EQ(message->failureReason(), "timeout");
  // The lower bound leaves 20 of the 300 milliseconds for rounding in the timers. The upper one
  // allows for a slow machine, yet lies far below the default limit, so it shows that the shorter
  // time-out was used.
  EXPECT_GE(took, std::chrono::milliseconds(280));
  EXPECT_LT(took, std::chrono::milliseconds(1500));
}

TEST_F(LoopbackApiTest, ARefusedConnectionFailsAtOnce) {
  // With nothing listening on the port, the system refuses the connection, and the message must
  // report that instead of waiting for its time-out.
  Client client("http://127.0.0.1:" + std::to_string(closedPort()));
  auto message = client.send(MemberTestController::getCountry, Json::object());
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(client.loop.settle(*message));
  EXPECT_TRUE(message->failed());
  EXPECT_EQ(message->failureReason(), "connection");
  // Generous for a refusal on the same machine, but far below the thirty seconds a time-out would
  // take.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST_F(LoopbackApiTest, TheLogOfAWholeSignInHoldsNoSecretAndNoAddress) {
  server.writeFile("qzv.user.token.register.json", R"({"msgInfo":{"msg":"Success"}})");
  Client client(server.base());
  // Drops what setting up the client has written, so that the search covers the two calls alone.
  client.loop->log().clear();
  auto login = client.send(MemberTestController::getLogin,
                           {{"mobile", "13912345678"}, {"pid", 1}, {"psw", "pw-sign-in-4471"}});
  auto token = client.send(MemberTestController::registerToken,
                           {{"dict", {{"uid", "10001"}, {"token", "0d3f5a7c9e1b3d5f7a9c1e3b5d7f9a1c"}}}});
  ASSERT_TRUE(client.loop.settle(*login));
  ASSERT_TRUE(client.loop.settle(*token));
  ASSERT_TRUE(login->succeeded());
  ASSERT_TRUE(token->succeeded());

  const std::string log = client.loop->log().text();
  EXPECT_NE(log.find("小青"), std::string::npos) << "the reply is logged:\n" << log;
  // The last colon is the one before the port. Keeping it in the text, as in :5000, prevents a
  // false match with the same digits elsewhere in the log.
  const std::string port = server.base().substr(server.base().rfind(':'));
  // The password, token and mobile number were sent, hx-pass-31337 came back in the reply, and the
  // rest are parts of the server's address.
  for (const std::string& secret : {std::string("pw-sign-in-4471"), std::string("hx-pass-31337"),
                                    std::string("0d3f5a7c9e1b3d5f7a9c1e3b5d7f9a1c"), std::string("13912345678"),
                                    std::string("127.0.0.1"), port, std::string("/api/rest")})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
}

TEST_F(LoopbackApiTest, TheSampleServerServesStaticFilesOfItsDataFolder) {
  // Ten bytes with line ends and two zeros among them, which would arrive changed or cut short if
  // either side handled the file as text.
  const std::string png("\x89PNG\r\n\x1a\n\0\0", 10);
  server.writeFile("images/man.png", png);
  Client client(server.base());
  // Stays empty until the transfer has ended, so it serves both as the result and as the sign to
  // stop waiting.
  std::optional<HttpResponse> got;
  HttpRequest request;
  request.url = server.base() + "/images/man.png";
  // Uses the transport directly, without message, controller or signer, so the request carries no
  // signature. The callback writes to got by reference, which is why the test must not leave
  // before it has run.
  client.loop->find<HttpTransport>()->start(request, [&](HttpResponse response) { got = std::move(response); });
  // Keeps the loop going until the callback has filled got, for ten seconds at the longest. It is
  // an ASSERT because the checks below read through got.
  ASSERT_TRUE(client.loop->loop().runUntil([&] { return got.has_value(); }, seconds(10)));
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, png);
}

}  // namespace
}  // namespace qzv::test
