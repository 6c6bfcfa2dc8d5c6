// Sending 10,000 text messages from one in-process client to another: each
// is stored by the sender, passed through the service and stored by the
// receiver, whose loop runs until the last one has arrived.
#include "bench/im/BenchImClient.h"
#include "bench/support/BenchFolder.h"
#include "platform/im/ImService.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace qzv {
namespace {

constexpr int messageCount = 10'000;

void BM_SendTenThousandMessages(benchmark::State& state) {
  bench::BenchFolder folder;
  ImServiceOptions options;
  options.appKey = "bench#im";
  options.passwordIterations = 1000;
  auto service = std::make_shared<ImService>(options);
  service->createAccount(ImUserName("alice"), "alice-pw");
  service->createAccount(ImUserName("bob"), "bob-pw");
  bench::BenchImClient alice(folder.path() / "alice", service, "alice");
  bench::BenchImClient bob(folder.path() / "bob", service, "bob");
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
