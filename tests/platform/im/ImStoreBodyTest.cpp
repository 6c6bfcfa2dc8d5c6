/*
 * Checks how the message store keeps message bodies in database columns and how it takes over
 * files of earlier layouts. One set of sample bodies serves most tests: they are written, read
 * back after a reopen or a move, and compared field by field. Files of version 1 and 2 are built
 * by hand in SQL, and opening a store on such a folder moves the file to version 3. The tests also
 * reach past the store with a database connection of their own, to damage rows or to look at what
 * was really written. Rows that make no valid body are to be skipped, not to fail the load.
 */
#include "platform/im/ImBodyColumns.h"
#include "platform/im/ImDatabase.h"
#include "platform/im/ImJsonCodec.h"
#include "platform/im/ImStore.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace qzv::test {
namespace {

const ImConversationId withBob = ImConversationId::withUser(ImUserName("bob"));
// Passed as the upper time limit of messagesBefore(), so no message is left out for being too new.
constexpr std::int64_t later = std::numeric_limits<std::int64_t>::max();

// The key of bob's message `id` in the conversation with him.
ImMessageKey bobs(const std::string& id) { return ImMessageKey{withBob, ImUserName("bob"), ImMessageId(id)}; }

// Every kind of body, with the fields the store keeps set to values that are
// not their defaults.
struct BodyCase {
  // Shown in the trace when a check fails, to tell which body it was.
  const char* name;
  ImMessageBody body;
};

// Local paths lie under `files`, as the store does not accept a body whose file is outside that
// folder. The order matters to the tests: they take [0] as a text, [1] as a full image and [3] as
// a video.
std::vector<BodyCase> everyKind(const std::filesystem::path& files) {
  ImMessageBody image;
  image.type = ImBodyType::image;
  image.displayName = "海边.jpg";
  image.remotePath = "file-img_01";
  image.thumbnailRemotePath = "thumb-img_01";
  image.localPath = files / "img-1.jpg";
  image.thumbnailLocalPath = files / "img-1-thumb.jpg";
  image.size = ImSize{1024, 768};
  image.thumbnailSize = ImSize{120, 90};
  // The picture and its thumbnail get different states, so a mix-up of the two columns would show.
  // The sizes differ for the same reason.
  image.downloadState = ImDownloadState::downloading;
  image.thumbnailDownloadState = ImDownloadState::failed;

  // Has no remote path and no thumbnail, so the store must bring back empty fields as empty.
  ImMessageBody unsentImage;
  unsentImage.type = ImBodyType::image;
  unsentImage.displayName = "mine.png";
  unsentImage.localPath = files / "mine.png";
  unsentImage.size = ImSize{640, 480};

  ImMessageBody video;
  video.type = ImBodyType::video;
  video.displayName = "clip.mp4";
  video.remotePath = "vid-7";
  video.localPath = files / "clip.mp4";
  video.downloadState = ImDownloadState::failed;

  ImMessageBody voice;
  voice.type = ImBodyType::voice;
  voice.displayName = "voice.amr";
  voice.remotePath = "voice-3";
  voice.duration = 59;
  voice.downloadState = ImDownloadState::downloaded;

  return {
      {"text", ImMessageBody::makeText("你好 [:D] \"quoted\" {json}")},
      {"image", image},
      {"image not uploaded yet", unsentImage},
      {"video", video},
      {"voice without a local file", voice},
      {"location", ImMessageBody::makeLocation(-33.8568, 151.2153, "悉尼 Bennelong Point")},
      {"location at the edge", ImMessageBody::makeLocation(90, -180, "")},
  };
}

// The fields the store keeps (the sending quality is not kept).
auto keptFields(const ImMessageBody& body) {
  // std::tie holds references, not copies, so the result may be used only while the body lives.
  // Both tuples are compared within one expression below. A new field that the store keeps has to
  // be added here, or no test will compare it.
  return std::tie(body.type, body.text, body.displayName, body.size.width, body.size.height, body.thumbnailSize.width,
                  body.thumbnailSize.height, body.localPath, body.thumbnailLocalPath, body.remotePath,
                  body.thumbnailRemotePath, body.downloadState, body.thumbnailDownloadState, body.duration,
                  body.coordinate.latitude, body.coordinate.longitude, body.address);
}

void expectSameBody(const ImMessageBody& actual, const ImMessageBody& expected) {
  EXPECT_EQ(keptFields(actual), keptFields(expected));
}

// Read flag and extension follow from the timestamp, so neighbouring messages differ. At 1000 the
// message is read and "isPlayed" is false, since 1000 % 3 is 1; at 1001 it is unread; at 1002 it
// is read and "isPlayed" is true.
ImMessage messageWith(const std::string& id, const ImMessageBody& body, std::int64_t timestamp) {
  ImMessage message;
  message.id = ImMessageId(id);
  message.from = ImUserName("bob");
  message.conversation = withBob;
  message.timestamp = timestamp;
  message.isRead = timestamp % 2 == 0;
  message.deliveryState = ImDeliveryState::delivered;
  message.setExt(Json{{"isPlayed", timestamp % 3 == 0}});
  message.bodies.push_back(body);
  return message;
}

std::int64_t count(ImDatabase& db, const std::string& sql) {
  auto query = db.prepare(sql);
  return query.step() ? query.integer(0) : -1;
}

// A store file as the earlier version wrote it: each body one JSON text.
class VersionOneFile {
 public:
  // Creates the tables and marks the file as version 1, the number a store finds on opening. The
  // id alone is unique here, so two senders could not use the same one. The conversation with bob
  // is entered once, because the rows added below all belong to it.
  explicit VersionOneFile(const std::filesystem::path& folder) : db_(folder / ImStore::databaseName) {
    db_.exec(R"sql(
CREATE TABLE conversations(partner TEXT NOT NULL, is_group INTEGER NOT NULL,
  PRIMARY KEY(partner, is_group)) WITHOUT ROWID;
CREATE TABLE messages(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, partner TEXT NOT NULL,
  is_group INTEGER NOT NULL, sender TEXT NOT NULL, timestamp INTEGER NOT NULL, is_read INTEGER NOT NULL,
  is_read_acked INTEGER NOT NULL, delivery INTEGER NOT NULL, body TEXT NOT NULL, ext TEXT);
CREATE INDEX messages_by_time ON messages(partner, is_group, timestamp, seq);
CREATE INDEX messages_unread ON messages(partner, is_group) WHERE is_read = 0;
CREATE TABLE cache(key TEXT PRIMARY KEY, value TEXT NOT NULL);
INSERT INTO conversations VALUES('bob', 0);
PRAGMA user_version = 1;
)sql");
  }

