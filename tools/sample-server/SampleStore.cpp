/*
 * Keeps JSON records, numbered counters and file bytes in three tables behind one SQLite
 * connection. The constructor opens the database and creates the tables; after that each public
 * call takes the mutex, prepares its own statement, binds the values and steps it. The mutex is
 * not recursive, so a public method must not call another one. Statements are declared after the
 * lock and so are finalized before another thread gets the connection.
 */
#include "tools/sample-server/SampleStore.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace qzv {

namespace {

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Hands over ownership of the statement, so it is finalized on every way out of the caller,
// exceptions included.
Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("sample store: ") + sqlite3_errmsg(db));
  return Statement(statement);
}

// Binds by length, so zero bytes inside a text survive. SQLITE_TRANSIENT makes SQLite take its own
// copy; put() needs that, since its JSON text is a temporary gone before the step.
void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Copies the bytes, because SQLite's pointer ends with the next step or the finalize. The pointer
// is null for an empty blob as well as for NULL; both give an empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

}  // namespace

SampleStore::SampleStore(const std::string& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle, and the message lives in it, so it is copied before
    // the close. The close belongs here because a throwing constructor gets no destructor call.
    std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("sample store " + file + ": " + reason);
  }
  sqlite3_busy_timeout(db_, 2000);
  // put() relies on UNIQUE(kind, id) for its ON CONFLICT clause, and all() on seq for its order.
  execute(
      "CREATE TABLE IF NOT EXISTS records (seq INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, "
      "id TEXT NOT NULL, body TEXT NOT NULL, UNIQUE(kind, id));"
      "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS files (path TEXT PRIMARY KEY, bytes BLOB NOT NULL);");
}

SampleStore::~SampleStore() { sqlite3_close(db_); }

void SampleStore::execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string reason = error ? error : "failed";
    sqlite3_free(error);
    throw std::runtime_error("sample store: " + reason);
  }
}

std::optional<Json> SampleStore::get(const std::string& kind, const std::string& id) {
  std::lock_guard lock(mutex_);
  Statement statement = prepare(db_, "SELECT body FROM records WHERE kind = ?1 AND id = ?2");
  bindText(statement.get(), 1, kind);
  bindText(statement.get(), 2, id);
  if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
  return parseJson(columnText(statement.get(), 0));
}

void SampleStore::put(const std::string& kind, const std::string& id, const Json& record) {
  std::lock_guard lock(mutex_);
  // The update leaves seq alone: after putting A, B and A again, all() still gives B, A. INSERT OR
  // REPLACE would delete the row and move A to the front.
  Statement statement = prepare(
      db_, "INSERT INTO records (kind, id, body) VALUES (?1, ?2, ?3) ON CONFLICT(kind, id) DO UPDATE SET body = ?3");
  bindText(statement.get(), 1, kind);
  bindText(statement.get(), 2, id);
  bindText(statement.get(), 3, toJsonText(record));
  sqlite3_step(statement.get());
}

void SampleStore::remove(const std::string& kind, const std::string& id) {
  std::lock_guard lock(mutex_);
  Statement statement = prepare(db_, "DELETE FROM records WHERE kind = ?1 AND id = ?2");
  bindText(statement.get(), 1, kind);
  bindText(statement.get(), 2, id);
  sqlite3_step(statement.get());
}

std::vector<Json> SampleStore::all(const std::string& kind) {
  std::lock_guard lock(mutex_);
  Statement statement = prepare(db_, "SELECT body FROM records WHERE kind = ?1 ORDER BY seq DESC");
  bindText(statement.get(), 1, kind);
  std::vector<Json> records;
  // A body that does not parse is left out, and the rest are still returned.
  while (sqlite3_step(statement.get()) == SQLITE_ROW)
    if (auto record = parseJson(columnText(statement.get(), 0))) records.push_back(std::move(*record));
  return records;
}

long long SampleStore::next(const std::string& counter, long long first) {
  std::lock_guard lock(mutex_);
  // Inserting, counting up and reading back are one statement. With `first` 100 the calls give
  // 100, 101, 102; once the row exists `first` no longer matters.
  Statement statement = prepare(
      db_, "INSERT INTO counters (name, value) VALUES (?1, ?2) ON CONFLICT(name) DO UPDATE SET value = value + 1 "
           "RETURNING value");
  bindText(statement.get(), 1, counter);
  sqlite3_bind_int64(statement.get(), 2, first);
  return sqlite3_step(statement.get()) == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : first;
}

void SampleStore::keepFile(const std::string& path, const std::string& bytes) {
  std::lock_guard lock(mutex_);
  Statement statement = prepare(db_, "INSERT OR REPLACE INTO files (path, bytes) VALUES (?1, ?2)");
  bindText(statement.get(), 1, path);
  sqlite3_bind_blob(statement.get(), 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  sqlite3_step(statement.get());
}

std::optional<std::string> SampleStore::file(const std::string& path) {
  std::lock_guard lock(mutex_);
  Statement statement = prepare(db_, "SELECT bytes FROM files WHERE path = ?1");
  bindText(statement.get(), 1, path);
  // A path without a row gives nullopt, while a kept file of no bytes gives an empty string.
  if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
  return columnText(statement.get(), 0);
}

}  // namespace qzv
