/*
 * Checks CurlTransport against a real HTTP server on the loopback interface. The fixture's routes
 * echo a request, hold it, fail, redirect, or answer with a body of a chosen size. A test starts
 * transfers and then runs the client's loop, which delivers the completions, until a condition
 * holds or a limit passes. Server handlers run on other threads than the test, so the two meet in
 * Gate, whose mutex guards its counts. Held requests have to be let go before the server is
 * destroyed.
 */
#include "platform/net/CurlTransport.h"

#include "tests/support/Loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace qzv::test {
namespace {

// Requests held by the server until the test lets them go.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  int arrived = 0;
  int active = 0;
  int mostActive = 0;
  // Permits not used yet. A request takes one as it leaves, so permits given before it arrives
  // still count.
  int passes = 0;
  bool open = false;

  void pass(httplib::Response& response) {
    std::unique_lock lock(mutex);
    ++arrived;
    // Counted before the wait, so mostActive records how many requests were held at the same time,
    // not how many were answered.
    mostActive = std::max(mostActive, ++active);
    // The condition is tested under the lock before sleeping, so a permit given earlier is not
    // missed, and a wake-up without a permit goes back to waiting.
    changed.wait(lock, [&] { return open || passes > 0; });
    // Once the gate is open, requests leave without a permit; taking one regardless would drive
    // the count below zero.
    if (!open) --passes;
    --active;
    response.set_content("passed", "text/plain");
  }
  void letThrough(int count) {
    std::lock_guard lock(mutex);
    passes += count;
    // Wakes every waiter because count may be more than one; those that find no permit left wait
    // on.
    changed.notify_all();
  }
  void openForGood() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
  // Takes the lock because handlers raise the count on the server's threads while the test polls
  // it.
  int arrivedCount() {
    std::lock_guard lock(mutex);
    return arrived;
  }
};

Json echo(const httplib::Request& request) {
  Json params = Json::array();
  // Each field becomes an entry of its own rather than an object key, so a repeated key would show
  // up twice.
  for (const auto& [key, value] : request.params) params.push_back({key, value});
  Json files = Json::array();
  for (const auto& [name, part] : request.files)
    files.push_back({{"name", name}, {"filename", part.filename}, {"type", part.content_type}, {"content", part.content}});
  return {{"verb", request.method},
          {"target", request.target},
          {"contentType", request.get_header_value("Content-Type")},
          {"body", request.is_multipart_form_data() ? "" : request.body},
          {"params", params},
          {"files", files}};
}

class CurlTransportTest : public ::testing::Test {
 protected:
  CurlTransportTest()
      : server([this](httplib::Server& http) {
          auto answerEcho = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(toJsonText(echo(request)), "application/json");
          };
          http.Get("/echo", answerEcho);
          http.Post("/echo", answerEcho);
          http.Get("/gate", [this](const httplib::Request&, httplib::Response& response) { gate.pass(response); });
          http.Get("/never", [this](const httplib::Request&, httplib::Response& response) { never.pass(response); });
          http.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content(R"({"msgInfo":{"msg":"Failure"}})", "application/json");
          });
          http.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/echo");
          });
          // A body of ?bytes=N, with its length told or in chunks of 100 bytes.
          http.Get("/sized", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(std::string(std::stoul(request.get_param_value("bytes")), 'x'), "text/plain");
          });
          http.Get("/chunked", [](const httplib::Request& request, httplib::Response& response) {
            // The provider is called again and again, so what is left to send lives in a shared
            // count. For 250 bytes the calls write 100, 100 and 50, and a fourth finds nothing
            // left and ends the body.
            auto left = std::make_shared<std::size_t>(std::stoul(request.get_param_value("bytes")));
            response.set_chunked_content_provider("text/plain", [left](std::size_t, httplib::DataSink& sink) {
              std::size_t now = std::min<std::size_t>(*left, 100);
              *left -= now;
              if (now > 0) return sink.write(std::string(now, 'x').data(), now);
              sink.done();
              return true;
            });
          });
        }),
        client(server.base()),
        transport(std::make_shared<CurlTransport>(client.app())) {}

  // Runs before the members are destroyed, so handlers still held in a gate can return before the
  // server goes.
  ~CurlTransportTest() override {
    gate.openForGood();
    never.openForGood();
  }

  HttpRequest request(HttpMethod method, const std::string& path,
                      std::vector<std::pair<std::string, std::string>> fields = {}) {
    HttpRequest made;
    made.method = method;
    made.url = server.base() + path;
    made.fields = std::move(fields);
    return made;
  }

  // Makes a transfer look like a blocking call by running the client's loop until the completion
  // has stored its response. If none comes within the limit, the test is marked as failed and a
  // default response is returned, so callers need no check of their own.
  HttpResponse fetch(HttpRequest made, Duration limit = seconds(10)) {
    std::optional<HttpResponse> got;
    transport->start(std::move(made), [&](HttpResponse response) { got = std::move(response); });
    EXPECT_TRUE(client->loop().runUntil([&] { return got.has_value(); }, limit)) << "no completion";
    return got.value_or(HttpResponse{});
  }

  Json fetchEcho(HttpRequest made) {
    HttpResponse response = fetch(std::move(made));
    EXPECT_EQ(response.status, 200) << response.errorText;
    // A body that does not parse becomes a default Json, so the caller's comparisons fail instead
    // of this read.
    return parseJson(response.body).value_or(Json());
  }

  // The order matters: the routes use the gates, so these are built before the server and
  // destroyed after it. The transport comes last and is released first, ahead of the client whose
  // Application it was given.
  Gate gate, never;
  LoopbackServer server;
  LoopbackClient client;
  std::shared_ptr<CurlTransport> transport;
};

