// Sending 10,000 text messages from one in-process client to another: each
// is stored by the sender, passed through the service and stored by the
// receiver, whose loop runs until the last one has arrived.
#include "bench/support/BenchFolder.h"
#include "platform/im/ImService.h"
#include "platform/im/LocalImClient.h"
#include "platform/im/WavImAudioDevice.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace qzv {
namespace {

constexpr int messageCount = 10'000;

class Counter : public ImClientDelegate {
 public:
  void didReceiveMessage(const ImMessagePtr&) override { ++received; }
  int received = 0;
};

struct Client {
  Client(const std::filesystem::path& folder, const std::shared_ptr<ImService>& service, const std::string& name) {
    ApplicationOptions options;
    options.dataDir = folder;
    options.settings = BuildSettings(Json{{"im_app_key", "bench#im"}});
    options.manualClock = true;
    app = std::make_unique<Application>(std::move(options));
    auto client = std::make_shared<LocalImClient>(*app, service, std::make_unique<WavImAudioDevice>(*app));
    app->install<ImClient>(client);
    im = client.get();
    im->registerApp(ImAppRegistration{"bench#im", "bench", false});
    im->addDelegate(counter);
    if (!im->login(ImUserName(name), name + "-pw")) throw std::runtime_error("sign-in failed");
  }
  ~Client() { im->removeDelegate(counter); }
  std::unique_ptr<Application> app;
  LocalImClient* im = nullptr;
  Counter counter;
};

void BM_SendTenThousandMessages(benchmark::State& state) {
  bench::BenchFolder folder;
  ImServiceOptions options;
  options.appKey = "bench#im";
  options.passwordIterations = 1000;
  auto service = std::make_shared<ImService>(options);
  service->createAccount(ImUserName("alice"), "alice-pw");
  service->createAccount(ImUserName("bob"), "bob-pw");
  Client alice(folder.path() / "alice", service, "alice");
  Client bob(folder.path() / "bob", service, "bob");
  const auto toBob = ImConversationId::withUser(ImUserName("bob"));
  const Json ext{{"userData", Json::array({Json{{"user_hxid", "alice"}}, Json{{"user_hxid", "bob"}}})}};
  for (auto _ : state) {
    int target = bob.counter.received + messageCount;
    for (int i = 0; i < messageCount; ++i)
      alice.im->sendMessage(toBob, ImMessageBody::makeText("消息 " + std::to_string(i)), ext);
    while (bob.counter.received < target)
      if (alice.app->loop().runUntilIdle() + bob.app->loop().runUntilIdle() == 0) {
        state.SkipWithError("messages were lost");
        break;
      }
  }
  state.SetItemsProcessed(state.iterations() * messageCount);
}
BENCHMARK(BM_SendTenThousandMessages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qzv
