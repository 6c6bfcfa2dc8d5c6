// The client's services started on a data folder with one damaged file: the
// damaged file is moved aside, the store starts clean and keeps what is
// written next, and the person at the terminal is told once. Also: what the
// client writes about its member is readable by the owner alone.
#include "app/ClientServices.h"
#include "platform/im/ImClient.h"
#include "platform/im/ImStore.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

namespace qzv::test {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders because the damage is done before any application has made the data
// folder. The stream is a temporary and closes at the end of its statement, so the bytes are in
// the file on return.
void write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// An SQLite file whose "settings" table has other columns.
void writeForeignDatabase(const fs::path& file) {
  fs::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The file is a sound database and opens without an error; only the columns of its table are
  // wrong.
  EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE settings(name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The names in `folder` that start with `prefix`.
std::vector<std::string> namesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ignored;
  // With the error code, a folder that is missing gives an empty list instead of an exception.
  for (const auto& entry : fs::directory_iterator(folder, ignored))
    if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename().string());
  return names;
}

// Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice in
// "aaa".
int countOf(const std::string& text, const std::string& piece) {
  int count = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// One kind of damage: how to make it, which path must be moved aside, and how to prove that the
// store works afterwards.
struct Damage {
  const char* what;
  std::function<void(const fs::path& data)> make;
  fs::path damaged;  // relative to the data folder
  // Uses the store and tells whether it kept what was written.
  std::function<bool(Application&)> startsClean;
};

bool settingsKeep(Application& app) {
  auto& settings = app.shared<SettingsStore>();
  // Reads the value back only if writing it succeeded; a store that opens but doesn't keep values
  // fails here.
  return settings.set("isFirst", Json(1)) && settings.integer("isFirst") == 1;
}

bool credentialsKeep(Application& app) {
  auto& credentials = app.shared<CredentialStore>();
  return credentials.setItem("secret", "kept") && credentials.item("secret") == "kept";
}

// The chat service answers: an unknown member is told the credentials are wrong.
bool chatServiceAnswers(Application& app) {
  ImClient* im = app.find<ImClient>();
  // A result of registerApp() that tests as true is an error, hence no negation here.
  if (!im || im->registerApp({app.settings().textOr("im_app_key", ""), "qzvTest"})) return false;
  auto outcome = im->login(ImUserName("nobody"), "secret");
  // Nobody has registered this member, so a login that succeeds is a failure of the check.
  if (outcome) return false;
  EXPECT_EQ(outcome.error().code, ImErrorCode::wrongCredentials) << outcome.error().description;
  return outcome.error().code == ImErrorCode::wrongCredentials;
}

TEST(DamagedFilesTest, EachDamagedFileIsMovedAsideTheStoreStartsCleanAndItIsSaidOnce) {
  const Damage cases[] = {
      {"settings: not a database",
       [](const fs::path& data) { write(data / "settings.sqlite", std::string(5000, '\x07')); }, "settings.sqlite",
       settingsKeep},
      {"settings: another schema", [](const fs::path& data) { writeForeignDatabase(data / "settings.sqlite"); },
       "settings.sqlite", settingsKeep},
      {"settings: a folder in its place",
       [](const fs::path& data) { fs::create_directories(data / "settings.sqlite" / "inside"); }, "settings.sqlite",
       settingsKeep},
      {"credentials: a damaged items file",
       [](const fs::path& data) {
         // The key has a size that is accepted, so the fault lies in the items file alone. The
         // next case damages the key instead.
         write(data / "credentials.key", std::string(32, 'k'));
         // The space after \x01 ends the escape; without it the "c" of "cut" would be read as
         // another hex digit.
         write(data / "credentials.sealed", "QZVC\x01 cut short");
       },
       "credentials.sealed", credentialsKeep},
      {"credentials: a key of the wrong size",
       [](const fs::path& data) { write(data / "credentials.key", "short"); }, "credentials.key", credentialsKeep},
      {"chat service state: empty", [](const fs::path& data) { write(data / "im-service" / "state.json", ""); },
       "im-service/state.json", chatServiceAnswers},
      {"chat service state: cut",
       [](const fs::path& data) { write(data / "im-service" / "state.json", R"({"accounts": {"a": {"sa)"); },
       "im-service/state.json", chatServiceAnswers},
      {"chat service state: wrong shape",
       [](const fs::path& data) { write(data / "im-service" / "state.json", R"({"accounts": {"a": 5}})"); },
       "im-service/state.json", chatServiceAnswers},
      {"chat service folder is a file", [](const fs::path& data) { write(data / "im-service", "a file"); },
       "im-service", chatServiceAnswers},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    const fs::path data = folder.path() / "data";
    // Must come before the application is made, so that the services find the damage when they
    // first open their files.
    c.make(data);
    testing::internal::CaptureStderr();
    std::string said;
    {
      TestApp app(data);
      installClientServices(app.app());
      EXPECT_TRUE(c.startsClean(app.app())) << "the store does not start clean";
      // Both stores are used in every case, whichever file is damaged, so a notice given only on
      // first use, or a second one, is still captured and counted.
      app.app().shared<SettingsStore>();
      app.app().shared<CredentialStore>().item("secret");
      // Taken while the application still exists, so nothing printed during its shutdown is
      // counted.
      said = testing::internal::GetCapturedStderr();
    }
    const fs::path damaged = data / c.damaged;
    // The search runs in the damaged file's own folder: for im-service/state.json it looks in
    // im-service for names that begin with "state.json.corrupt-".
    EXPECT_EQ(namesStartingWith(damaged.parent_path(), damaged.filename().string() + ".corrupt-").size(), 1u)
        << "not moved aside";
    EXPECT_EQ(countOf(said, "moved"), 1) << said;
    EXPECT_NE(said.find(damaged.filename().string()), std::string::npos) << said;
  }
}

// The counterpart to the damaged cases: two starts on one folder print nothing, and the second
// finds what the first has written. The inner blocks end the first application before the second
// opens the same files.
TEST(DamagedFilesTest, ASoundDataFolderStartsWithoutAWord) {
  TempDir folder;
  testing::internal::CaptureStderr();
  {
    TestApp app(folder.path() / "data");
    installClientServices(app.app());
    EXPECT_TRUE(settingsKeep(app.app()));
    EXPECT_TRUE(credentialsKeep(app.app()));
  }
  {
    TestApp again(folder.path() / "data");
    installClientServices(again.app());
    EXPECT_EQ(again->shared<SettingsStore>().integer("isFirst"), 1);
    EXPECT_EQ(again->shared<CredentialStore>().item("secret"), "kept");
  }
  // Read after both applications are gone, so their shutdown has to be silent as well.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(DamagedFilesTest, TheMembersFilesAreTheOwnersAlone) {
  TempDir folder;
  const fs::path data = folder.path() / "data";
  TestApp app(data);
  installClientServices(app.app());
  EXPECT_TRUE(settingsKeep(app.app()));
  EXPECT_TRUE(credentialsKeep(app.app()));
  EXPECT_TRUE(chatServiceAnswers(app.app()));
  // Adds a chat store below the data folder, so its files are among those checked.
  ImStore chats(data / "im" / "member");
  chats.addConversation(ImConversationId::withUser(ImUserName("friend")));
  if (UsageAnalytics* analytics = app->find<UsageAnalytics>()) analytics->event("opened");
  // Lets work that is still queued finish, so files written late are there before the walk begins.
  app->loop().runUntilIdle();

  // The mask leaves out special bits such as setgid; of the rest, the owner must have all and
  // nobody else any.
  EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    EXPECT_EQ(entry.status().permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none)
        << entry.path();
  }
  // Guards against a walk that finds few files or none, in which case the loop would pass without
  // checking much.
  EXPECT_GE(files, 4);
  EXPECT_TRUE(fs::exists(data / "settings.sqlite"));
}

}  // namespace
}  // namespace qzv::test