// Each value breaks under a different slip: a bare & or = would split a field, a bare + reads as a
// space in a form, a bare # would end the query, and an empty value must still keep its key.
const std::vector<std::pair<std::string, std::string>> awkwardFields = {
    {"nick", "小青 & 朋友"},
    {"expr", "a+b=c"},
    {"reserved", "!*'();:@&=+$,/?%#[]"},
    {"spaces", " lead  trail "},
    {"img", "iVBOR+/w=="},
    {"empty", ""},
};

// The same fields as they must travel, in order.
const std::string awkwardEncoded =
    "nick=%E5%B0%8F%E9%9D%92%20%26%20%E6%9C%8B%E5%8F%8B&expr=a%2Bb%3Dc"
    "&reserved=%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"
    "&spaces=%20lead%20%20trail%20&img=iVBOR%2B%2Fw%3D%3D&empty=";

// The fields as the server decodes them (it sorts them by name).
Json asEchoedParams(std::vector<std::pair<std::string, std::string>> fields) {
  // Sorts the function's own copy, so awkwardFields keeps its order: nick comes first there, but
  // empty comes first here.
  std::sort(fields.begin(), fields.end());
  Json params = Json::array();
  for (const auto& [key, value] : fields) params.push_back({key, value});
  return params;
}

TEST_F(CurlTransportTest, AGetCarriesItsFieldsInOrderInTheQueryEachEscaped) {
  Json echoed = fetchEcho(request(HttpMethod::get, "/echo", awkwardFields));
  EXPECT_EQ(echoed["verb"], "GET");
  // The target is the raw text of the request line, so this pins the escapes themselves; the
  // decoded params below show that the server reads them back to the same values.
  EXPECT_EQ(echoed["target"], "/echo?" + awkwardEncoded);
  EXPECT_EQ(echoed["params"], asEchoedParams(awkwardFields));
}

TEST_F(CurlTransportTest, AFormPostCarriesItsFieldsEscapedInTheBody) {
  Json echoed = fetchEcho(request(HttpMethod::post, "/echo", awkwardFields));
  EXPECT_EQ(echoed["verb"], "POST");
  EXPECT_EQ(echoed["contentType"], "application/x-www-form-urlencoded");
  EXPECT_EQ(echoed["params"], asEchoedParams(awkwardFields));
  EXPECT_EQ(echoed["body"], awkwardEncoded);
  // No question mark follows the path: the fields of a POST stay out of the address.
  EXPECT_EQ(echoed["target"], "/echo");
}

TEST_F(CurlTransportTest, AMultipartPostCarriesFieldsAndFileParts) {
  HttpRequest made = request(HttpMethod::post, "/echo", {{"uid", "7"}, {"nick", "小青 a+b=c"}});
  // This part names no content type, the next one does; only the type that was given is checked
  // below.
  made.files.push_back({"audio", "userAudio.mp3", std::nullopt, "ID3 voice bytes"});
  made.files.push_back({"video", "capturedvideo.mp4", "video/mp4", "movie bytes"});
  Json echoed = fetchEcho(std::move(made));
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. The boundary that follows the type is not fixed.
  EXPECT_EQ(echoed["contentType"].get<std::string>().rfind("multipart/form-data", 0), 0u);
  std::map<std::string, Json> parts;
  for (const auto& part : echoed["files"]) parts[part["name"]] = part;
  // The two plain fields travel as parts too, so 2 fields and 2 files make 4. Their contents
  // arrive unescaped, as a+b=c shows.
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts["uid"]["content"], "7");
  EXPECT_EQ(parts["nick"]["content"], "小青 a+b=c");
  EXPECT_EQ(parts["audio"]["filename"], "userAudio.mp3");
  EXPECT_EQ(parts["audio"]["content"], "ID3 voice bytes");
  EXPECT_EQ(parts["video"]["filename"], "capturedvideo.mp4");
  EXPECT_EQ(parts["video"]["type"], "video/mp4");
  EXPECT_EQ(parts["video"]["content"], "movie bytes");
}

