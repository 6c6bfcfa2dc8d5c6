/*
 * Stores secrets, then reads them from another client, damages the files or looks at their bytes
 * to see what a write leaves on disk. An item goes through setItem() into a sealed items file,
 * with the key in a file of its own, and comes back through item(). Test apps opened on the same
 * folder act as separate clients, so what one wrote or broke is what the next one finds.
 */
#include "platform/store/CredentialStore.h"

#include "tests/platform/store/StoreFiles.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

using test::contains;

const std::string secret = "s3cret-密码-0451";

class CredentialStoreTest : public ::testing::Test {
 protected:
  // Looked up at each call, so that after app.restart() the tests reach the restarted app's store
  // and keep no reference to the earlier one.
  CredentialStore& store() { return app->shared<CredentialStore>(); }
  test::TestApp app;
};

TEST_F(CredentialStoreTest, ItemsSurviveARestart) {
  ASSERT_TRUE(store().setItem("regPsw", "first"));
  ASSERT_TRUE(store().setItem("regPsw", secret));
  ASSERT_TRUE(store().setItem("resetNpsw", "n3w"));
  // The length is given because the text holds a zero byte: im, the zero and pass make 7 bytes,
  // and without it the string would end after im.
  ASSERT_TRUE(store().setItem("user_psw", std::string("im\0pass", 7)));
  ASSERT_TRUE(store().setItem("empty", ""));
  ASSERT_TRUE(store().removeItem("resetNpsw"));
  EXPECT_TRUE(store().removeItem("neverThere"));
  app.restart();
  EXPECT_EQ(store().item("regPsw"), secret);
  EXPECT_EQ(store().item("resetNpsw"), std::nullopt);
  EXPECT_EQ(store().item("user_psw"), std::string("im\0pass", 7));
  EXPECT_EQ(store().item("empty"), "");
  EXPECT_FALSE(contains(app->log().text(), secret));
}

TEST_F(CredentialStoreTest, AnotherClientOnTheFolderReadsAWriteAtOnce) {
  ASSERT_TRUE(store().setItem("user_psw", secret));
  // Opened while the first app is still there, so the item must be on disk by the time setItem()
  // returns.
  test::TestApp other(app.dataDir());
  EXPECT_EQ(other->shared<CredentialStore>().item("user_psw"), secret);
}

TEST_F(CredentialStoreTest, AWriteIsKeptWhenTheClientDiesRightAfterIt) {
  const auto folder = app.dataDir();
  // The client dies after the write, so nothing may be left to save later. This test's own store()
  // is first used afterwards and has to find the item in the folder.
  test::runInClientThatDiesAfterwards([&] {
    test::TestApp client(folder);
    return client->shared<CredentialStore>().setItem("regPsw", secret);
  });
  EXPECT_EQ(store().item("regPsw"), secret);
}

TEST_F(CredentialStoreTest, FilesAreOwnerOnlyAndHoldNoPlainSecret) {
  ASSERT_TRUE(store().setItem("regPsw", secret));
  ASSERT_TRUE(store().setItem("user_psw", secret + "2"));
  for (const auto& file : {store().itemsPath(), store().keyPath()}) {
    EXPECT_EQ(test::modeOf(file), 0600u) << file;
    auto bytes = readFile(file);
    ASSERT_TRUE(bytes) << file;
    EXPECT_FALSE(contains(*bytes, secret)) << file;
    EXPECT_FALSE(contains(*bytes, "s3cret")) << file;
    EXPECT_FALSE(contains(*bytes, "regPsw")) << file;
  }
  EXPECT_EQ(readFile(store().keyPath())->size(), 32u);
}

TEST_F(CredentialStoreTest, EveryWriteSealsAfresh) {
  ASSERT_TRUE(store().setItem("regPsw", secret));
  auto before = readFile(store().itemsPath());
  ASSERT_TRUE(store().setItem("regPsw", secret));
  auto after = readFile(store().itemsPath());
  ASSERT_TRUE(before && after);
  // Sealing the same value again gives the same size but other bytes, so the file does not show
  // that the value stayed the same.
  EXPECT_EQ(before->size(), after->size());
  EXPECT_NE(*before, *after);
  EXPECT_EQ(store().item("regPsw"), secret);
}

