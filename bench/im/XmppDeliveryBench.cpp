// Sending 10,000 text messages from one client to another through a Prosody
// server on loopback: each is stored by the sender, kept in its outbox until
// the server confirms it, carried over two XMPP connections and stored by the
// receiver. Beside the in-process delivery of ImDeliveryBench, in one run.
#include "bench/im/BenchImClient.h"
#include "bench/support/BenchFolder.h"
#include "platform/im/xmpp/XmppTransport.h"
#include "tools/im-server/ProsodyServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace qzv {
namespace {

constexpr int messageCount = 10'000;

void BM_SendTenThousandMessagesThroughProsody(benchmark::State& state) {
  bench::BenchFolder folder;
  ProsodyServer server(folder.path() / "server", "bench.test");
  if (!server.addAccount("alice", "alice-pw") || !server.addAccount("bob", "bob-pw") || !server.start()) {
    state.SkipWithError("prosody did not start");
    return;
  }
  bench::BenchImClient alice(folder.path() / "alice",
                            std::make_shared<XmppTransport>(server.settings(), folder.path() / "alice-xmpp"), "alice");
  bench::BenchImClient bob(folder.path() / "bob",
                          std::make_shared<XmppTransport>(server.settings(), folder.path() / "bob-xmpp"), "bob");
  const auto toBob = ImConversationId::withUser(ImUserName("bob"));
  const Json ext{{"userData", Json::array({Json{{"user_hxid", "alice"}}, Json{{"user_hxid", "bob"}}})}};
  for (auto _ : state) {
    int target = bob.counter.received + messageCount;
    for (int i = 0; i < messageCount; ++i)
      alice.im->sendMessage(toBob, ImMessageBody::makeText("消息 " + std::to_string(i)), ext);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (bob.counter.received < target) {
      if (std::chrono::steady_clock::now() > deadline) {
        state.SkipWithError(("messages were lost: " + std::to_string(target - bob.counter.received)).c_str());
        break;
      }
      alice.app->loop().runUntilIdle();
      bob.app->loop().runUntil([&] { return bob.counter.received >= target; }, std::chrono::milliseconds(5));
    }
  }
  state.SetItemsProcessed(state.iterations() * messageCount);
}
BENCHMARK(BM_SendTenThousandMessagesThroughProsody)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace qzv
