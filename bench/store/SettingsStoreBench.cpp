// A settings write (a committed, synced transaction) and a settings read, each
// beside the same statement on a bare SQLite file with the same journal
// settings: the store's own cost is key mangling and JSON text.
#include "bench/support/BenchFolder.h"
#include "platform/store/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace qzv {
namespace {

using bench::BenchFolder;

const Json userRecord = *parseJson(
    R"({"user_id":"100234","user_nick":"小明","user_sign":"今天也要开心","user_hxid":"a3f9e1c2",)"
    R"("user_imgs":[{"img_id":"1","img_url":"/upload/a.jpg"},{"img_id":"2","img_url":"/upload/b.jpg"}]})");

std::unique_ptr<Application> makeApp(const BenchFolder& folder) {
  ApplicationOptions options;
  options.dataDir = folder.path();
  options.settings = BuildSettings(Json::object());
  options.manualClock = true;
  return std::make_unique<Application>(std::move(options));
}

void settingsWrite(benchmark::State& state) {
  BenchFolder folder;
  auto app = makeApp(folder);
  auto& settings = app->shared<SettingsStore>();
  long long round = 0;
  for (auto _ : state) {
    if (!settings.set("marketTitlePcid", ++round)) state.SkipWithError("write failed");
  }
}
BENCHMARK(settingsWrite);

void settingsRead(benchmark::State& state) {
  BenchFolder folder;
  auto app = makeApp(folder);
  auto& settings = app->shared<SettingsStore>();
  for (int i = 0; i < 100; ++i) settings.set("filler" + std::to_string(i), i);
  settings.setArchive("userModel", userRecord);
  for (auto _ : state) benchmark::DoNotOptimize(settings.archive("userModel"));
}
BENCHMARK(settingsRead);

// The same statements on a bare SQLite file, for comparison.
class BareDatabase {
 public:
  explicit BareDatabase(const BenchFolder& folder) {
    sqlite3_open((folder.path() / "bare.sqlite").c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                      "CREATE TABLE settings(scope INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
                      " PRIMARY KEY(scope, key)) WITHOUT ROWID", nullptr, nullptr, nullptr);
  }
  ~BareDatabase() { sqlite3_close(db_); }
  BareDatabase(const BareDatabase&) = delete;
  BareDatabase& operator=(const BareDatabase&) = delete;
  sqlite3* handle() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

void bareSqliteWrite(benchmark::State& state) {
  BenchFolder folder;
  BareDatabase db(folder);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db.handle(), "INSERT OR REPLACE INTO settings VALUES(0, 'QZV_MARKETTITLEPCID', ?1)", -1,
                     &upsert, nullptr);
  long long round = 0;
  for (auto _ : state) {
    std::string text = std::to_string(++round);
    sqlite3_bind_text(upsert, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("write failed");
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
}
BENCHMARK(bareSqliteWrite);

void bareSqliteRead(benchmark::State& state) {
  BenchFolder folder;
  BareDatabase db(folder);
  std::string archived = toJsonText({{"archive", "keyed"}, {"version", 1}, {"root", "userModel"}, {"value", userRecord}});
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db.handle(), "INSERT INTO settings VALUES(0, 'QZV_USERMODEL', ?1)", -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, archived.data(), static_cast<int>(archived.size()), SQLITE_STATIC);
  sqlite3_step(statement);
  sqlite3_finalize(statement);
  sqlite3_prepare_v2(db.handle(), "SELECT value FROM settings WHERE scope = 0 AND key = 'QZV_USERMODEL'", -1,
                     &statement, nullptr);
  for (auto _ : state) {
    sqlite3_step(statement);
    benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
}
BENCHMARK(bareSqliteRead);

}  // namespace
}  // namespace qzv