// Damage done to the store's files between two clients.
struct Damage {
  const char* name;
  const char* movedAside;
  // A plain function pointer, so the lambdas passed in below cannot capture anything.
  void (*apply)(const CredentialStore& store);
};

void replaceBytes(const std::filesystem::path& file, std::string (*change)(std::string)) {
  test::overwrite(file, change(*readFile(file)));
}

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedCredentialsTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedCredentialsTest, AreMovedAsideReportedAndReplacedByAnEmptyStore) {
  test::TempDir folder;
  {
    test::TestApp first(folder.path());
    ASSERT_TRUE(first->shared<CredentialStore>().setItem("regPsw", secret));
    // Damage comes after the write, and the block then ends the first client, so the second one
    // meets the damaged files when it opens the folder.
    GetParam().apply(first->shared<CredentialStore>());
  }
  test::TestApp second(folder.path());
  auto& store = second->shared<CredentialStore>();
  EXPECT_EQ(store.item("regPsw"), std::nullopt);
  std::string log = second->log().text();
  EXPECT_TRUE(contains(log, "W credentials: ")) << log;
  EXPECT_FALSE(contains(log, secret));
  EXPECT_EQ(test::filesStartingWith(folder.path(), std::string(GetParam().movedAside) + ".corrupt-").size(), 1u);

  ASSERT_TRUE(store.setItem("regPsw", "after"));
  test::TestApp third(folder.path());
  EXPECT_EQ(third->shared<CredentialStore>().item("regPsw"), "after");
  EXPECT_FALSE(contains(third->log().text(), "W credentials: "));
}

// The last two cases differ in which file is at fault. 32 bytes of another key have the right
// size, so the items they cannot open are moved aside; the 5 bytes of "short" cannot be a key, so
// the key file itself is moved.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedCredentialsTest,
    ::testing::Values(
        Damage{"Garbage", "credentials.sealed",
               [](const CredentialStore& store) { test::overwrite(store.itemsPath(), "garbage, not sealed"); }},
        Damage{"OneFlippedByte", "credentials.sealed",
               [](const CredentialStore& store) {
                 replaceBytes(store.itemsPath(), [](std::string bytes) {
                   bytes[bytes.size() / 2] ^= 0x01;
                   return bytes;
                 });
               }},
        Damage{"Truncated", "credentials.sealed",
               [](const CredentialStore& store) {
                 replaceBytes(store.itemsPath(), [](std::string bytes) { return bytes.substr(0, 20); });
               }},
        Damage{"OtherFormatVersion", "credentials.sealed",
               [](const CredentialStore& store) {
                 replaceBytes(store.itemsPath(), [](std::string bytes) {
                   bytes[4] = '\x02';
                   return bytes;
                 });
               }},
        Damage{"AnotherKey", "credentials.sealed",
               [](const CredentialStore& store) { test::overwrite(store.keyPath(), std::string(32, '\x11')); }},
        Damage{"DamagedKeyFile", "credentials.key",
               [](const CredentialStore& store) { test::overwrite(store.keyPath(), "short"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CredentialStoreUnusableTest, AnUnreadableKeyIsNeitherReplacedNorMovedAside) {
  test::TestApp app;
  // A folder with something in it cannot be read as a key file. The store must then refuse the
  // write and leave the folder alone, since items sealed with the old key could not be opened with
  // a new one.
  std::filesystem::create_directories(app.dataDir() / "credentials.key" / "keep");
  auto& store = app->shared<CredentialStore>();
  EXPECT_FALSE(store.setItem("regPsw", secret));
  EXPECT_EQ(store.item("regPsw"), std::nullopt);
  EXPECT_TRUE(contains(app->log().text(), "E credentials: cannot read the key file"));
  EXPECT_TRUE(std::filesystem::is_directory(app.dataDir() / "credentials.key" / "keep"));
  EXPECT_FALSE(std::filesystem::exists(store.itemsPath()));
}

}  // namespace
}  // namespace qzv
