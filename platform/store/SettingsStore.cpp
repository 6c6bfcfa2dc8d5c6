/*
 * Stores JSON values as text in one SQLite table, keyed by scope and key, with a cache per scope
 * in front. The public methods choose a scope and hand over to read, write, erase or the archive
 * pair. These go through ready, which opens the file on demand, and keyOf, which gives the stored
 * key. lookup drops the cache when another connection has changed the file; write and erase update
 * their entry once SQLite has accepted the change. opened_ says that an open was tried, a null db_
 * that there is no database to use.
 */
#include "platform/store/SettingsStore.h"

#include "platform/store/Files.h"
#include "platform/store/KeyedArchive.h"

#include <sqlite3.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace qzv {
namespace {

constexpr std::string_view keyPrefix = "QZV_";
constexpr const char* fileName = "settings.sqlite";
constexpr int busyTimeoutMs = 2000;

struct StatementFinalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// Readies a prepared statement for its next use when the scope ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    // The reset ends the statement's hold on the database. The bindings are cleared because they
    // point at the caller's text, which may be gone before the next use.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

bool isDamage(int code) {
  // An extended code keeps its primary code in the low byte: 267 is 11 + 256, and 267 & 0xff is
  // 11, SQLITE_CORRUPT.
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A file that opens but holds another table of that name fails its
// statements with a plain error; a folder in the file's place cannot open.
bool isForeign(int code, const std::filesystem::path& path) {
  std::error_code error;
  return (code & 0xff) == SQLITE_ERROR || std::filesystem::is_directory(path, error);
}

// No settings file yet, or the empty one made before a first open.
bool isFresh(const std::filesystem::path& path) {
  std::error_code error;
  // When the status cannot be read for another reason than a missing file, the type is not
  // not_found, so the file does not count as fresh and an open is tried.
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return true;
  return std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, error) == 0 && !error;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC binds without copying, so the text must outlive the step. Callers hold it in
  // something that lives longer than their StatementUse.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

// Owns the connection and the statements prepared on it, so dropping a Database closes everything,
// also after an open that failed halfway.
struct SettingsStore::Database {
  sqlite3* handle = nullptr;
  Statement select;
  Statement upsert;
  Statement remove;
  Statement dataVersion;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() {
    // Statements go first: sqlite3_close refuses a connection that still has some, and the members
    // themselves would be destroyed only after this body.
    select.reset();
    upsert.reset();
    remove.reset();
    dataVersion.reset();
    sqlite3_close(handle);
  }

  int execute(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

  // The persistent flag tells SQLite that the statement will be kept and reused. On failure
  // `prepared` stays null and `statement` ends up empty.
  int prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* prepared = nullptr;
    int code = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement.reset(prepared);
    return code;
  }

  // SQLite's own check of the file's pages and indexes; "ok" when sound.
  int quickCheck(std::string& verdict) {
    Statement check;
    int code = prepare("PRAGMA quick_check", check);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return code;
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    // A bad verdict becomes SQLITE_CORRUPT, so isDamage recognises it and open moves the file
    // aside.
    return verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
  }
};

struct SettingsStore::OpenFailure {
  int code = SQLITE_OK;
  std::string message;
};

SettingsStore::SettingsStore(Application& app) : app_(app), path_(app.dataDir() / fileName) {
  // A folder without settings gets its file at the first write, so a launch
  // that only reads writes nothing.
  if (!isFresh(path_)) open();
}

void SettingsStore::open() const {
  // Set before the attempt, so a failed open is not repeated, and logged again, by every later
  // call.
  opened_ = true;
  OpenFailure failure;
  // Done before SQLite can create the file, because it gives the -wal and -shm files the rights of
  // the main file.
  makeOwnerOnlyFile(path_);
  db_ = openChecked(path_, failure);
  // Only damage or foreign content moves the file aside and allows a second attempt. Other
  // failures, such as a lock held too long, leave it in place.
  if (!db_ && (isDamage(failure.code) || isForeign(failure.code, path_)) && moveDamagedAside(failure.message)) {
    makeOwnerOnlyFile(path_);
    db_ = openChecked(path_, failure);
  }
  if (!db_)
    app_.log().error("settings: cannot open " + path_.string() + " (" + failure.message +
                     "); settings are not kept");
}

bool SettingsStore::ready(bool writing) const {
  // A file that another connection made since is read from then on.
  if (!opened_ && (writing || !isFresh(path_))) open();
  return db_ != nullptr;
}

// Defined here because destroying db_ needs the complete Database type.
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore::Database> SettingsStore::openChecked(const std::filesystem::path& path,
                                                                    OpenFailure& failure) {
  // Held by the owner from the start: sqlite3_open_v2 may leave a handle to close even when it
  // fails, and returning nullptr below then closes it.
  auto db = std::make_unique<Database>();
  // The owner-only file made before opening is empty: that is fresh as well.
  std::error_code missing;
  const auto size = std::filesystem::file_size(path, missing);
  const bool fresh = missing || size == 0;
  int code = sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string verdict;
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(db->handle, 1);
    sqlite3_busy_timeout(db->handle, busyTimeoutMs);
    // A new file holds nothing a crash could lose: its switch to WAL is not synced.
    if (fresh) code = db->execute("PRAGMA synchronous=OFF");
  }
  if (code == SQLITE_OK) code = db->execute("PRAGMA journal_mode=WAL");
  // A commit is in the log when the call returns; the log is synced at checkpoints.
  if (code == SQLITE_OK) code = db->execute("PRAGMA synchronous=NORMAL");
  // Each step runs only while the code is SQLITE_OK. The check comes before the table is created
  // or any statement is prepared, so those never work on a file found damaged.
  if (code == SQLITE_OK) code = db->quickCheck(verdict);
  if (code == SQLITE_OK)
    code = db->execute(
        "CREATE TABLE IF NOT EXISTS settings(scope INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
        " PRIMARY KEY(scope, key)) WITHOUT ROWID");
  // Preparing also tests the columns. A settings table with other columns passes IF NOT EXISTS,
  // then fails here with SQLITE_ERROR, which isForeign looks for.
  if (code == SQLITE_OK) code = db->prepare("SELECT value FROM settings WHERE scope = ?1 AND key = ?2", db->select);
  if (code == SQLITE_OK)
    code = db->prepare("INSERT OR REPLACE INTO settings(scope, key, value) VALUES(?1, ?2, ?3)", db->upsert);
  if (code == SQLITE_OK) code = db->prepare("DELETE FROM settings WHERE scope = ?1 AND key = ?2", db->remove);
  if (code == SQLITE_OK) code = db->prepare("PRAGMA data_version", db->dataVersion);
  if (code == SQLITE_OK) return db;

  failure.code = code;
  if (!verdict.empty() && verdict != "ok")
    failure.message = "integrity check: " + verdict;
  else
    failure.message = db->handle ? sqlite3_errmsg(db->handle) : sqlite3_errstr(code);
  return nullptr;
}

bool SettingsStore::moveDamagedAside(const std::string& reason) const {
  // The failed openChecked has closed its connection by now, so this store no longer has the file
  // open when it is renamed.
  auto aside = moveAside(path_, app_.now());
  if (!aside) {
    app_.log().error("settings: " + path_.string() + " is damaged (" + reason + ") and cannot be moved aside");
    return false;
  }
  // The journal files belong to the damaged file; a new file must not replay them.
  for (const char* companion : {"-wal", "-shm"}) {
    std::filesystem::path file = path_.string() + companion;
    std::error_code error;
    if (std::filesystem::exists(file, error)) moveAside(file, app_.now());
  }
  app_.log().notice("settings: " + path_.string() + " is damaged (" + reason + "); moved aside to " +
                     aside->filename().string() + ", starting clean");
  return true;
}

// "im.last-login" becomes "QZV_IM_LAST_LOGIN". Names that differ only in case or in these
// separators share one key: "a.b" and "A-b" are both "QZV_A_B".
std::string SettingsStore::storedKey(std::string_view name) {
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
  // The root locale keeps keys the same on every machine; Turkish rules would turn "i" into a
  // dotted capital and miss rows stored elsewhere.
  unicode.toUpper(icu::Locale::getRoot());
  std::string key(keyPrefix);
  unicode.toUTF8String(key);
  for (std::size_t i = keyPrefix.size(); i < key.size(); ++i)
    if (key[i] == '.' || key[i] == '-' || key[i] == '/') key[i] = '_';
  return key;
}

std::string SettingsStore::keyIn(Scope scope, std::string_view name) {
  return scope == Scope::setting ? storedKey(name) : std::string(name);
}

// Remembers the key for each name and scope, so the ICU conversion runs once per name.
const std::string& SettingsStore::keyOf(Scope scope, std::string_view name) const {
  auto& keys = storedKeys_[static_cast<std::size_t>(scope)];
  auto known = keys.find(name);
  if (known == keys.end()) known = keys.emplace(std::string(name), keyIn(scope, name)).first;
  return known->second;
}

// data_version changes when another connection commits, not for this connection's own writes, so
// the store's own changes keep the cache. lookup calls this before it consults the cache.
void SettingsStore::forgetIfChangedElsewhere() const {
  sqlite3_stmt* statement = db_->dataVersion.get();
  StatementUse use(statement);
  // Without a version there is no telling whether the cache is current, so it is dropped.
  if (sqlite3_step(statement) != SQLITE_ROW) {
    for (auto& values : cache_) values.clear();
    return;
  }
  sqlite3_int64 version = sqlite3_column_int64(statement, 0);
  if (version == dataVersion_) return;
  dataVersion_ = version;
  for (auto& values : cache_) values.clear();
}

// Returns a reference into the cache, or to a constant empty value. It holds only until the cache
// changes, so callers copy or use it at once.
const std::optional<Json>& SettingsStore::lookup(Scope scope, std::string_view name) const {
  static const std::optional<Json> absent;
  if (!ready(false)) return absent;
  const std::string& key = keyOf(scope, name);
  forgetIfChangedElsewhere();
  auto& values = cache_[static_cast<std::size_t>(scope)];
  // A cached nullopt is an answer too: the key is known to be absent and no query runs.
  if (auto known = values.find(key); known != values.end()) return known->second;
  sqlite3_stmt* statement = db_->select.get();
  StatementUse use(statement);
  sqlite3_bind_int(statement, 1, static_cast<int>(scope));
  bindText(statement, 2, key);
  int code = sqlite3_step(statement);
  // Indexing inserts an empty entry, which records the absence for the next lookup.
  if (code == SQLITE_DONE) return values[key];
  if (code != SQLITE_ROW) {
    reportFailure("read", key, code);
    // A failed read is not cached, so the next lookup asks the database again.
    return absent;
  }
  // The text is fetched before its length, so that the byte count is that of the UTF-8 form. The
  // view points into the statement's memory and must be parsed before `use` resets it.
  std::string_view stored(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
  auto value = parseJson(stored);
  if (!value) app_.log().warning("settings: the value of " + key + " is not JSON; read as absent");
  // Unreadable text is cached as absent, so its warning is not repeated until the cache is
  // dropped.
  return values[key] = std::move(value);
}

std::optional<Json> SettingsStore::read(Scope scope, std::string_view name) const { return lookup(scope, name); }

bool SettingsStore::write(Scope scope, std::string_view name, const std::optional<Json>& value) {
  // A missing or null value changes nothing and counts as success: the earlier value stays. Taking
  // a value away needs erase.
  if (!value || value->is_null()) return true;
  if (!ready(true)) return false;
  // From here on db_ is set, and the key and text outlive the statement use that binds them.
  const std::string& key = keyOf(scope, name);
  const std::string text = toJsonText(*value);
  auto& values = cache_[static_cast<std::size_t>(scope)];
  sqlite3_stmt* statement = db_->upsert.get();
  StatementUse use(statement);
  sqlite3_bind_int(statement, 1, static_cast<int>(scope));
  bindText(statement, 2, key);
  bindText(statement, 3, text);
  int code = sqlite3_step(statement);
  if (code == SQLITE_DONE) {
    // Kept as a read would find it.
    values[key] = parseJson(text);
    return true;
  }
  // After a failure the cache entry goes, so the next read shows what the database holds.
  values.erase(key);
  reportFailure("write", key, code);
  return false;
}

// When ready is false, opened_ tells why: not tried because there is no settings file gives true,
// a failed open gives false.
bool SettingsStore::erase(Scope scope, std::string_view name) {
  // Nothing to remove from a file not made yet.
  if (!ready(false)) return !opened_;
  const std::string& key = keyOf(scope, name);
  auto& values = cache_[static_cast<std::size_t>(scope)];
  sqlite3_stmt* statement = db_->remove.get();
  StatementUse use(statement);
  sqlite3_bind_int(statement, 1, static_cast<int>(scope));
  bindText(statement, 2, key);
  int code = sqlite3_step(statement);
  // A DELETE that matches no row also ends with SQLITE_DONE, so removing an absent key succeeds.
  if (code == SQLITE_DONE) {
    values[key] = std::nullopt;
    return true;
  }
  values.erase(key);
  reportFailure("remove", key, code);
  return false;
}

bool SettingsStore::writeArchive(Scope scope, std::string_view name, const std::optional<Json>& tree) {
  if (!tree || tree->is_null()) return true;
  // The root is the name as given, not the stored key. "a.b" and "a-b" share a row in the setting
  // scope, yet an archive written under one is not returned for the other.
  auto archived = makeKeyedArchive(name, *tree);
  if (!archived) {
    app_.log().warning("settings: " + keyIn(scope, name) + " takes a dictionary or a list; not archived");
    return false;
  }
  return write(scope, name, archived);
}

std::optional<Json> SettingsStore::readArchive(Scope scope, std::string_view name) const {
  // Uses lookup rather than read to avoid copying the whole envelope; only the tree inside is
  // copied out.
  const std::optional<Json>& stored = lookup(scope, name);
  if (!stored) return std::nullopt;
  return readKeyedArchive(name, *stored);
}

// Call it right after the failing step and with db_ set: sqlite3_errmsg describes the connection's
// latest call, so another statement in between would change the message.
void SettingsStore::reportFailure(std::string_view action, std::string_view key, int code) const {
  app_.log().warning("settings: " + std::string(action) + " of " + std::string(key) + " failed: " +
                     sqlite3_errmsg(db_->handle) + " (" + std::to_string(code) + ")");
}

std::optional<Json> SettingsStore::value(std::string_view name) const { return read(Scope::setting, name); }

// An absent setting gives an empty string, so use has to tell it from a stored empty text.
std::string SettingsStore::text(std::string_view name) const {
  auto stored = value(name);
  return stored ? asText(*stored) : std::string();
}

std::optional<long long> SettingsStore::integer(std::string_view name) const {
  auto stored = value(name);
  return stored ? asInt(*stored) : std::nullopt;
}

// A row whose text is not JSON counts as missing, because lookup reads it as absent.
bool SettingsStore::has(std::string_view name) const { return value(name).has_value(); }

bool SettingsStore::set(std::string_view name, const std::optional<Json>& value) {
  return write(Scope::setting, name, value);
}

bool SettingsStore::remove(std::string_view name) { return erase(Scope::setting, name); }

bool SettingsStore::setArchive(std::string_view name, const std::optional<Json>& tree) {
  return writeArchive(Scope::setting, name, tree);
}

std::optional<Json> SettingsStore::archive(std::string_view name) const { return readArchive(Scope::setting, name); }

// Plain keys are stored exactly as given, without prefix or case change. The scope is part of the
// primary key, so a plain key cannot collide with a setting of the same spelling.
std::optional<Json> SettingsStore::plainValue(std::string_view key) const { return read(Scope::plain, key); }

bool SettingsStore::setPlain(std::string_view key, const std::optional<Json>& value) {
  return write(Scope::plain, key, value);
}

bool SettingsStore::removePlain(std::string_view key) { return erase(Scope::plain, key); }

bool SettingsStore::setPlainArchive(std::string_view key, const std::optional<Json>& tree) {
  return writeArchive(Scope::plain, key, tree);
}

// Nullopt covers a missing key, a failed read and a value that is not an archive under this very
// key.
std::optional<Json> SettingsStore::plainArchive(std::string_view key) const { return readArchive(Scope::plain, key); }

}  // namespace qzv
