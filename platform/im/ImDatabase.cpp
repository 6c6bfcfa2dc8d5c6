/*
 * Runs SQL on one SQLite connection and reports failures as ImDatabaseError, marked when the file
 * itself is damaged. prepare() finds or compiles a statement and lends it out as a Statement,
 * whose destructor resets it for the next use. The connection owns the compiled statements until
 * it closes, so handles and transactions must end before the ImDatabase does.
 */
#include "platform/im/ImDatabase.h"

#include "platform/store/Files.h"

#include <sqlite3.h>

namespace qzv {

ImDatabase::ImDatabase(const std::filesystem::path& file) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // Chats are personal: the file and, after it, its journals are the owner's only.
  if (file != ":memory:" && !file.empty()) makeOwnerOnlyFile(file);
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    // SQLite usually hands back a connection even when opening fails, and the destructor does not
    // run after a throwing constructor, so it is closed here, once the message has been copied.
    sqlite3_close(db_);
    db_ = nullptr;
    throw ImDatabaseError("cannot open " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(db_, 2000);
}

ImDatabase::~ImDatabase() {
  // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

namespace {

bool isDamage(int code) {
  // Extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
  // SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

void ImDatabase::fail(std::string_view what) const {
  throw ImDatabaseError(std::string(what) + ": " + sqlite3_errmsg(db_), isDamage(sqlite3_errcode(db_)));
}

void ImDatabase::exec(std::string_view sql) {
  char* error = nullptr;
  const int code = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error);
  if (code != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw ImDatabaseError(message, isDamage(code));
  }
}

void ImDatabase::checkIntegrity() {
  auto check = prepare("PRAGMA quick_check(1)");
  const std::string verdict = check.step() ? check.text(0) : std::string("no verdict");
  if (verdict != "ok") throw ImDatabaseError("integrity check: " + verdict, true);
}

ImDatabase::Statement ImDatabase::prepare(std::string_view sql) {
  auto found = statements_.find(sql);
  if (found == statements_.end()) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
      fail("prepare");
    found = statements_.emplace(std::string(sql), statement).first;
  }
  // A second handle for the same SQL shares this statement, so taking it rewinds the first handle
  // and clears its values: finish with one before asking for the next.
  sqlite3_reset(found->second);
  sqlite3_clear_bindings(found->second);
  return Statement(*this, found->second);
}

int ImDatabase::changes() const { return sqlite3_changes(db_); }

ImDatabase::Statement::~Statement() { sqlite3_reset(statement_); }

ImDatabase::Statement& ImDatabase::Statement::bind(int index, std::string_view text) {
  // An empty view may have no data; SQLite would bind that as NULL.
  const char* data = text.data() ? text.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's may go away before step().
  if (sqlite3_bind_text(statement_, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    database_.fail("bind");
  return *this;
}

ImDatabase::Statement& ImDatabase::Statement::bind(int index, std::int64_t number) {
  if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) database_.fail("bind");
  return *this;
}

ImDatabase::Statement& ImDatabase::Statement::bind(int index, double number) {
  if (sqlite3_bind_double(statement_, index, number) != SQLITE_OK) database_.fail("bind");
  return *this;
}

ImDatabase::Statement& ImDatabase::Statement::bindNull(int index) {
  if (sqlite3_bind_null(statement_, index) != SQLITE_OK) database_.fail("bind");
  return *this;
}

bool ImDatabase::Statement::step() {
  int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  database_.fail("step");
}

std::string ImDatabase::Statement::text(int column) const { return std::string(textView(column)); }

std::string_view ImDatabase::Statement::textView(int column) const {
  const unsigned char* value = sqlite3_column_text(statement_, column);
  // NULL and empty text both read as empty here; isNull() tells them apart.
  if (!value) return {};
  return {reinterpret_cast<const char*>(value), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

std::int64_t ImDatabase::Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

double ImDatabase::Statement::real(int column) const { return sqlite3_column_double(statement_, column); }

bool ImDatabase::Statement::isNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

ImDatabase::Transaction::Transaction(ImDatabase& database) : database_(database) {
  // IMMEDIATE takes the write lock at the start, so the wait for another writer happens here and
  // not at a later write.
  database_.exec("BEGIN IMMEDIATE");
}

ImDatabase::Transaction::~Transaction() {
  if (done_) return;
  try {
    database_.exec("ROLLBACK");
  } catch (const ImDatabaseError&) {
    // The transaction is gone already; nothing is left to undo.
  }
}

void ImDatabase::Transaction::commit() {
  database_.exec("COMMIT");
  // Set only after COMMIT succeeded: if it throws, the destructor still attempts the rollback.
  done_ = true;
}

}  // namespace qzv
