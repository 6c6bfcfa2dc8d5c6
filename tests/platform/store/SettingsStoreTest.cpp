/*
 * Checks the settings store against its real SQLite file, from name mapping and JSON round trips
 * to sharing between clients and recovery from damage. Values go in through one client and are
 * read back through the same client, a restarted one or a second one on the same folder, so the
 * file is the state they share. RawSettings opens that file separately, to see the exact rows or
 * to plant values the store would not write itself. The damage tests close one client before
 * altering the file and starting the next.
 */
#include "platform/store/SettingsStore.h"

#include "tests/platform/store/StoreFiles.h"
#include "tests/support/TestApp.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace qzv {
namespace {

using test::contains;

// Direct access to the store's file, beside the store, as another program would have.
class RawSettings {
 public:
  // SQLITE_OPEN_CREATE is left out, so opening succeeds only once the store has made its file;
  // write at least one value through the store first.
  explicit RawSettings(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  }
  // The destructor closes the connection, so copying is deleted to keep two objects from closing
  // the same handle. Tests use it as a temporary, which ends the connection with the statement.
  ~RawSettings() { sqlite3_close(db_); }
  RawSettings(const RawSettings&) = delete;
  RawSettings& operator=(const RawSettings&) = delete;

  // Every (scope, key) pair stored: scope 0 for settings, 1 for plain keys.
  std::set<std::pair<int, std::string>> keys() {
    std::set<std::pair<int, std::string>> found;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT scope, key FROM settings", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
      found.emplace(sqlite3_column_int(statement, 0), reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    sqlite3_finalize(statement);
    return found;
  }

  // Overwrites the stored text of one key, bypassing the store's encoding. The match is on key
  // alone, not scope, so a key present both as a setting and as a plain key would change two rows
  // and fail the count of one. A key that isn't stored changes none and fails as well.
  void replaceValue(const std::string& key, const std::string& stored) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "UPDATE settings SET value = ?1 WHERE key = ?2", -1, &statement, nullptr);
    // The length of -1 makes SQLite read up to the first NUL, so replacement text cannot hold one.
    // SQLITE_TRANSIENT makes it take its own copy of the bytes.
    sqlite3_bind_text(statement, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    EXPECT_EQ(sqlite3_changes(db_), 1) << key;
    sqlite3_finalize(statement);
  }

 private:
  sqlite3* db_ = nullptr;
};

class SettingsStoreTest : public ::testing::Test {
 protected:
  SettingsStore& store() { return app->shared<SettingsStore>(); }
  test::TestApp app;
};

TEST_F(SettingsStoreTest, NamesAreStoredUpperCasedWithAPrefixAndSeparatorsAsUnderscores) {
  // Dots, hyphens and slashes become underscores, so "reg-pid/2" ends as QZV_REG_PID_2, while a
  // space stays. Upper-casing reaches beyond ASCII, as "café" shows, and characters without case
  // pass through. An empty name is still valid and is stored under the bare prefix.
  const struct {
    const char* name;
    const char* stored;
  } cases[] = {
      {"userModel", "QZV_USERMODEL"},
      {"select.type", "QZV_SELECT_TYPE"},
      {"reg-pid/2", "QZV_REG_PID_2"},
      {"already_ok", "QZV_ALREADY_OK"},
      {"已选 market", "QZV_已选 MARKET"},
      {"café", "QZV_CAFÉ"},
      {"", "QZV_"},
  };
  std::set<std::pair<int, std::string>> expected;
  for (const auto& c : cases) {
    EXPECT_EQ(SettingsStore::storedKey(c.name), c.stored) << c.name;
    ASSERT_TRUE(store().set(c.name, c.name));
    expected.emplace(0, c.stored);
  }
  EXPECT_EQ(RawSettings(store().path()).keys(), expected);
}

// The mapping loses information: "select.type", "SELECT-TYPE" and "Select_Type" all become
// QZV_SELECT_TYPE. Names that differ only in case or separators therefore overwrite and remove
// each other's value.
TEST_F(SettingsStoreTest, NamesWithOneStoredFormShareTheirValue) {
  ASSERT_TRUE(store().set("select.type", "one"));
  EXPECT_EQ(store().text("SELECT-TYPE"), "one");
  ASSERT_TRUE(store().remove("Select_Type"));
  EXPECT_FALSE(store().has("select.type"));
}

TEST_F(SettingsStoreTest, EveryKindOfJsonValueSurvivesARestart) {
  // Several values are picked for what a careless encoding would lose. 9007199254740993 is 2^53 +
  // 1, which a double cannot hold, and 18446744073709551615 is the largest unsigned 64-bit
  // integer. The string of explicit length 10 carries a NUL in its middle, and the empty string,
  // object and array must not turn into absence.
  const std::vector<Json> values = {
      "logined",
      "",
      "中文 \"quoted\" \\ back\nline\ttab",
      std::string("nul\0inside", 10),
      0,
      -42,
      9007199254740993LL,
      18446744073709551615ULL,
      0.1,
      -1.5e300,
      true,
      false,
      Json::object(),
      Json::array(),
      *parseJson(R"({"1":"1","0":"0","nested":{"list":[1,"two",null,{"x":2.5}]}})"),
      *parseJson(R"([{"name":"大号","price":"12.50"},[],null])"),
  };
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_TRUE(store().set("value" + std::to_string(i), values[i]));
  }
  app.restart();
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto read = store().value("value" + std::to_string(i));
    ASSERT_TRUE(read) << i;
    EXPECT_EQ(*read, values[i]) << i;
    EXPECT_EQ(read->type_name(), values[i].type_name()) << i;
    // JSON equality treats 1 and 1.0 as equal and type_name says "number" for both, so neither
    // check above would notice an integer coming back as a float.
    EXPECT_EQ(read->is_number_float(), values[i].is_number_float()) << i;
  }
}