  void add(const ImMessage& message) { addRaw(message, toJsonText(imjson::bodyToStore(message.body()))); }
  // A row whose body text is `body` as it stands.
  void addRaw(const ImMessage& message, const std::string& body) {
    // Partner and group flag are fixed to bob's conversation, whatever the message says, and the
    // read acknowledgement is always 0. The body goes in unchecked, which lets a test store broken
    // JSON.
    auto insert = db_.prepare(
        "INSERT INTO messages(id, partner, is_group, sender, timestamp, is_read, is_read_acked, delivery, body, ext) "
        "VALUES(?1, 'bob', 0, ?2, ?3, ?4, 0, ?5, ?6, ?7)");
    insert.bind(1, message.id.text()).bind(2, message.from.text()).bind(3, message.timestamp);
    insert.bind(4, std::int64_t{message.isRead}).bind(5, static_cast<std::int64_t>(message.deliveryState));
    insert.bind(6, body).bind(7, toJsonText(message.ext()));
    insert.step();
  }
  // Gives a test the open connection, to change the file in ways the store itself would not.
  ImDatabase& db() { return db_; }

 private:
  ImDatabase db_;
};

TEST(ImStoreBodyTest, EveryKindOfBodyComesBackAfterAReopenAndAfterEachRewrite) {
  TempDir folder;
  std::filesystem::path files = folder.path() / "files";
  auto cases = everyKind(files);
  {
    // The block closes this store, so the checks below read from the file and not from anything
    // held in memory.
    ImStore store(folder.path());
    for (std::size_t i = 0; i < cases.size(); ++i)
      ASSERT_TRUE(store.addMessage(messageWith("m" + std::to_string(i), cases[i].body, 1000 + i)));
  }
  ImStore store(folder.path());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    auto stored = store.message(bobs("m" + std::to_string(i)));
    ASSERT_TRUE(stored);
    expectSameBody(stored->body(), cases[i].body);
  }
  // A rewrite may change the kind; what it writes replaces every field.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // Takes the following case and wraps round at the end: the text row receives the image, and
    // the last location receives the text. Fields of the old kind that were left standing would
    // break the comparison.
    const ImMessageBody& next = cases[(i + 1) % cases.size()].body;
    store.updateBody(bobs("m" + std::to_string(i)), next);
    expectSameBody(store.message(bobs("m" + std::to_string(i)))->body(), next);
    ImMessage sent = messageWith("m" + std::to_string(i), cases[i].body, 5000 + i);
    sent.deliveryState = ImDeliveryState::failed;
    // Writes the original body back together with a new state and time, so one call has to replace
    // the body, the delivery state and the timestamp.
    store.updateDelivery(sent);
    auto delivered = store.message(ImMessageKey::of(sent));
    expectSameBody(delivered->body(), cases[i].body);
    EXPECT_EQ(delivered->deliveryState, ImDeliveryState::failed);
    EXPECT_EQ(delivered->timestamp, sent.timestamp);
  }
}

