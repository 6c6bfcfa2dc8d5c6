// Opening a conversation of 1,000 stored messages: the work of turning the
// loaded messages into rows (models, sender resolution, time texts, row
// heights with the real text measurement), beside reading the same 1,000
// messages from the instant-messaging store.
#include "bench/support/BenchFolder.h"
#include "chat/ChatExtension.h"
#include "chat/ChatSenderResolver.h"
#include "chat/EMChatViewCell.h"
#include "chat/MessageModelManager.h"
#include "chat/NSDateCategory.h"
#include "platform/im/ImStore.h"
#include "platform/ui/strings/LocalizedStrings.h"
#include "platform/ui/text/PangoTextMetrics.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

namespace qzv {
namespace {

// The four benchmarks share one stored group conversation, built on first use and read back into
// loaded. One times the store query for all of it. The rows benchmark turns the messages loaded
// beforehand into resolved models, time texts and heights, so the query is not part of its figure.
// The last two time the time texts and the heights alone, which shows their shares of the rows'
// cost. Each pass covers the whole conversation, so the figures compare directly.
constexpr int kMessages = 1'000;
// The messages are stored and queried under this id, and the group's Json below carries the same
// g1.
const ImConversationId kGroup = ImConversationId::withGroup(ImGroupId("g1"));
// The upper time bound for a query: no stored timestamp reaches it, so the message count alone
// limits the result.
constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();

// The hxid tells the members apart and names the picture; user_id is 1 for everyone.
Json member(const std::string& hxid, const std::string& nick) {
  return {{"user_hxid", hxid}, {"user_nick", nick}, {"user_id", 1},
          {"user_imgs", Json::array({{{"img_url", "http://qzv.example/" + hxid + ".png"}}})}};
}

// Of every ten messages eight are texts, one a location and one a voice. Texts with i divisible by
// 3 are short: 12 gives the short one, 13 the long one ending in /run/13. Voices fall on i = 8,
// 18, 28 and so on, so their last value cycles through 9, 19 and 29.
ImMessageBody bodyOf(int i) {
  switch (i % 10) {
    case 7: return ImMessageBody::makeLocation(30.66, 104.07, "成都市青羊区天府广场");
    case 8: return ImMessageBody::makeVoice(ImVoice{"clip.wav", "clip", 1 + i % 30});
    default:
      // The number makes each long text different from the others, so within a pass a measured
      // long text never repeats.
      return ImMessageBody::makeText(i % 3 ? "周末一起去跑步吗？[:D] 路线 http://qzv.example/run/" + std::to_string(i)
                                           : "好的👍");
  }
}

// A group conversation of 1,000 messages of five members, stored once.
struct Conversation {
  Conversation() : store(std::make_unique<ImStore>(folder.path())) {
    auto client = std::make_shared<test::ScriptedImClient>(app.app());
    im = client.get();
    app->install<ImClient>(client);
    app->install<TextMetrics>(std::make_shared<PangoTextMetrics>(app.app()));
    // The same name as senders[0], so the messages with i = 0, 5, 10 and so on, 200 in all, are
    // the signed-in user's own.
    im->setSignedIn(ImUserName("me"));
    Json members = Json::array();
    // The signed-in user is not among these members; the rows benchmark passes that record
    // separately, as own.
    for (const char* name : {"alice", "bob", "carol", "dave"}) members.push_back({{"user", member(name, name)}});
    group = {{"hx_group_id", "g1"}, {"group_name", "跑步"}, {"group_members", members}};
    const char* senders[] = {"me", "alice", "bob", "carol", "dave"};
    for (int i = 0; i < kMessages; ++i) {
      ImMessage message;
      message.id = ImMessageId("m" + std::to_string(i));
      message.conversation = kGroup;
      message.from = ImUserName(senders[i % 5]);
      // Time order is the order of i: message 999 lies 60,939,000 after message 0.
      message.timestamp = 1'700'000'000'000 + i * 61'000LL;
      message.isRead = true;
      message.deliveryState = ImDeliveryState::delivered;
      message.setExt(ChatExtension::group(group, member(senders[i % 5], senders[i % 5])));
      message.bodies.push_back(bodyOf(i));
      store->addMessage(message);
    }
    loaded = store->messagesBefore(kGroup, kMessages, kLatest);
  }
  // Declared before store because members are initialised in this order and the store takes its
  // path from here. On destruction the store goes first.
  bench::BenchFolder folder;
  test::TestApp app;
  test::ScriptedImClient* im = nullptr;
  std::unique_ptr<ImStore> store;
  Json group;
  std::vector<ImMessagePtr> loaded;
};

// Built at the first call, which each benchmark makes before its timed loop, so filling the store
// is not measured. Repeated runs get the same instance.
Conversation& conversation() {
  static Conversation instance;
  return instance;
}

void BM_StoreReadsThousandMessages(benchmark::State& state) {
  ImStore& store = *conversation().store;
  for (auto _ : state) {
    auto messages = store.messagesBefore(kGroup, kMessages, kLatest);
    benchmark::DoNotOptimize(messages);
    if (messages.size() != kMessages) state.SkipWithError("expected 1,000 messages");
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_StoreReadsThousandMessages)->Unit(benchmark::kMillisecond);

void BM_RowsOfThousandMessages(benchmark::State& state) {
  Conversation& c = conversation();
  Application& app = c.app.app();
  const Json own = member("me", "我");
  // Taken once, so all the time texts are worked out against the same present.
  DateContext now = DateContext::of(app);
  for (auto _ : state) {
    Points total = 0;
    for (const ImMessagePtr& message : c.loaded) {
      // A new model in each pass, so making it and resolving its sender are paid for every time.
      MessageModelPtr model = MessageModelManager::modelWithMessage(*c.im, message);
      ChatSenderResolver::resolveLoaded(*model, own, c.group);
      std::string time = NSDateCategory::formattedTimeFromTimeInterval(message->timestamp, now);
      benchmark::DoNotOptimize(time);
      total += EMChatViewCell::heightForMessageModel(app, *model);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_RowsOfThousandMessages)->Unit(benchmark::kMillisecond);

// The time texts alone: a new formatter and calendar for each message.
void BM_TimeTextsOfThousandMessages(benchmark::State& state) {
  Conversation& c = conversation();
  DateContext now = DateContext::of(c.app.app());
  for (auto _ : state)
    for (const ImMessagePtr& message : c.loaded)
      benchmark::DoNotOptimize(NSDateCategory::formattedTimeFromTimeInterval(message->timestamp, now));
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_TimeTextsOfThousandMessages)->Unit(benchmark::kMillisecond);

// The row heights alone, measuring each text.
void BM_HeightsOfThousandMessages(benchmark::State& state) {
  // The models are made before the loop and reused, and their senders stay unresolved: only the
  // height calls are timed.
  Conversation& c = conversation();
  std::vector<MessageModelPtr> models;
  for (const ImMessagePtr& message : c.loaded) models.push_back(MessageModelManager::modelWithMessage(*c.im, message));
  for (auto _ : state) {
    Points total = 0;
    for (const MessageModelPtr& model : models) total += EMChatViewCell::heightForMessageModel(c.app.app(), *model);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_HeightsOfThousandMessages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