// Both std::nullopt and JSON null mean "nothing to write": the call reports success and the
// earlier value stays. To clear a setting, call remove. For a name never set, such as regNick,
// such a write must not create an entry either.
TEST_F(SettingsStoreTest, WritingAnAbsentValueLeavesTheSettingAsItWas) {
  ASSERT_TRUE(store().set("loginStatus", "logined"));
  ASSERT_TRUE(store().setArchive("userModel", Json{{"user_id", "7"}}));
  ASSERT_TRUE(store().setPlain("showTab", "chat"));
  EXPECT_TRUE(store().set("loginStatus", std::nullopt));
  EXPECT_TRUE(store().set("loginStatus", Json()));
  EXPECT_TRUE(store().setArchive("userModel", std::nullopt));
  EXPECT_TRUE(store().setPlain("showTab", Json()));
  EXPECT_TRUE(store().set("regNick", std::nullopt));
  app.restart();
  EXPECT_EQ(store().text("loginStatus"), "logined");
  EXPECT_EQ(store().archive("userModel"), (Json{{"user_id", "7"}}));
  EXPECT_EQ(store().plainValue("showTab"), Json("chat"));
  EXPECT_FALSE(store().has("regNick"));
}

TEST_F(SettingsStoreTest, ReadsAsTextIntegerAndPresence) {
  // Text and integer reads convert in both directions: the number 12 reads as "12" and the string
  // "12" as 12. Blanks around digits are ignored for the integer but kept in the text. An empty
  // string is present yet has no integer, which separates it from an absent value that also reads
  // as "".
  const struct {
    std::optional<Json> stored;
    std::string text;
    std::optional<long long> integer;
    bool present;
  } cases[] = {
      {Json("12"), "12", 12, true},
      {Json(12), "12", 12, true},
      {Json(" 3 "), " 3 ", 3, true},
      {Json("一"), "一", std::nullopt, true},
      {Json(""), "", std::nullopt, true},
      {std::nullopt, "", std::nullopt, false},
  };
  for (const auto& c : cases) {
    // Setting std::nullopt leaves the old value in place, so without this removal the last row
    // would still find the empty string of the row before it and count as present.
    store().remove("changePohotoIndex");
    ASSERT_TRUE(store().set("changePohotoIndex", c.stored));
    SCOPED_TRACE(c.stored ? toJsonText(*c.stored) : "absent");
    EXPECT_EQ(store().text("changePohotoIndex"), c.text);
    EXPECT_EQ(store().integer("changePohotoIndex"), c.integer);
    EXPECT_EQ(store().has("changePohotoIndex"), c.present);
  }
}

