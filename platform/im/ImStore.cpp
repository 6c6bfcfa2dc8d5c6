/*
 * Keeps conversations, messages and a key-value cache in one SQLite database, with the files of
 * message bodies in a folder beside it. The public methods hold mutex_ while they use the
 * database: they prepare a statement, bind its numbered parameters and step it, and message rows
 * come back through readMessage. Changes that must succeed together run in a Transaction, which
 * rolls back unless commit is reached. The helpers readMessage, removeMessageFiles and
 * removeFilesOf take no lock and rely on their caller's, while setFlags takes it itself.
 */
#include "platform/im/ImStore.h"

#include "platform/core/OwnerOnlyFolders.h"
#include "platform/im/ImBodyColumns.h"
#include "platform/im/ImStoreSchema.h"

#include <algorithm>
#include <system_error>

namespace qzv {

namespace {

// Rows for readMessage must come from a query built here, because it reads the columns by
// position.
std::string selectMessages(std::string_view rest) {
  return "SELECT " + imschema::messageColumns() + " FROM messages " + std::string(rest);
}

std::string extText(const Json& ext) { return ext.is_object() ? toJsonText(ext) : std::string(); }

// "?first, ?first+1, ..." for the body's columns.
std::string bodyParameters(int first) {
  std::string list;
  for (int i = 0; i < imbody::columnCount; ++i) list += (i ? ", ?" : "?") + std::to_string(first + i);
  return list;
}

// "text = ?first, name = ?first+1, ..." for the body's columns.
std::string bodyAssignments(int first) {
  std::string list;
  std::string_view columns = imbody::columns;
  for (int i = 0; i < imbody::columnCount; ++i) {
    // Cuts one name off the front per round; the + 2 skips the comma and the blank, so the names
    // must be separated by exactly ", ". The last name has no comma: npos + 2 would wrap round to
    // 1, hence the separate case.
    auto comma = columns.find(',');
    list += (i ? ", " : "") + std::string(columns.substr(0, comma)) + " = ?" + std::to_string(first + i);
    columns = comma == std::string_view::npos ? std::string_view() : columns.substr(comma + 2);
  }
  return list;
}

// The WHERE clause of one message, its parameters from `first` on.
std::string keyClause(int first) {
  // Four values identify a message, so the same id from two senders means two messages. bindKey
  // fills these parameters in the same order; change both together.
  return "partner = ?" + std::to_string(first) + " AND is_group = ?" + std::to_string(first + 1) +
         " AND sender = ?" + std::to_string(first + 2) + " AND id = ?" + std::to_string(first + 3);
}

void bindKey(ImDatabase::Statement& statement, int first, const ImMessageKey& key) {
  statement.bind(first, key.conversation.partner()).bind(first + 1, std::int64_t{key.conversation.isGroup()});
  statement.bind(first + 2, key.sender.text()).bind(first + 3, key.id.text());
}

}  // namespace

// The lambda creates the folders before the database inside them is opened. Members are
// initialised in the order of their declaration, so folder_ and filesFolder_ must be declared
// ahead of db_.
ImStore::ImStore(std::filesystem::path folder)
    : folder_(std::move(folder)), filesFolder_(folder_ / "files"), db_([this] {
  if (auto error = createOwnerOnlyFolders(filesFolder_))
    throw std::filesystem::filesystem_error("cannot create", filesFolder_, error);
  return folder_ / databaseName;
}()) {
  // With a write-ahead log, NORMAL syncs at checkpoints and not on each commit: a power cut may
  // cost the latest commits but does not corrupt the database. The synchronous setting belongs to
  // the connection, so it is set on every open.
  db_.exec("PRAGMA journal_mode = WAL");
  db_.exec("PRAGMA synchronous = NORMAL");
  db_.checkIntegrity();
  imschema::open(db_, filesFolder_);
}

bool ImStore::addConversation(const ImConversationId& id) {
  std::lock_guard lock(mutex_);
  auto insert = db_.prepare("INSERT OR IGNORE INTO conversations(partner, is_group) VALUES(?1, ?2)");
  insert.bind(1, id.partner()).bind(2, std::int64_t{id.isGroup()}).step();
  // A skipped insert changes no row, so a conversation that already exists gives false. The count
  // belongs to the connection's latest statement and must be read under the same lock.
  return db_.changes() > 0;
}

bool ImStore::hasConversation(const ImConversationId& id) {
  std::lock_guard lock(mutex_);
  auto query = db_.prepare("SELECT 1 FROM conversations WHERE partner = ?1 AND is_group = ?2");
  return query.bind(1, id.partner()).bind(2, std::int64_t{id.isGroup()}).step();
}

std::vector<ImConversation> ImStore::conversations() {
  // The ids are gathered first and the lock is released, because conversation takes it again for
  // each id. A conversation removed in between is therefore still listed.
  std::vector<ImConversationId> ids;
  {
    std::lock_guard lock(mutex_);
    auto query = db_.prepare("SELECT partner, is_group FROM conversations");
    while (query.step()) {
      std::string partner = query.text(0);
      ids.push_back(query.integer(1) ? ImConversationId::withGroup(ImGroupId(partner))
                                     : ImConversationId::withUser(ImUserName(partner)));
    }
  }
  std::vector<ImConversation> list;
  for (const auto& id : ids) list.push_back(conversation(id));
  return list;
}

// Does not check that the conversation exists: an id without messages gives no latest message and
// an unread count of 0.
ImConversation ImStore::conversation(const ImConversationId& id) {
  std::lock_guard lock(mutex_);
  ImConversation result;
  result.id = id;
  // seq settles equal timestamps: of two messages at 1000 with seq 4 and 5, the latest is the one
  // with 5.
  static const std::string latestSql =
      selectMessages("WHERE partner = ?1 AND is_group = ?2 ORDER BY timestamp DESC, seq DESC LIMIT 1");
  auto latest = db_.prepare(latestSql);
  latest.bind(1, id.partner()).bind(2, std::int64_t{id.isGroup()});
  if (latest.step()) result.latestMessage = readMessage(latest);
  // COUNT yields one row even when nothing matches, so the result of step needs no check.
  auto unread = db_.prepare("SELECT COUNT(*) FROM messages WHERE partner = ?1 AND is_group = ?2 AND is_read = 0");
  unread.bind(1, id.partner()).bind(2, std::int64_t{id.isGroup()}).step();
  result.unreadCount = static_cast<std::size_t>(unread.integer(0));
  return result;
}

int ImStore::markAllRead(const ImConversationId& id) {
  std::lock_guard lock(mutex_);
  // The is_read = 0 condition makes the result the number of newly read messages; a second call
  // gives 0. Unlike setRead, this leaves is_read_acked alone.
  auto update = db_.prepare("UPDATE messages SET is_read = 1 WHERE partner = ?1 AND is_group = ?2 AND is_read = 0");
  update.bind(1, id.partner()).bind(2, std::int64_t{id.isGroup()}).step();
  return db_.changes();
}

std::vector<ImMessagePtr> ImStore::messagesBefore(const ImConversationId& id, std::size_t count,
                                                  std::int64_t beforeMs) {
  std::lock_guard lock(mutex_);
  // Sorting newest first lets LIMIT keep the messages closest to beforeMs, which is itself
  // excluded; the reverse below then puts them oldest first. With messages at 10, 20, 30 and 40, a
  // count of 2 and beforeMs 40, the query finds 30, 20 and the caller gets 20, 30.
  static const std::string sql = selectMessages(
      "WHERE partner = ?1 AND is_group = ?2 AND timestamp < ?3 ORDER BY timestamp DESC, seq DESC LIMIT ?4");
  auto query = db_.prepare(sql);
  query.bind(1, id.partner()).bind(2, std::int64_t{id.isGroup()}).bind(3, beforeMs);
  query.bind(4, static_cast<std::int64_t>(count));
  std::vector<ImMessagePtr> messages;
  // Rows that cannot be decoded are dropped after LIMIT has counted them, so a list shorter than
  // count does not prove that there are no older messages.
  while (query.step())
    if (auto message = readMessage(query)) messages.push_back(std::move(message));
  std::reverse(messages.begin(), messages.end());
  return messages;
}

bool ImStore::removeConversations(const std::vector<ImConversationId>& ids, bool deleteMessages) {
  std::lock_guard lock(mutex_);
  ImDatabase::Transaction transaction(db_);
  for (const auto& id : ids) {
    auto remove = db_.prepare("DELETE FROM conversations WHERE partner = ?1 AND is_group = ?2");
    remove.bind(1, id.partner()).bind(2, std::int64_t{id.isGroup()}).step();
    // All or nothing: an unknown id, or one listed twice, deletes no row the second time and
    // undoes the removals before it.
    if (db_.changes() == 0) return false;  // the transaction rolls back
  }
  // Comes after the loop because a rollback restores rows but not deleted files. Without
  // deleteMessages the messages stay stored and show up again once the conversation is added back.
  if (deleteMessages)
    for (const auto& id : ids) removeMessageFiles(id);
  transaction.commit();
  return true;
}

// The conversation itself stays in the list, just without messages.
void ImStore::removeAllMessages(const ImConversationId& id) {
  std::lock_guard lock(mutex_);
  ImDatabase::Transaction transaction(db_);
  removeMessageFiles(id);
  transaction.commit();
}

// Needs the lock and an open transaction from the caller. The rows are read before they are
// deleted, since they hold the paths of the files to remove.
void ImStore::removeMessageFiles(const ImConversationId& id) {
  static const std::string sql = selectMessages("WHERE partner = ?1 AND is_group = ?2");
  std::vector<ImMessagePtr> doomed;
  {
    auto query = db_.prepare(sql);
    query.bind(1, id.partner()).bind(2, std::int64_t{id.isGroup()});
    while (query.step())
      if (auto message = readMessage(query)) doomed.push_back(std::move(message));
  }
  auto remove = db_.prepare("DELETE FROM messages WHERE partner = ?1 AND is_group = ?2");
  remove.bind(1, id.partner()).bind(2, std::int64_t{id.isGroup()}).step();
  for (const auto& message : doomed) removeFilesOf(*message);
}

bool ImStore::addMessage(const ImMessage& message) {
  std::lock_guard lock(mutex_);
  ImDatabase::Transaction transaction(db_);
  // Parameters 1 to 9 are the fixed columns and the body's follow from 10. A new column ahead of
  // the body shifts both 10s here as well as the positions in readMessage.
  static const std::string sql = "INSERT OR IGNORE INTO messages(" + imschema::messageColumns() +
                                ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, " + bodyParameters(10) + ")";
  auto insert = db_.prepare(sql);
  insert.bind(1, message.id.text()).bind(2, message.conversation.partner());
  insert.bind(3, std::int64_t{message.isGroup()}).bind(4, message.from.text()).bind(5, message.timestamp);
  insert.bind(6, std::int64_t{message.isRead}).bind(7, std::int64_t{message.isReadAcked});
  insert.bind(8, static_cast<std::int64_t>(message.deliveryState));
  // Null marks a message without an extension object; readMessage then leaves its extension unset.
  if (message.ext().is_object())
    insert.bind(9, extText(message.ext()));
  else
    insert.bindNull(9);
  imbody::bind(insert, 10, message.body());
  insert.step();
  // The message is already stored: returning without commit leaves the database as it was.
  if (db_.changes() == 0) return false;
  // In the same transaction as the message, so a message arriving for a removed conversation
  // brings that conversation back.
  auto conversation = db_.prepare("INSERT OR IGNORE INTO conversations(partner, is_group) VALUES(?1, ?2)");
  conversation.bind(1, message.conversation.partner()).bind(2, std::int64_t{message.isGroup()}).step();
  transaction.commit();
  return true;
}

