// Opening a conversation of 100,000 messages: the store's load of the latest
// 20 messages (query, JSON bodies and message objects) beside the bare SQLite
// query of the same rows on the same file, and beside that query made to
// scan without the conversation index.
#include "bench/support/BenchFolder.h"
#include "platform/im/ImStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <limits>
#include <memory>

namespace qzv {
namespace {

constexpr int conversationSize = 100'000;
const ImConversationId withBob = ImConversationId::withUser(ImUserName("bob"));
constexpr std::int64_t now = std::numeric_limits<std::int64_t>::max();

// One store with a conversation of 100,000 messages and 20,000 messages of
// other conversations, built once for the program.
struct FilledStore {
  FilledStore() : store(std::make_unique<ImStore>(folder.path())) {
    for (int i = 0; i < conversationSize + 20'000; ++i) {
      bool ours = i % 6 != 5;
      ImMessage message;
      message.id = ImMessageId("m" + std::to_string(i));
      message.conversation = ours ? withBob : ImConversationId::withUser(ImUserName("u" + std::to_string(i % 50)));
      message.from = ImUserName(i % 2 ? "alice" : message.conversation.partner());
      message.timestamp = 1'700'000'000'000 + i * 1000LL;
      message.isRead = true;
      message.deliveryState = ImDeliveryState::delivered;
      message.ext = Json{{"userData", Json::array({Json{{"user_hxid", "alice"}, {"user_nick", "爱丽丝"}},
                                                   Json{{"user_hxid", "bob"}, {"user_nick", "鲍勃"}}})}};
      message.bodies.push_back(ImMessageBody::makeText("第 " + std::to_string(i) + " 条消息 [:D]"));
      store->addMessage(message);
    }
  }
  bench::BenchFolder folder;
  std::unique_ptr<ImStore> store;
};

FilledStore& filled() {
  static FilledStore instance;
  return instance;
}

void BM_StoreLoadsLatestTwenty(benchmark::State& state) {
  ImStore& store = *filled().store;
  for (auto _ : state) {
    auto messages = store.messagesBefore(withBob, 20, now);
    benchmark::DoNotOptimize(messages);
    if (messages.size() != 20) state.SkipWithError("expected 20 messages");
  }
}
BENCHMARK(BM_StoreLoadsLatestTwenty);

void bareQuery(benchmark::State& state, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((filled().folder.path() / ImStore::databaseName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
  for (auto _ : state) {
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, "bob", -1, SQLITE_STATIC);
    sqlite3_bind_int64(statement, 2, 0);
    sqlite3_bind_int64(statement, 3, now);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int column = 0; column < 10; ++column) benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
      ++rows;
    }
    if (rows != 20) state.SkipWithError("expected 20 rows");
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

void BM_BareSqliteLatestTwenty(benchmark::State& state) {
  bareQuery(state,
            "SELECT id, partner, is_group, sender, timestamp, is_read, is_read_acked, delivery, body, ext FROM messages "
            "WHERE partner = ?1 AND is_group = ?2 AND timestamp < ?3 ORDER BY timestamp DESC, seq DESC LIMIT 20");
}
BENCHMARK(BM_BareSqliteLatestTwenty);

void BM_BareSqliteLatestTwentyWithoutIndex(benchmark::State& state) {
  bareQuery(state,
            "SELECT id, partner, is_group, sender, timestamp, is_read, is_read_acked, delivery, body, ext FROM messages "
            "NOT INDEXED WHERE partner = ?1 AND is_group = ?2 AND timestamp < ?3 "
            "ORDER BY timestamp DESC, seq DESC LIMIT 20");
}
BENCHMARK(BM_BareSqliteLatestTwentyWithoutIndex);

void BM_StoreConversationRow(benchmark::State& state) {
  ImStore& store = *filled().store;
  for (auto _ : state) benchmark::DoNotOptimize(store.conversation(withBob));
}
BENCHMARK(BM_StoreConversationRow);

}  // namespace
}  // namespace qzv
