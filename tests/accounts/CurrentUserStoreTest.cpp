/*
 * Checks how CurrentUserStore splits a member between two places: the record goes to the settings
 * archive "userModel" and the password to the credential store. The tests write through the store,
 * then read both through it and directly from those places, so a value kept in the wrong one is
 * noticed even if the store reads back well. Other cases cover missing passwords, values that are
 * no record, unreadable archives and a restart.
 */
#include "accounts/CurrentUserStore.h"

#include "platform/store/CredentialStore.h"
#include "platform/store/Files.h"
#include "platform/store/SettingsStore.h"
#include "tests/accounts/AccountsTestApp.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class CurrentUserStoreTest : public ::testing::Test {
 protected:
  // Looked up anew on each call, so no test holds a reference across app.restart().
  CurrentUserStore& store() { return app->shared<CurrentUserStore>(); }
  SettingsStore& settings() { return app->shared<SettingsStore>(); }
  std::optional<std::string> passwordItem() {
    return app->shared<CredentialStore>().item(CurrentUserStore::passwordItem);
  }
  // The raw bytes of every file in the data folder.
  std::string dataBytes() {
    std::string bytes;
    // The files are joined into one text so that a single search covers them all; one that cannot
    // be read adds nothing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(app->dataDir()))
      if (entry.is_regular_file()) bytes += readFile(entry.path()).value_or("");
    return bytes;
  }

  TestApp app;
};

TEST_F(CurrentUserStoreTest, ReplacingKeepsTheRecordInTheSettingsAndThePasswordApart) {
  ASSERT_TRUE(store().replace(sampleMember()));

  Json expected = sampleMember();
  // The password is the one field left out; the rest must come back unchanged, with "user_id"
  // still a number although ownId gives text.
  expected.erase("user_psw");
  EXPECT_EQ(store().read(), expected);
  EXPECT_EQ(settings().archive("userModel"), expected);
  EXPECT_EQ(passwordItem(), "hx-secret-10001");
  EXPECT_EQ(store().ownId(), "10001");
  auto credentials = store().imCredentials();
  ASSERT_TRUE(credentials);
  EXPECT_EQ(credentials->name, "QZV10001");
  EXPECT_EQ(credentials->password, "hx-secret-10001");

  const std::string bytes = dataBytes();
  // Finding the chat name shows that the scan reaches the stored record; without that, not finding
  // the password would prove nothing.
  EXPECT_NE(bytes.find("QZV10001"), std::string::npos);
  EXPECT_EQ(bytes.find("hx-secret-10001"), std::string::npos);
}

TEST_F(CurrentUserStoreTest, ARecordWithoutPasswordRemovesTheFormerOne) {
  const Json withoutPassword = {{"user_id", "10002"}, {"user_hxid", "qzv10002"}};
  Json nullPassword = withoutPassword;
  nullPassword["user_psw"] = nullptr;
  // A missing password and a null one must have the same effect.
  for (const Json& record : {withoutPassword, nullPassword}) {
    SCOPED_TRACE(toJsonText(record));
    // Stored again in each round, so that there is a former password to remove.
    ASSERT_TRUE(store().replace(sampleMember()));
    ASSERT_TRUE(store().replace(record));
    EXPECT_EQ(store().ownId(), "10002");
    EXPECT_FALSE(passwordItem());
    // The chat name "qzv10002" is present, but a name without a password gives no credentials.
    EXPECT_FALSE(store().imCredentials());
  }
}

TEST_F(CurrentUserStoreTest, OnlyAMemberRecordReplacesTheStore) {
  ASSERT_TRUE(store().replace(sampleMember()));
  // Null, a list around a valid record, a text and a number are refused before anything is
  // written, so both the old record and its password remain.
  for (const Json& notARecord : {Json(), Json::array({sampleMember()}), Json("10002"), Json(10002)}) {
    SCOPED_TRACE(toJsonText(notARecord));
    EXPECT_FALSE(store().replace(notARecord));
    EXPECT_EQ(store().ownId(), "10001");
    EXPECT_EQ(passwordItem(), "hx-secret-10001");
  }
}

TEST_F(CurrentUserStoreTest, ClearingRemovesTheSettingAndThePassword) {
  ASSERT_TRUE(store().replace(sampleMember()));
  store().clear();
  EXPECT_FALSE(settings().has("userModel"));
  EXPECT_FALSE(passwordItem());
  EXPECT_FALSE(store().read());
  EXPECT_FALSE(store().ownId());
  EXPECT_FALSE(store().imCredentials());
}

TEST_F(CurrentUserStoreTest, AnUnreadableArchiveMeansNobodyIsSignedIn) {
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"nothing stored", [] {}},
      {"plain text", [&] { settings().set("userModel", Json("not an archive")); }},
      {"an archive under another root",
       [&] {
         // Makes a well-formed archive under another name and copies its raw value to "userModel":
         // the bytes are in order, but the root does not match, so no member may be read.
         settings().setArchive("otherModel", sampleMember());
         settings().set("userModel", settings().value("otherModel"));
       }},
      {"an archived list", [&] { settings().setArchive("userModel", Json::array({sampleMember()})); }},
  };
  for (const auto& [label, prepare] : cases) {
    SCOPED_TRACE(label);
    // Removes what the case before left, so each case starts with nobody signed in.
    store().clear();
    prepare();
    EXPECT_FALSE(store().read());
    EXPECT_FALSE(store().ownId());
    EXPECT_FALSE(store().imCredentials());
  }
}

TEST_F(CurrentUserStoreTest, TheMemberIsReadBackAfterARestart) {
  ASSERT_TRUE(store().replace(sampleMember()));
  // What is read from here on has to come from stored data, the password included.
  app.restart();
  EXPECT_EQ(store().ownId(), "10001");
  EXPECT_EQ(textAt(store().read().value_or(Json::object()), "user_nick"), "小青");
  auto credentials = store().imCredentials();
  ASSERT_TRUE(credentials);
  EXPECT_EQ(credentials->password, "hx-secret-10001");
}

}  // namespace
}  // namespace qzv::test