ImMessagePtr ImStore::message(const ImMessageKey& key) {
  std::lock_guard lock(mutex_);
  static const std::string sql = selectMessages("WHERE " + keyClause(1));
  auto query = db_.prepare(sql);
  bindKey(query, 1, key);
  // Null means either that there is no such message or that its body could not be decoded.
  return query.step() ? readMessage(query) : nullptr;
}

void ImStore::updateDelivery(const ImMessage& message) {
  std::lock_guard lock(mutex_);
  // The body starts at ?3 and the key right after it: with 5 body columns, the body would take ?3
  // to ?7 and the key ?8 to ?11. The timestamp may change because it is not part of the key.
  static const std::string sql =
      "UPDATE messages SET delivery = ?1, timestamp = ?2, " + bodyAssignments(3) + " WHERE " +
      keyClause(3 + imbody::columnCount);
  auto update = db_.prepare(sql);
  update.bind(1, static_cast<std::int64_t>(message.deliveryState)).bind(2, message.timestamp);
  imbody::bind(update, 3, message.body());
  bindKey(update, 3 + imbody::columnCount, ImMessageKey::of(message));
  update.step();
}

void ImStore::updateBody(const ImMessageKey& key, const ImMessageBody& body) {
  std::lock_guard lock(mutex_);
  static const std::string sql =
      "UPDATE messages SET " + bodyAssignments(1) + " WHERE " + keyClause(1 + imbody::columnCount);
  auto update = db_.prepare(sql);
  imbody::bind(update, 1, body);
  bindKey(update, 1 + imbody::columnCount, key);
  update.step();
}

