// A settings read and a settings write (a committed transaction), each beside
// the same statement on a bare SQLite file with the same journal settings, in
// the same run: the store's own cost is key mangling and JSON text.
#include "bench/support/BenchFolder.h"
#include "bench/support/SideBySide.h"
#include "platform/store/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace qzv {
namespace {

using bench::BenchFolder;

// Puts the same record or number through an application's SettingsStore and through statements on
// a raw SQLite connection, with SideBySide timing one call of each per iteration. Each benchmark
// prepares its bare statement before the loop and finalizes it afterwards, so the baseline pays
// only for running it. The folder is declared first and therefore destroyed last, after the
// connection and the application that use it.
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

// A bare SQLite file with the store's table and journal settings.
class BareDatabase {
 public:
  explicit BareDatabase(const BenchFolder& folder) {
    sqlite3_open((folder.path() / "bare.sqlite").c_str(), &db_);
    // In WAL mode, NORMAL leaves out the sync on each commit and syncs at checkpoints. WITHOUT
    // ROWID keeps the value in the primary key's own tree, so a look-up by scope and key takes one
    // search.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                      "CREATE TABLE settings(scope INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
                      " PRIMARY KEY(scope, key)) WITHOUT ROWID", nullptr, nullptr, nullptr);
  }
  // sqlite3_close refuses while statements are still open, so callers finalize theirs first.
  ~BareDatabase() { sqlite3_close(db_); }
  BareDatabase(const BareDatabase&) = delete;
  BareDatabase& operator=(const BareDatabase&) = delete;

  // The caller owns the statement and must finalize it; it stays null if the SQL does not compile.
  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    return statement;
  }

 private:
  sqlite3* db_ = nullptr;
};

void BM_SettingReadBesideBareRead(benchmark::State& state) {
  BenchFolder folder;
  auto app = makeApp(folder);
  auto& settings = app->shared<SettingsStore>();
  for (int i = 0; i < 100; ++i) settings.set("filler" + std::to_string(i), i);
  settings.setArchive("userModel", userRecord);

  BareDatabase bare(folder);
  // Built once before the loop, so the baseline reads ready text and does no JSON work.
  std::string archived = toJsonText({{"archive", "keyed"}, {"version", 1}, {"root", "userModel"}, {"value", userRecord}});
  sqlite3_stmt* insert = bare.prepare("INSERT INTO settings VALUES(0, 'QZV_USERMODEL', ?1)");
  // SQLITE_STATIC means SQLite keeps the pointer without copying, so archived must stay unchanged
  // until the statement has run.
  sqlite3_bind_text(insert, 1, archived.data(), static_cast<int>(archived.size()), SQLITE_STATIC);
  sqlite3_step(insert);
  sqlite3_finalize(insert);
  sqlite3_stmt* select = bare.prepare("SELECT value FROM settings WHERE scope = 0 AND key = 'QZV_USERMODEL'");

  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] { benchmark::DoNotOptimize(settings.archive("userModel")); });
    sides.baseline([&] {
      sqlite3_step(select);
      benchmark::DoNotOptimize(sqlite3_column_text(select, 0));
      // Rewinds the statement so that the next iteration finds the row again; the column's text
      // pointer is no longer valid after this.
      sqlite3_reset(select);
    });
  }
  sides.report();
  sqlite3_finalize(select);
}
BENCHMARK(BM_SettingReadBesideBareRead);

void BM_SettingWriteBesideBareWrite(benchmark::State& state) {
  BenchFolder folder;
  auto app = makeApp(folder);
  auto& settings = app->shared<SettingsStore>();
  BareDatabase bare(folder);
  sqlite3_stmt* upsert = bare.prepare("INSERT OR REPLACE INTO settings VALUES(0, 'QZV_MARKETTITLEPCID', ?1)");
  long long round = 0;
  bench::SideBySide sides(state);
  for (auto _ : state) {
    // Both sides write the same number, and it changes each iteration (1, 2, 3), so no write
    // repeats the stored value.
    ++round;
    sides.ours([&] {
      if (!settings.set("marketTitlePcid", round)) state.SkipWithError("write failed");
    });
    sides.baseline([&] {
      std::string text = std::to_string(round);
      sqlite3_bind_text(upsert, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      // With no transaction opened around it, the step commits by itself, so the timing includes
      // the commit. It also reads text before the lambda's local goes away.
      if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("write failed");
      sqlite3_reset(upsert);
    });
  }
  sides.report();
  sqlite3_finalize(upsert);
}
BENCHMARK(BM_SettingWriteBesideBareWrite);

}  // namespace
}  // namespace qzv