TEST_F(CurlTransportTest, StatusAndBodyOfAFailureReplyArriveAsTheyAre) {
  HttpResponse broken = fetch(request(HttpMethod::get, "/broken"));
  // A reply with status 500 is still a finished transfer, so error stays none and isOk() has to
  // look further than that.
  EXPECT_EQ(broken.error, HttpError::none);
  EXPECT_EQ(broken.status, 500);
  EXPECT_EQ(broken.body, R"({"msgInfo":{"msg":"Failure"}})");
  EXPECT_FALSE(broken.isOk());

  HttpResponse moved = fetch(request(HttpMethod::get, "/moved"));
  EXPECT_EQ(moved.status, 302) << "redirects are not followed";
}

TEST_F(CurlTransportTest, TheTimeOutBoundsTheWholeTransfer) {
  HttpRequest made = request(HttpMethod::get, "/never");
  made.timeout = seconds(0.3);
  auto started = std::chrono::steady_clock::now();
  HttpResponse response = fetch(std::move(made));
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(response.error, HttpError::timeout);
  EXPECT_EQ(response.status, 0);
  // The lower bound sits 50 ms under the 0.3 s time-out to allow for timer slack. The upper one is
  // well below the 10 s that fetch() waits, so it is the transfer's own time-out that ended it.
  EXPECT_GE(took, std::chrono::milliseconds(250));
  EXPECT_LT(took, std::chrono::seconds(3));
}