void ImStore::setReadAcked(const ImMessageKey& key) { setFlags("is_read_acked = 1", key); }

// Also sets the acknowledged flag, whereas setReadAcked leaves is_read untouched.
bool ImStore::setRead(const ImMessageKey& key) { return setFlags("is_read = 1, is_read_acked = 1", key); }

// The assignments become part of the SQL text, so pass fixed text and never data. SQLite counts
// matched rows even if their values stay the same, so true means that the message exists, not that
// a flag changed.
bool ImStore::setFlags(std::string_view assignments, const ImMessageKey& key) {
  std::lock_guard lock(mutex_);
  auto update = db_.prepare("UPDATE messages SET " + std::string(assignments) + " WHERE " + keyClause(1));
  bindKey(update, 1, key);
  update.step();
  return db_.changes() > 0;
}

// Cannot tell a message left over from an earlier run from one being sent right now, so it has to
// run before any sending starts.
void ImStore::failUnsent() {
  std::lock_guard lock(mutex_);
  auto update = db_.prepare("UPDATE messages SET delivery = ?1 WHERE delivery IN (?2, ?3)");
  update.bind(1, static_cast<std::int64_t>(ImDeliveryState::failed));
  update.bind(2, static_cast<std::int64_t>(ImDeliveryState::pending));
  update.bind(3, static_cast<std::int64_t>(ImDeliveryState::delivering));
  update.step();
}