// Seven sound rows and three unreadable ones are written in the old layout. The store must load
// the seven unchanged and leave the three out without failing.
TEST(ImStoreBodyTest, AnEarlierFileOpensWithEveryMessageAndSkipsTheBodiesItCouldNeverRead) {
  TempDir folder;
  std::filesystem::path files = folder.path() / "files";
  auto cases = everyKind(files);
  std::vector<ImMessage> written;
  {
    VersionOneFile older(folder.path());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // Two messages of one millisecond keep the order they were stored in.
      written.push_back(messageWith("m" + std::to_string(i), cases[i].body, 1000 + std::int64_t(i / 2)));
      older.add(written.back());
      // Puts the unreadable rows after m2 and before m3. Those two share the millisecond 1001 with
      // them (2 / 2 and 3 / 2 both give 1), so skipping happens in the middle of a run with equal
      // times.
      if (i == 2) {
        older.addRaw(messageWith("cut", cases[0].body, 1001), R"({"type":1,"te)");
        older.addRaw(messageWith("unknown-kind", cases[0].body, 1001), R"({"type":9,"text":"x"})");
        older.addRaw(messageWith("outside-files", cases[3].body, 1001),
                     R"({"type":3,"file":"v","name":"n","local":"../../secret","state":1})");
      }
    }
  }
  // The first pass moves the file to the new layout; the second opens the moved file and must find
  // the same messages.
  for (int reopen = 0; reopen < 2; ++reopen) {
    SCOPED_TRACE(reopen ? "reopened" : "moved");
    ImStore store(folder.path());
    auto loaded = store.messagesBefore(withBob, 50, later);
    ASSERT_EQ(loaded.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      SCOPED_TRACE(cases[i].name);
      EXPECT_EQ(loaded[i]->id, written[i].id);
      EXPECT_EQ(loaded[i]->timestamp, written[i].timestamp);
      EXPECT_EQ(loaded[i]->isRead, written[i].isRead);
      EXPECT_EQ(loaded[i]->ext(), written[i].ext());
      expectSameBody(loaded[i]->body(), written[i].body());
    }
    for (const char* unreadable : {"cut", "unknown-kind", "outside-files"})
      EXPECT_EQ(store.message(bobs(unreadable)), nullptr) << unreadable;
    // The latest message is m6 at 1003, the only one of the seven with that time.
    EXPECT_EQ(store.conversation(withBob).latestMessage->id, written.back().id);
  }
  {
    // A message stored after the move comes after those of its millisecond.
    ImStore store(folder.path());
    // Takes the same millisecond as m6, so only the order of storing can put it last.
    ImMessage next = messageWith("next", ImMessageBody::makeText("next"), written.back().timestamp);
    ASSERT_TRUE(store.addMessage(next));
    auto latest = store.messagesBefore(withBob, 2, later);
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest[0]->id, written.back().id);
    EXPECT_EQ(latest[1]->id.text(), "next");
  }
  ImDatabase db(folder.path() / ImStore::databaseName);
  EXPECT_EQ(count(db, "PRAGMA user_version"), 3);
  // The move drops no row: seven sound ones, the three unreadable ones and "next" make 7 + 4 = 11.
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM messages"), static_cast<std::int64_t>(written.size() + 4));
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM messages WHERE text = '{\"type\":1,\"te'"), 1)
      << "an unreadable body keeps its text";
}