TEST_F(SettingsStoreTest, KeysWithOddCharactersKeepTheirOwnValues) {
  // These keys would break or alter a statement built by pasting text together: quotes, a whole
  // SQL command, a parameter marker and printf directives. Each is used both as a setting and as a
  // plain key with different values, so a mix-up between the two kinds shows too.
  const std::vector<std::string> keys = {
      "it's", "say \"hi\"", "中文键", "100%", "with space", "'; DROP TABLE settings; --", "?1", "a\\b", "%s%n",
  };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(store().set(keys[i], "setting " + std::to_string(i)));
    ASSERT_TRUE(store().setPlain(keys[i], "plain " + std::to_string(i)));
  }
  app.restart();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store().text(keys[i]), "setting " + std::to_string(i)) << keys[i];
    EXPECT_EQ(store().plainValue(keys[i]), Json("plain " + std::to_string(i))) << keys[i];
  }
  // Nine keys in two scopes must give 18 separate rows, which also proves that the settings table
  // outlived the DROP TABLE key.
  EXPECT_EQ(RawSettings(store().path()).keys().size(), 2 * keys.size());
}

// Both clients stay open throughout, so a store may not answer from values it remembered earlier:
// the removal made by the second client has to show in the first one's next read.
TEST_F(SettingsStoreTest, AnotherClientOnTheFolderReadsAWriteAtOnce) {
  ASSERT_TRUE(store().set("token", "0a1b"));
  test::TestApp other(app.dataDir());
  EXPECT_EQ(other->shared<SettingsStore>().text("token"), "0a1b");
  ASSERT_TRUE(other->shared<SettingsStore>().remove("token"));
  EXPECT_FALSE(store().has("token"));
}

TEST_F(SettingsStoreTest, AFreshFolderGetsItsFileAtTheFirstWriteAndBothClientsSeeIt) {
  const std::filesystem::path file = app.dataDir() / "settings.sqlite";
  test::TestApp other(app.dataDir());
  // The reader is queried before any file exists and again after the first client has made it. A
  // store that remembered "no file" from its first look would miss the later value.
  auto& reader = other->shared<SettingsStore>();
  EXPECT_FALSE(store().has("isFirst"));
  EXPECT_TRUE(store().remove("loginStatus"));
  EXPECT_FALSE(reader.has("isFirst"));
  EXPECT_FALSE(std::filesystem::exists(file)) << "reads and removes made the file";

  ASSERT_TRUE(store().set("isFirst", "second"));
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The other client read the fresh folder before the file was made.
  EXPECT_EQ(reader.text("isFirst"), "second");
  ASSERT_TRUE(reader.remove("isFirst"));
  EXPECT_FALSE(store().has("isFirst"));
  app.restart();
  EXPECT_FALSE(store().has("isFirst"));
  ASSERT_TRUE(store().set("loginStatus", "logined"));
  EXPECT_EQ(reader.text("loginStatus"), "logined");
}

TEST_F(SettingsStoreTest, AWriteIsKeptWhenTheClientDiesRightAfterIt) {
  const auto folder = app.dataDir();
  // The earlier value tells the outcomes apart: a lost write would read "first" after the restart,
  // a kept one "second".
  store().set("isFirst", "first");
  test::runInClientThatDiesAfterwards([&] {
    // The child builds a client of its own instead of calling store(), because an SQLite
    // connection must not be carried across a fork.
    test::TestApp client(folder);
    auto& settings = client->shared<SettingsStore>();
    return settings.set("isFirst", "second") && settings.setArchive("userModel", Json{{"user_id", 9}}) &&
           settings.setPlain("showTab", "chat");
  });
  app.restart();
  EXPECT_EQ(store().text("isFirst"), "second");
  EXPECT_EQ(store().archive("userModel"), (Json{{"user_id", 9}}));
  EXPECT_EQ(store().plainValue("showTab"), Json("chat"));
}

