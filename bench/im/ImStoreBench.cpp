// Opening a conversation of 100,000 messages: the store's load of the latest
// 20 messages (query, bodies and message objects) beside the bare SQLite
// query of the same rows on the same file, in the same run; and that query
// made to scan without the conversation index.
#include "bench/support/BenchFolder.h"
#include "bench/support/SideBySide.h"
#include "platform/im/ImBodyColumns.h"
#include "platform/im/ImStore.h"
#include "platform/im/ImStoreSchema.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <limits>
#include <memory>
#include <string>
#include <string_view>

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
      message.setExt(Json{{"userData", Json::array({Json{{"user_hxid", "alice"}, {"user_nick", "爱丽丝"}},
                                                   Json{{"user_hxid", "bob"}, {"user_nick", "鲍勃"}}})}});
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

// Every column the store reads of a message.
constexpr int messageColumnCount = imschema::firstBodyColumn + imbody::columnCount;

std::string latestTwentySql(std::string_view hint) {
  return "SELECT " + imschema::messageColumns() + " FROM messages " + std::string(hint) +
         " WHERE partner = ?1 AND is_group = ?2 AND timestamp < ?3 ORDER BY timestamp DESC, seq DESC LIMIT 20";
}

// The bare SQLite query of the same rows on the same file, each column read in
// the type it holds.
class BareQuery {
 public:
  explicit BareQuery(const std::string& sql) {
    sqlite3_open_v2((filled().folder.path() / ImStore::databaseName).c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement_, nullptr);
  }
  ~BareQuery() {
    sqlite3_finalize(statement_);
    sqlite3_close(db_);
  }
  BareQuery(const BareQuery&) = delete;
  BareQuery& operator=(const BareQuery&) = delete;

  bool ready() const { return statement_ != nullptr; }
  const char* error() const { return sqlite3_errmsg(db_); }
  // The number of rows read.
  int run() {
    sqlite3_reset(statement_);
    sqlite3_bind_text(statement_, 1, "bob", -1, SQLITE_STATIC);
    sqlite3_bind_int64(statement_, 2, 0);
    sqlite3_bind_int64(statement_, 3, now);
    int rows = 0;
    while (sqlite3_step(statement_) == SQLITE_ROW) {
      for (int column = 0; column < messageColumnCount; ++column) readColumn(column);
      ++rows;
    }
    return rows;
  }

 private:
  void readColumn(int column) {
    switch (sqlite3_column_type(statement_, column)) {
      case SQLITE_INTEGER:
        benchmark::DoNotOptimize(sqlite3_column_int64(statement_, column));
        break;
      case SQLITE_FLOAT:
        benchmark::DoNotOptimize(sqlite3_column_double(statement_, column));
        break;
      default:
        benchmark::DoNotOptimize(sqlite3_column_text(statement_, column));
    }
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

void BM_LatestTwentyBesideBareQuery(benchmark::State& state) {
  ImStore& store = *filled().store;
  BareQuery bare(latestTwentySql(""));
  if (!bare.ready()) state.SkipWithError(bare.error());
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] {
      auto messages = store.messagesBefore(withBob, 20, now);
      benchmark::DoNotOptimize(messages);
      if (messages.size() != 20) state.SkipWithError("expected 20 messages");
    });
    sides.baseline([&] {
      if (bare.run() != 20) state.SkipWithError("expected 20 rows");
    });
  }
  sides.report();
}
BENCHMARK(BM_LatestTwentyBesideBareQuery);

// The same query made to scan without the conversation index: what the index saves.
void BM_BareSqliteLatestTwentyWithoutIndex(benchmark::State& state) {
  BareQuery bare(latestTwentySql("NOT INDEXED"));
  if (!bare.ready()) state.SkipWithError(bare.error());
  for (auto _ : state)
    if (bare.run() != 20) state.SkipWithError("expected 20 rows");
}
BENCHMARK(BM_BareSqliteLatestTwentyWithoutIndex);

void BM_StoreConversationRow(benchmark::State& state) {
  ImStore& store = *filled().store;
  for (auto _ : state) benchmark::DoNotOptimize(store.conversation(withBob));
}
BENCHMARK(BM_StoreConversationRow);

}  // namespace
}  // namespace qzv