// Version 2 already has body columns but still holds ids unique across senders. The move must lift
// that and keep each row with its sequence number.
TEST(ImStoreBodyTest, AVersionTwoFileKeepsEveryRowAndThenTakesAnIdReusedByAnotherSender) {
  TempDir folder;
  ImMessageBody picture = everyKind(folder.path() / "files")[1].body;
  {
    ImDatabase db(folder.path() / ImStore::databaseName);
    // The body columns come from the definitions the store itself uses, so only the rest of the
    // table is spelled out as version 2 had it.
    db.exec("CREATE TABLE conversations(partner TEXT NOT NULL, is_group INTEGER NOT NULL, "
            "PRIMARY KEY(partner, is_group)) WITHOUT ROWID;"
            "CREATE TABLE cache(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
            "CREATE TABLE messages(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, "
            "partner TEXT NOT NULL, is_group INTEGER NOT NULL, sender TEXT NOT NULL, timestamp INTEGER NOT NULL, "
            "is_read INTEGER NOT NULL, is_read_acked INTEGER NOT NULL, delivery INTEGER NOT NULL, ext TEXT, " +
            std::string(imbody::definitions) +
            ");"
            "CREATE INDEX messages_by_time ON messages(partner, is_group, timestamp, seq);"
            "CREATE INDEX messages_unread ON messages(partner, is_group) WHERE is_read = 0;"
            "INSERT INTO conversations VALUES('bob', 0);"
            "PRAGMA user_version = 2;");
    // Two rows of one millisecond: the move keeps their order numbers, and so their order.
    db.exec("INSERT INTO messages(seq, id, partner, is_group, sender, timestamp, is_read, is_read_acked, delivery, "
            "ext, body_type, text) VALUES(7, 'm1', 'bob', 0, 'bob', 1000, 1, 1, 2, '{\"isPlayed\":true}', 1, 'first'),"
            "(3, 'm2', 'bob', 0, 'alice', 1000, 1, 0, 3, NULL, 1, 'second')");
  }
  {
    ImStore store(folder.path());
    auto loaded = store.messagesBefore(withBob, 20, later);
    ASSERT_EQ(loaded.size(), 2u);
    // Both rows have the time 1000, so the sequence number decides: m2 with 3 comes before m1 with
    // 7, although m1 was inserted first.
    EXPECT_EQ(loaded[0]->body().text, "second");
    EXPECT_EQ(loaded[0]->from, ImUserName("alice"));
    EXPECT_EQ(loaded[0]->deliveryState, ImDeliveryState::failed);
    EXPECT_EQ(loaded[1]->body().text, "first");
    EXPECT_TRUE(loaded[1]->isRead);
    EXPECT_TRUE(loaded[1]->isReadAcked);
    EXPECT_EQ(loaded[1]->ext(), (Json{{"isPlayed", true}}));
    // bob reuses alice's id: both are kept.
    EXPECT_TRUE(store.addMessage(messageWith("m2", picture, 3000)));
    // Here the sender is the same as well: m1 is already bob's, so the second message with that id
    // is refused.
    EXPECT_FALSE(store.addMessage(messageWith("m1", picture, 3000)));
  }
  ImDatabase db(folder.path() / ImStore::databaseName);
  EXPECT_EQ(count(db, "PRAGMA user_version"), 3);
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM messages WHERE id = 'm2'"), 2);
  // The row keeps the number 7 it had before the move instead of being numbered anew.
  EXPECT_EQ(count(db, "SELECT seq FROM messages WHERE id = 'm1'"), 7);
  // The earlier table is renamed to this during the move and must be gone once it is done.
  EXPECT_EQ(count(db, "SELECT COUNT(*) FROM sqlite_schema WHERE name = 'messages_earlier'"), 0);
  ImStore reopened(folder.path());
  expectSameBody(reopened.message(bobs("m2"))->body(), picture);
}

