/*
 * Brings a message database to the current tables and turns version-1 rows into column form.
 * open() drives it inside one transaction: it creates missing tables, or renames the old messages
 * table, copies its rows and drops it, and writes the version number last. Rows from a table
 * without body columns go through copyVersionOneMessages, which parses each JSON body; later ones
 * are copied in plain SQL. messageColumns() fixes the column order that both copies and the
 * table's readers depend on.
 */
#include "platform/im/ImStoreSchema.h"

#include "platform/core/Json.h"
#include "platform/im/ImBodyColumns.h"
#include "platform/im/ImJsonCodec.h"

namespace qzv::imschema {

namespace {

constexpr std::string_view otherTables = R"sql(
CREATE TABLE IF NOT EXISTS conversations(
  partner TEXT NOT NULL,
  is_group INTEGER NOT NULL,
  PRIMARY KEY(partner, is_group)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS cache(key TEXT PRIMARY KEY, value TEXT NOT NULL);
)sql";

// Kept apart from the table so that a move can fill the table first and build the indexes once.
// The second index holds unread rows only, so it stays small however long the history grows.
constexpr std::string_view messageIndexes = R"sql(
CREATE INDEX messages_by_time ON messages(partner, is_group, timestamp, seq);
CREATE INDEX messages_unread ON messages(partner, is_group) WHERE is_read = 0;
)sql";

std::string messagesTable() {
  return "CREATE TABLE messages(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL, "
         "partner TEXT NOT NULL, is_group INTEGER NOT NULL, sender TEXT NOT NULL, timestamp INTEGER NOT NULL, "
         "is_read INTEGER NOT NULL, is_read_acked INTEGER NOT NULL, delivery INTEGER NOT NULL, ext TEXT, " +
         std::string(imbody::definitions) + ", UNIQUE(partner, is_group, sender, id))";
}

bool hasMessagesTable(ImDatabase& db) {
  return db.prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'messages'").step();
}

void setVersion(ImDatabase& db) { db.exec("PRAGMA user_version = " + std::to_string(currentVersion)); }

}  // namespace

// The nine message columns come first and the body's follow, which is why firstBodyColumn is 9
// when counted from zero. Changing this order means changing the bind numbers in
// copyVersionOneMessages too.
const std::string& messageColumns() {
  static const std::string columns =
      "id, partner, is_group, sender, timestamp, is_read, is_read_acked, delivery, ext, " + std::string(imbody::columns);
  return columns;
}

int versionOf(ImDatabase& db, std::string_view schema) {
  auto query = db.prepare("PRAGMA " + std::string(schema) + ".user_version");
  return query.step() ? static_cast<int>(query.integer(0)) : 0;
}

void open(ImDatabase& db, const std::filesystem::path& filesFolder) {
  ImDatabase::Transaction transaction(db);
  db.exec(otherTables);
  if (!hasMessagesTable(db)) {
    db.exec(messagesTable());
    db.exec(messageIndexes);
  } else if (int version = versionOf(db, "main"); version < currentVersion) {
    // SQLite cannot change a table's constraints: the rows move to a new table.
    db.exec("DROP INDEX IF EXISTS messages_by_time");
    // Index names are unique in the whole database and follow a renamed table, so both must go
    // before messageIndexes can create them again.
    db.exec("DROP INDEX IF EXISTS messages_unread");
    db.exec("ALTER TABLE messages RENAME TO messages_earlier");
    db.exec(messagesTable());
    if (version < firstColumnsVersion)
      copyVersionOneMessages(db, "messages_earlier", true, filesFolder);
    else
      db.exec("INSERT INTO messages(seq, " + messageColumns() + ") SELECT seq, " + messageColumns() +
              " FROM messages_earlier ORDER BY seq");
    db.exec("DROP TABLE messages_earlier");
    db.exec(messageIndexes);
  }
  // user_version is part of the transaction, so a rollback restores the old number together with
  // the old tables.
  setVersion(db);
  transaction.commit();
}

// Parameter 1 is seq, 2 to 10 are the nine message columns and 11 onwards the body's. Result
// columns count from zero, so column 4 (sender) binds to parameter 5. OR IGNORE passes over a row
// whose conversation, sender and id are already stored.
int copyVersionOneMessages(ImDatabase& db, std::string_view source, bool keepSeq,
                           const std::filesystem::path& filesFolder) {
  std::string insertSql = "INSERT OR IGNORE INTO messages(seq, " + messageColumns() + ") VALUES(?1";
  for (int i = 2; i <= 10 + imbody::columnCount; ++i) insertSql += ", ?" + std::to_string(i);
  insertSql += ")";
  auto rows = db.prepare("SELECT seq, id, partner, is_group, sender, timestamp, is_read, is_read_acked, delivery, "
                         "ext, body FROM " + std::string(source) + " ORDER BY seq");
  int copied = 0;
  while (rows.step()) {
    auto insert = db.prepare(insertSql);
    if (keepSeq)
      insert.bind(1, rows.integer(0));
    else
      insert.bindNull(1);
    for (int column = 1; column <= 4; ++column) insert.bind(column + 1, rows.textView(column));
    for (int column = 5; column <= 8; ++column) insert.bind(column + 1, rows.integer(column));
    if (rows.isNull(9))
      insert.bindNull(10);
    else
      insert.bind(10, rows.textView(9));
    std::string stored(rows.textView(10));
    auto json = parseJson(stored);
    auto body = json ? imjson::bodyFromStore(*json, filesFolder) : std::nullopt;
    // A body that does not parse, or that the codec rejects, is kept as its raw text, so the row
    // is not lost.
    if (body)
      imbody::bind(insert, 11, *body);
    else
      imbody::bindUnreadable(insert, 11, stored);
    insert.step();
    // Adds 1 for an inserted row and 0 for an ignored one.
    copied += db.changes();
  }
  return copied;
}

}  // namespace qzv::imschema