TEST_F(CurlTransportTest, ARefusedConnectionFailsAtOnce) {
  HttpRequest made;
  // Nothing listens on this port, so the connection is refused and no time-out has to run down.
  made.url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/echo";
  auto started = std::chrono::steady_clock::now();
  HttpResponse response = fetch(std::move(made));
  EXPECT_EQ(response.error, HttpError::connection);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST_F(CurlTransportTest, NineTransfersRunEightAtATime) {
  int completed = 0;
  for (int i = 0; i < 9; ++i)
    transport->start(request(HttpMethod::get, "/gate"), [&](HttpResponse response) {
      EXPECT_EQ(response.body, "passed");
      ++completed;
    });
  auto& loop = client->loop();
  ASSERT_TRUE(loop.runUntil([&] { return gate.arrivedCount() >= 8; }, seconds(10)));
  // Running on for 0.3 s gives a ninth request the chance to show up while the eight are still
  // held.
  EXPECT_FALSE(loop.runUntil([&] { return gate.arrivedCount() > 8; }, seconds(0.3))) << "a ninth ran at once";
  // One reply frees one slot, and the waiting ninth request takes it.
  gate.letThrough(1);
  ASSERT_TRUE(loop.runUntil([&] { return gate.arrivedCount() == 9; }, seconds(10)));
  // Of the nine requests one has left, so eight permits empty the gate.
  gate.letThrough(8);
  ASSERT_TRUE(loop.runUntil([&] { return completed == 9; }, seconds(10)));
  std::lock_guard lock(gate.mutex);
  // Nine requests arrived in all, but the first to leave took active from 8 to 7 before the ninth
  // raised it to 8 again.
  EXPECT_EQ(gate.mostActive, 8);
}

TEST_F(CurlTransportTest, ACancelledTransferNeverCompletes) {
  bool cancelledRan = false;
  TransferId id = transport->start(request(HttpMethod::get, "/never"), [&](HttpResponse) { cancelledRan = true; });
  // Waits until the request is at the server, so the cancel meets a transfer in flight and not one
  // still to be sent.
  ASSERT_TRUE(client->loop().runUntil([&] { return never.arrivedCount() == 1; }, seconds(10)));
  transport->cancel(id);
  // From here the server does answer, so only the cancellation can keep the completion from
  // running.
  never.openForGood();
  // A later transfer completes; the cancelled one stays silent.
  EXPECT_EQ(fetch(request(HttpMethod::get, "/echo")).status, 200);
  client->loop().runUntilIdle();
  EXPECT_FALSE(cancelledRan);
}

TEST_F(CurlTransportTest, TransfersInFlightEndSilentlyWithTheTransport) {
  bool ran = false;
  for (int i = 0; i < 2; ++i)
    transport->start(request(HttpMethod::get, "/never"), [&](HttpResponse) { ran = true; });
  ASSERT_TRUE(client->loop().runUntil([&] { return never.arrivedCount() == 2; }, seconds(10)));
  // Drops the transport while both requests are held; the replies are released only afterwards,
  // when nobody should be told of them.
  transport.reset();
  never.openForGood();
  client->loop().runUntilIdle();
  EXPECT_FALSE(ran);
}

TEST_F(CurlTransportTest, TwoTransportsOnOneLoopEachStopOnlyTheirOwnTransfers) {
  auto other = std::make_shared<CurlTransport>(client.app());
  bool otherRan = false, ownRan = false;
  other->start(request(HttpMethod::get, "/never"), [&](HttpResponse) { otherRan = true; });
  TransferId own = transport->start(request(HttpMethod::get, "/never"), [&](HttpResponse) { ownRan = true; });
  ASSERT_TRUE(client->loop().runUntil([&] { return never.arrivedCount() == 2; }, seconds(10)));
  other->cancel(own);  // not the other's to stop
  // Both ways of stopping, a cancel with a foreign id and the end of the other transport, have now
  // been tried; the fixture's own transfer must still complete.
  other.reset();
  never.openForGood();
  EXPECT_TRUE(client->loop().runUntil([&] { return ownRan; }, seconds(10)));
  client->loop().runUntilIdle();
  EXPECT_FALSE(otherRan);
}

TEST_F(CurlTransportTest, ACompletionMayStartTheNextTransfer) {
  std::vector<std::string> bodies;
  // A lambda cannot name itself, so it is handed itself as self. Starting from 3, each completion
  // asks for one byte less, which gives xxx, xx and x. The captured references stay valid because
  // the test waits for the third body.
  auto next = [&](int left, auto& self) -> void {
    transport->start(request(HttpMethod::get, "/sized", {{"bytes", std::to_string(left)}}),
                     [&, left](HttpResponse response) {
                       bodies.push_back(response.body);
                       if (left > 1) self(left - 1, self);
                     });
  };
  next(3, next);
  ASSERT_TRUE(client->loop().runUntil([&] { return bodies.size() == 3; }, seconds(10)));
  EXPECT_EQ(bodies, (std::vector<std::string>{"xxx", "xx", "x"}));
}

TEST_F(CurlTransportTest, ACompletionThatThrowsLeavesTheOthersToRun) {
  int completed = 0;
  for (int i = 0; i < 2; ++i)
    transport->start(request(HttpMethod::get, "/gate"), [&](HttpResponse) {
      ++completed;
      throw std::runtime_error("the handler failed");
    });
  auto& loop = client->loop();
  ASSERT_TRUE(loop.runUntil([&] { return gate.arrivedCount() == 2; }, seconds(10)));
  gate.letThrough(2);
  int thrown = 0;
  // An exception from a completion leaves runUntil(), so the loop has to be entered again for the
  // other transfer. completed is raised before the throw, so two throws are enough to end this and
  // the third turn is spare.
  for (int turn = 0; turn < 3 && completed < 2; ++turn) {
    try {
      loop.runUntil([&] { return completed == 2; }, seconds(10));
    } catch (const std::runtime_error&) {
      ++thrown;
    }
  }
  EXPECT_EQ(completed, 2);
  // Each exception reached the caller by itself: neither was swallowed, and the first did not take
  // the second completion with it.
  EXPECT_EQ(thrown, 2);
}

TEST_F(CurlTransportTest, ABodyPastTheReplyLimitStopsTheTransferAsTooLarge) {
  // This client has its own Application and loop, so the waits below must run that loop and not
  // the fixture's.
  LoopbackClient limited(server.base(), {{"max_reply_bytes", 1000}});
  auto small = std::make_shared<CurlTransport>(limited.app());
  struct Case {
    const char* path;
    int bytes;
    HttpError error;
  };
  // A body of exactly 1000 bytes is allowed and 1001 is the first size refused. /sized tells its
  // length up front while /chunked does not, so there the limit can only be noticed as the data
  // comes in.
  for (const Case& c : {Case{"/sized", 1000, HttpError::none}, Case{"/sized", 1001, HttpError::tooLarge},
                        Case{"/sized", 5'000'000, HttpError::tooLarge}, Case{"/chunked", 1000, HttpError::none},
                        Case{"/chunked", 1001, HttpError::tooLarge}, Case{"/chunked", 5'000'000, HttpError::tooLarge}}) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.bytes));
    std::optional<HttpResponse> got;
    small->start(request(HttpMethod::get, c.path, {{"bytes", std::to_string(c.bytes)}}),
                 [&](HttpResponse response) { got = std::move(response); });
    ASSERT_TRUE(limited->loop().runUntil([&] { return got.has_value(); }, seconds(20)));
    EXPECT_EQ(got->error, c.error) << got->errorText;
    // Holds for refused replies too: what is handed over never exceeds the limit, even out of
    // 5,000,000 bytes.
    EXPECT_LE(got->body.size(), 1000u);
    if (c.error == HttpError::none) {
      EXPECT_EQ(got->body.size(), 1000u);
    }
  }
}

}  // namespace
}  // namespace qzv::test