// Makes the move fail part way and checks that the file is still a complete version 1, which a
// later attempt can move.
TEST(ImStoreBodyTest, AMoveThatFailsLeavesTheEarlierFileAsItWas) {
  TempDir folder;
  {
    VersionOneFile older(folder.path());
    older.add(messageWith("kept", ImMessageBody::makeText("still here"), 1000));
    // Something else holds the name the move needs for the earlier table.
    older.db().exec("CREATE TABLE messages_earlier(x)");
  }
  // The name is taken, so the move cannot set the old table aside, and the error leaves the
  // constructor.
  EXPECT_THROW(ImStore{folder.path()}, ImDatabaseError);
  {
    ImDatabase db(folder.path() / ImStore::databaseName);
    EXPECT_EQ(count(db, "PRAGMA user_version"), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM messages WHERE body LIKE '%still here%'"), 1);
    // Both indexes of the old table must still be there. SQLite's automatic index for the unique
    // id is not counted, as its name begins with "sqlite_".
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM sqlite_schema WHERE type = 'index' AND name LIKE 'messages_%'"), 2);
    // Clears the obstacle, so the next opening can carry out the move that failed.
    db.exec("DROP TABLE messages_earlier");
  }
  ImStore store(folder.path());
  EXPECT_EQ(store.message(bobs("kept"))->body().text, "still here");
}

// The older file lies in a folder of its own and is read into a store that already has a message,
// so ids can meet.
TEST(ImStoreBodyTest, ImportingAnEarlierFileMovesItsBodiesIntoColumns) {
  TempDir older, current;
  // The sample paths lie under the importing store's folder, not the older one, since that is
  // where the imported bodies are expected to point.
  std::filesystem::path files = current.path() / "files";
  auto cases = everyKind(files);
  {
    VersionOneFile file(older.path());
    for (std::size_t i = 0; i < cases.size(); ++i) file.add(messageWith("m" + std::to_string(i), cases[i].body, 1000 + i));
    file.addRaw(messageWith("cut", cases[0].body, 2000), R"({"type":)");
  }
  ImStore store(current.path());
  // Has the same id and sender as the first message of the older file but another text, which
  // shows which of the two survives.
  store.addMessage(messageWith("m0", ImMessageBody::makeText("mine"), 1000));
  EXPECT_TRUE(store.importFrom(older.path() / ImStore::databaseName));
  EXPECT_EQ(store.message(bobs("m0"))->body().text, "mine") << "a message already here is kept";
  for (std::size_t i = 1; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    auto imported = store.message(bobs("m" + std::to_string(i)));
    ASSERT_TRUE(imported);
    expectSameBody(imported->body(), cases[i].body);
  }
  // The store's own m0 and the six imported messages m1 to m6 make seven, as many as there are
  // cases. The cut row is not loaded.
  EXPECT_EQ(store.messagesBefore(withBob, 50, later).size(), cases.size());
  // The same file again brings nothing new, and the answer is false.
  EXPECT_FALSE(store.importFrom(older.path() / ImStore::databaseName));
}

TEST(ImStoreBodyTest, ARowWhoseColumnsMakeNoBodyIsSkipped) {
  // Each entry is the SET part of an UPDATE on a plain text message, so the columns it does not
  // name keep the values of that text. Limits are passed by the smallest step where that is
  // simple: latitude 91 where 90 is accepted above, and 86401 seconds where a day has 86400.
  const std::vector<std::pair<const char*, const char*>> damages = {
      {"unknown kind", "body_type = 9"},
      {"empty text", "text = ''"},
      {"file outside the files folder", "body_type = 3, local = '../outside'"},
      {"unsafe file id", "body_type = 5, remote = 'a/b'"},
      {"download state out of range", "body_type = 2, state = 7"},
      {"picture too large", "body_type = 2, width = 100000"},
      {"latitude out of range", "body_type = 4, latitude = 91"},
      {"voice longer than a day", "body_type = 5, duration = 86401"},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    TempDir folder;
    ImStore store(folder.path());
    ASSERT_TRUE(store.addMessage(messageWith("damaged", ImMessageBody::makeText("a"), 1000)));
    ASSERT_TRUE(store.addMessage(messageWith("whole", ImMessageBody::makeText("b"), 2000)));
    // Changes the row through a second connection while the store stays open. The temporary is
    // closed at the end of the statement, and the store must then judge the row as it now stands
    // in the file.
    ImDatabase(folder.path() / ImStore::databaseName)
        .exec(std::string("UPDATE messages SET ") + damage + " WHERE id = 'damaged'");
    EXPECT_EQ(store.message(bobs("damaged")), nullptr);
    auto loaded = store.messagesBefore(withBob, 20, later);
    // The damaged row must not take the sound one with it: the list is shorter by one and the load
    // does not fail.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->id.text(), "whole");
  }
}

}  // namespace
}  // namespace qzv::test