TEST_F(SettingsStoreTest, ArchivesKeepDictionariesAndListsUnderTheirName) {
  const Json user = *parseJson(R"({"user_id":"7","user_nick":"小明","user_imgs":[{"img_url":"a.jpg"}]})");
  const Json extras = *parseJson(R"([{"name":"大号","price":"12.50"},{"name":"小号","price":"0.10"}])");
  ASSERT_TRUE(store().setArchive("userModel", user));
  ASSERT_TRUE(store().setArchive("extraArray", extras));
  ASSERT_TRUE(store().set("loginStatus", "logined"));
  app.restart();
  EXPECT_EQ(store().archive("userModel"), user);
  EXPECT_EQ(store().archive("extraArray"), extras);
  // A setting written with set is no archive, so reading it as one gives nullopt, the same as a
  // name that was never stored.
  EXPECT_EQ(store().archive("loginStatus"), std::nullopt);
  EXPECT_EQ(store().archive("selectAddr"), std::nullopt);

  // Only objects and arrays can be archived. A refused value returns false and must not disturb
  // the archive already under that name.
  EXPECT_FALSE(store().setArchive("userModel", "not a tree"));
  EXPECT_FALSE(store().setArchive("userModel", 7));
  EXPECT_EQ(store().archive("userModel"), user);
}

TEST_F(SettingsStoreTest, AnUnreadableArchiveReadsAsAbsent) {
  // The first five entries each spoil one part of the wrapper around an archive: a root that names
  // another archive, version 2, a value that is text, no value, and no archive or version mark.
  // The last two are a list in place of an object and text that is not JSON.
  const char* unreadable[] = {
      R"({"archive":"keyed","version":1,"root":"marketFilterData","value":{"a":1}})",
      R"({"archive":"keyed","version":2,"root":"userModel","value":{"a":1}})",
      R"({"archive":"keyed","version":1,"root":"userModel","value":"text"})",
      R"({"archive":"keyed","version":1,"root":"userModel"})",
      R"({"root":"userModel","value":{"a":1}})",
      R"(["archive","keyed"])",
      "{not json",
  };
  for (const char* stored : unreadable) {
    // A good archive is written again each round, so that the row exists for the update and the
    // null result comes from this round's text alone.
    ASSERT_TRUE(store().setArchive("userModel", Json{{"user_id", "7"}}));
    RawSettings(store().path()).replaceValue("QZV_USERMODEL", stored);
    EXPECT_EQ(store().archive("userModel"), std::nullopt) << stored;
  }
  // The row still holds "{not json" from the last round, so the ordinary read has to treat
  // unparsable text as absent too.
  EXPECT_EQ(store().value("userModel"), std::nullopt);
}

TEST_F(SettingsStoreTest, PlainKeysAreStoredAsGivenAndApartFromSettings) {
  ASSERT_TRUE(store().setPlain("showTab", "chat"));
  EXPECT_EQ(store().value("showTab"), std::nullopt);
  ASSERT_TRUE(store().set("showTab", "market"));
  // This plain key spells exactly the stored form of the setting "showTab". Only the scope column
  // separates the two rows, so both must keep their values, and removing the setting later must
  // leave this one.
  ASSERT_TRUE(store().setPlain("QZV_SHOWTAB", 1));
  EXPECT_EQ(store().plainValue("showTab"), Json("chat"));
  EXPECT_EQ(store().text("showTab"), "market");
  EXPECT_EQ(RawSettings(store().path()).keys(),
            (std::set<std::pair<int, std::string>>{{0, "QZV_SHOWTAB"}, {1, "showTab"}, {1, "QZV_SHOWTAB"}}));

  ASSERT_TRUE(store().removePlain("showTab"));
  EXPECT_EQ(store().plainValue("showTab"), std::nullopt);
  EXPECT_EQ(store().text("showTab"), "market");
  ASSERT_TRUE(store().remove("showTab"));
  EXPECT_EQ(store().plainValue("QZV_SHOWTAB"), Json(1));

  const Json requests = *parseJson(R"([{"applicantUsername":"b7","reason":"hi"},{"applicantUsername":"c9"}])");
  ASSERT_TRUE(store().setPlainArchive("a3f9e1", requests));
  app.restart();
  EXPECT_EQ(store().plainArchive("a3f9e1"), requests);
  EXPECT_EQ(store().archive("a3f9e1"), std::nullopt);
  // Plain keys get no upper-casing, so a different case is a different key, unlike with settings.
  EXPECT_EQ(store().plainArchive("A3F9E1"), std::nullopt);
}

