// A sign-in request round trip against the loopback sample server, through
// the whole stack (message, controller, signing, encoding, libcurl, JSON
// parsing, forwarding to the sender) beside a bare libcurl round trip of the
// same request bytes on the same server, in the same run. A second figure
// measures the stack's own work with an in-process transport and a manual
// clock, free of the transfer.
#include "bench/support/BenchFolder.h"
#include "bench/support/SideBySide.h"
#include "common/UrlAndParam.h"
#include "platform/api/ApiController.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/ApiResponder.h"
#include "platform/api/RequestSigner.h"
#include "platform/core/Application.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/UrlEncoding.h"
#include "tools/sample-server/SampleServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <fstream>

namespace qzv {
namespace {

constexpr std::string_view controllerName = "BenchController";
const char* reply =
    R"({"msgInfo":{"msg":"Success","msgdetail":""},"user":{"user_id":"10001","user_nick":"小青",)"
    R"("user_imgs":[{"img_id":"1","img_url":"/images/woman.png"}],"user_hxid":"qzv10001","user_psw":"x"}})";

class BenchController : public ApiController {
 public:
  static constexpr ServerOperation getLogin{controllerName, "getLogin", ApiVerb::get, "qzv.user.login.get"};
  explicit BenchController(Application& app)
      : ApiController(app, controllerName,
                      {ApiOperation::of(getLogin, {fromInput("mobile", "mobile"), fromInput("pid", "pid"), fromInput("psw", "psw")})}) {}
};

// Answers every request at once with the sign-in reply, on the loop.
class InstantTransport : public HttpTransport {
 public:
  explicit InstantTransport(MainLoop& loop) : loop_(loop) {}
  TransferId start(HttpRequest, Completion completion) override {
    loop_.post([completion = std::move(completion)] { completion(HttpResponse{200, reply, HttpError::none, {}}); });
    return ++next_;
  }
  void cancel(TransferId) override {}

 private:
  MainLoop& loop_;
  TransferId next_ = 0;
};

// The loopback server with the sign-in reply, and a client of it.
struct Setup {
  explicit Setup(bool manual) {
    std::ofstream(data.path() / "qzv.user.login.get.json") << reply;
    BuildSettings settings;
    server = std::make_unique<SampleServer>(
        SampleServerOptions{data.path(), settings.text("app_key"), settings.text("app_secret"), settings.text("api_path")});
    int port = server->start(0);
    settings.overlay({{"server", "http://127.0.0.1:" + std::to_string(port)}});
    ApplicationOptions options{client.path() / "app", std::nullopt, settings, manual};
    app = std::make_unique<Application>(std::move(options));
    app->install<RequestSigner>(std::make_shared<UrlAndParam>(*app));
    app->shared<BenchController>();
    sender = std::make_unique<ApiResponder>(*app);
  }
  ApiMessagePtr signIn() {
    auto message = sender->sendMessage(BenchController::getLogin);
    message->input("mobile", "13800000000").input("pid", 1).input("psw", "p&ss w+rd");
    return message;
  }

  bench::BenchFolder data, client;
  std::unique_ptr<SampleServer> server;
  std::unique_ptr<Application> app;
  std::unique_ptr<ApiResponder> sender;
};

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// The very request the stack sends (system values and business values,
// signed) on one reused easy handle.
class BareCurl {
 public:
  explicit BareCurl(Setup& setup) : easy_(curl_easy_init()) {
    Json signing = {{"method", "qzv.user.login.get"}, {"mobile", "13800000000"}, {"pid", "1"}, {"psw", "p&ss w+rd"}};
    Json system = UrlAndParam(*setup.app).getUrlAndParams(signing);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const char* key : {"sign", "method", "format", "app_key", "v", "sign_method", "timestamp"})
      fields.emplace_back(key, textAt(system, key));
    for (const char* key : {"mobile", "pid", "psw"}) fields.emplace_back(key, textAt(signing, key));
    url_ = setup.app->settings().serverBase() + "/api/rest?" + encodeFields(fields);
    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &discard);
  }
  ~BareCurl() { curl_easy_cleanup(easy_); }
  BareCurl(const BareCurl&) = delete;
  BareCurl& operator=(const BareCurl&) = delete;

  // True when the server answered 200.
  bool roundTrip() {
    long status = 0;
    if (curl_easy_perform(easy_) != CURLE_OK) return false;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    return status == 200;
  }

 private:
  CURL* easy_;
  std::string url_;
};

void BM_RoundTripBesideBareCurl(benchmark::State& state) {
  Setup setup(false);
  setup.app->install<HttpTransport>(std::make_shared<CurlTransport>(*setup.app));
  BareCurl bare(setup);
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] {
      auto message = setup.signIn();
      setup.app->loop().runUntil([&] { return message->settled(); }, seconds(10));
      if (!message->succeeded()) state.SkipWithError("the round trip failed");
    });
    sides.baseline([&] {
      if (!bare.roundTrip()) state.SkipWithError("the bare round trip failed");
    });
  }
  sides.report();
}
BENCHMARK(BM_RoundTripBesideBareCurl)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StackWorkWithoutTransfer(benchmark::State& state) {
  Setup setup(true);
  setup.app->install<HttpTransport>(std::make_shared<InstantTransport>(setup.app->loop()));
  for (auto _ : state) {
    auto message = setup.signIn();
    setup.app->loop().runUntilIdle();
    if (!message->settled()) state.SkipWithError("the message did not settle");
  }
}
BENCHMARK(BM_StackWorkWithoutTransfer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qzv