bool ImStore::updateExtension(const ImMessageKey& key, const Json& ext) {
  std::lock_guard lock(mutex_);
  static const std::string sql = "UPDATE messages SET ext = ?1 WHERE " + keyClause(2);
  auto update = db_.prepare(sql);
  // Anything but an object clears the stored extension.
  if (ext.is_object())
    update.bind(1, extText(ext));
  else
    update.bindNull(1);
  bindKey(update, 2, key);
  update.step();
  return db_.changes() > 0;
}

bool ImStore::removeMessage(const ImMessageKey& key) {
  std::lock_guard lock(mutex_);
  static const std::string sql = selectMessages("WHERE " + keyClause(1));
  ImMessagePtr found;
  {
    auto query = db_.prepare(sql);
    bindKey(query, 1, key);
    if (query.step()) found = readMessage(query);
  }
  if (!found) return false;
  static const std::string removeSql = "DELETE FROM messages WHERE " + keyClause(1);
  auto remove = db_.prepare(removeSql);
  bindKey(remove, 1, key);
  remove.step();
  // Files go after the row, so an exception from the delete leaves the message and its files in
  // place.
  removeFilesOf(*found);
  return true;
}

bool ImStore::removeMessages(const ImConversationId& conversation, const ImMessageId& id) {
  // The id alone may match messages of several senders, so their full keys are gathered first; the
  // lock is released because removeMessage takes it.
  std::vector<ImMessageKey> keys;
  {
    std::lock_guard lock(mutex_);
    auto query = db_.prepare("SELECT sender FROM messages WHERE partner = ?1 AND is_group = ?2 AND id = ?3");
    query.bind(1, conversation.partner()).bind(2, std::int64_t{conversation.isGroup()}).bind(3, id.text());
    while (query.step()) keys.push_back(ImMessageKey{conversation, ImUserName(query.text(0)), id});
  }
  bool removed = false;
  // The call stands left of || on purpose: the other way round, the first success would skip the
  // remaining keys.
  for (const auto& key : keys) removed = removeMessage(key) || removed;
  return removed;
}