// A settings file damaged between two clients, with the damage that does it.
struct Damage {
  const char* name;
  // Takes the bytes of the sound file and returns those to put in its place. As a plain function
  // pointer it accepts only lambdas without captures.
  std::string (*apply)(const std::string& sound);
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name with it.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedSettingsTest : public ::testing::TestWithParam<Damage> {};

// Three clients follow one another on one folder. The first fills the file and is closed by its
// scope before the bytes change, the second must notice the damage and start empty, and the third
// proves that the replacement is sound by reading "again" and logging nothing about damage.
TEST_P(DamagedSettingsTest, IsMovedAsideReportedAndReplacedByAnEmptyStore) {
  test::TempDir folder;
  std::filesystem::path file;
  {
    test::TestApp first(folder.path());
    auto& settings = first->shared<SettingsStore>();
    file = settings.path();
    // Twenty values of 1000 bytes push the file well past 4096 bytes, so the cases that spoil or
    // cut off its later part have real content to hit.
    for (int i = 0; i < 20; ++i) {
      ASSERT_TRUE(settings.set("filler" + std::to_string(i), std::string(1000, 'x')));
    }
    ASSERT_TRUE(settings.set("loginStatus", "logined"));
  }
  const std::string damaged = GetParam().apply(*readFile(file));
  test::overwrite(file, damaged);
  {
    test::TestApp second(folder.path());
    auto& settings = second->shared<SettingsStore>();
    EXPECT_FALSE(settings.has("loginStatus"));
    EXPECT_FALSE(settings.has("filler7"));
    EXPECT_TRUE(contains(second->log().text(), "W settings: " + file.string() + " is damaged"))
        << second->log().text();
    auto asides = test::filesStartingWith(folder.path(), "settings.sqlite.corrupt-");
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(readFile(asides[0]), damaged);
    ASSERT_TRUE(settings.set("loginStatus", "again"));
  }
  test::TestApp third(folder.path());
  EXPECT_EQ(third->shared<SettingsStore>().text("loginStatus"), "again");
  EXPECT_FALSE(contains(third->log().text(), "damaged"));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedSettingsTest,
    ::testing::Values(
        Damage{"Garbage", [](const std::string& sound) { return std::string(sound.size(), 'g'); }},
        Damage{"ShortGarbage", [](const std::string&) { return std::string("not a database"); }},
        Damage{"HeaderOverwritten",
               [](const std::string& sound) { return std::string(100, '\x5a') + sound.substr(100); }},
        Damage{"PagesOverwritten",
               [](const std::string& sound) {
                 std::string damaged = sound;
                 // The first 4096 bytes stay intact, so the header still looks right and the
                 // damage lies only further in. The pattern starts at 4096 * 7 = 28672, whose low
                 // byte is 0, and goes on with 7, 14 and so on.
                 for (std::size_t i = 4096; i < damaged.size(); ++i) damaged[i] = static_cast<char>(i * 7);
                 return damaged;
               }},
        Damage{"Truncated", [](const std::string& sound) { return sound.substr(0, sound.size() / 3); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreUnopenableTest, AFolderInTheFilesPlaceIsMovedAsideWithWhatItHoldsAndTheStoreStartsClean) {
  test::TestApp app;
  // The inner folder makes the obstacle non-empty, and finding it again under the new name shows
  // that it was moved whole and not deleted.
  std::filesystem::create_directories(app.dataDir() / "settings.sqlite" / "keep");
  auto& settings = app->shared<SettingsStore>();
  EXPECT_TRUE(settings.set("loginStatus", "logined"));
  EXPECT_EQ(settings.text("loginStatus"), "logined");
  EXPECT_TRUE(contains(app->log().text(), "W settings: "));
  auto aside = test::filesStartingWith(app.dataDir(), "settings.sqlite.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(aside[0] / "keep"));
}

}  // namespace
}  // namespace qzv