std::optional<Json> ImStore::cached(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto query = db_.prepare("SELECT value FROM cache WHERE key = ?1");
  query.bind(1, key);
  if (!query.step()) return std::nullopt;
  return parseJson(query.text(0));
}

void ImStore::setCached(const std::string& key, const Json& value) {
  std::lock_guard lock(mutex_);
  auto upsert = db_.prepare("INSERT OR REPLACE INTO cache(key, value) VALUES(?1, ?2)");
  upsert.bind(1, key).bind(2, toJsonText(value)).step();
}

bool ImStore::importFrom(const std::filesystem::path& olderDatabase) {
  std::lock_guard lock(mutex_);
  std::error_code missing;
  // The error code keeps this check from throwing; a path that cannot be examined counts as no
  // file.
  if (!std::filesystem::is_regular_file(olderDatabase, missing)) return false;
  // Attached before the transaction begins, with the path bound as a parameter so that quotes in
  // it need no escaping.
  db_.prepare("ATTACH DATABASE ?1 AS older").bind(1, olderDatabase.string()).step();
  int moved = 0;
  try {
    ImDatabase::Transaction transaction(db_);
    db_.exec("INSERT OR IGNORE INTO conversations(partner, is_group) SELECT partner, is_group FROM older.conversations");
    // Covers the latest statement alone, so it is added up after each copy. Rows already present
    // are skipped and not counted: 2 new conversations and no new messages make 2, and the answer
    // is true.
    moved += db_.changes();
    if (imschema::versionOf(db_, "older") < imschema::firstColumnsVersion) {
      moved += imschema::copyVersionOneMessages(db_, "older.messages", false, filesFolder_);
    } else {
      // From firstColumnsVersion on, the columns have the same names and can be copied directly.
      // seq is not copied; inserting in its order keeps the sequence of messages with equal
      // timestamps.
      db_.exec("INSERT OR IGNORE INTO messages(" + imschema::messageColumns() + ") SELECT " +
               imschema::messageColumns() + " FROM older.messages ORDER BY seq");
      moved += db_.changes();
    }
    transaction.commit();
  } catch (const ImDatabaseError&) {
    // Leaving the try block has already rolled the transaction back, which must come first: SQLite
    // cannot detach a database that an open transaction is using.
    db_.exec("DETACH DATABASE older");
    throw;
  }
  db_.exec("DETACH DATABASE older");
  return moved > 0;
}

// The column numbers follow the order bound in addMessage, one lower: parameter 1 is column 0 and
// parameter 9 is column 8.
ImMessagePtr ImStore::readMessage(ImDatabase::Statement& row) const {
  auto decoded = imbody::read(row, imschema::firstBodyColumn, filesFolder_);
  if (!decoded) return nullptr;
  auto message = std::make_shared<ImMessage>();
  message->id = ImMessageId(row.text(0));
  std::string partner = row.text(1);
  message->conversation = row.integer(2) ? ImConversationId::withGroup(ImGroupId(partner))
                                         : ImConversationId::withUser(ImUserName(partner));
  message->from = ImUserName(row.text(3));
  message->timestamp = row.integer(4);
  message->isRead = row.integer(5) != 0;
  message->isReadAcked = row.integer(6) != 0;
  // Keeps the cast within 0 to 3, so a stored 9 is read as 3.
  message->deliveryState = static_cast<ImDeliveryState>(std::clamp<std::int64_t>(row.integer(7), 0, 3));
  if (!row.isNull(8)) message->setExtText(row.text(8));
  message->bodies.push_back(std::move(*decoded));
  return message;
}

// Deletes just files lying directly in the store's own folder, so a picture sent from elsewhere on
// the disk stays. The comparison goes by the path as written, and a file in a subfolder does not
// match either. Failures, such as a file in use, are ignored.
void ImStore::removeFilesOf(const ImMessage& message) {
  std::error_code ignored;
  for (const auto& body : message.bodies) {
    if (!body.localPath.empty() && body.localPath.parent_path() == filesFolder())
      std::filesystem::remove(body.localPath, ignored);
    if (!body.thumbnailLocalPath.empty() && body.thumbnailLocalPath.parent_path() == filesFolder())
      std::filesystem::remove(body.thumbnailLocalPath, ignored);
  }
}

}  // namespace qzv
