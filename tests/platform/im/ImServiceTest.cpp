/*
 * Exercises the instant messaging service directly, without a client on top, by signing accounts
 * in, making calls with the session token and reading what arrives in a recording sink. The
 * fixture owns one temporary folder, and each service opened on it reads the state left by the one
 * before, which is how the tests play a restart. The tests cover what is saved and what is kept
 * out of the saved state, who may acknowledge a message, the checks on files, sessions and keys,
 * and the seeding of accounts and sample conversations.
 */
#include "platform/im/ImSampleConversations.h"
#include "generated/BuildPaths.h"
#include "platform/im/ImService.h"
#include "platform/store/Files.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <set>

namespace qzv::test {
namespace {

// Keeps the delivered events in order. The lock lets deliver() and events() run on different
// threads, and events() returns a copy so a test can walk it while more arrive.
class RecordingSink : public ImTransportSink {
 public:
  void deliver(std::string_view event, const Json& payload) override {
    std::lock_guard lock(mutex_);
    events_.emplace_back(std::string(event), payload);
  }
  std::vector<std::pair<std::string, Json>> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, Json>> events_;
};

class ImServiceTest : public ::testing::Test {
 protected:
  // Opens a service on the fixture's folder. Calling it again after the first service is destroyed
  // plays a restart, since only the folder carries over.
  std::unique_ptr<ImService> open() {
    ImServiceOptions options;
    options.folder = folder.path();
    options.appKey = "org#app";
    options.passwordIterations = 1000;
    return std::make_unique<ImService>(options);
  }
  struct Session {
    std::string token;
    std::shared_ptr<RecordingSink> sink;
  };
  // Signs in with the password name + "-pw", so an account has to be created or seeded with just
  // that, as "alice" with "alice-pw". A refused sign-in is reported as a failure but does not stop
  // the test; the token is then empty.
  Session signIn(ImService& service, const std::string& name) {
    auto sink = std::make_shared<RecordingSink>();
    auto ticket = service.signIn(ImCredentials{"org#app", ImUserName(name), name + "-pw", {}}, sink);
    EXPECT_TRUE(ticket.ok()) << name;
    return Session{ticket ? ticket.value().session : std::string(), sink};
  }
  // Builds the payload of "message.send" for a text. The sender is not part of it: the service
  // takes that from the session.
  static Json text(const std::string& id, const std::string& to, const std::string& words) {
    return Json{{"id", id}, {"to", to}, {"body", {{"type", 1}, {"text", words}}}};
  }

  TempDir folder;
};

// The first block fills the service and closes it; what follows may rely only on what reached the
// folder.
TEST_F(ImServiceTest, AccountsLinksGroupsAndKeptMessagesSurviveARestartWithoutClearPasswords) {
  {
    auto service = open();
    ASSERT_FALSE(service->createAccount(ImUserName("alice"), "alice-pw"));
    ASSERT_FALSE(service->createAccount(ImUserName("bob"), "bob-pw"));
    // Differs from the first account only in case, so it must count as the same name.
    EXPECT_EQ(service->createAccount(ImUserName("Alice"), "x")->code, ImErrorCode::alreadyExists);
    auto alice = signIn(*service, "alice");
    auto bob = signIn(*service, "bob");
    ASSERT_TRUE(service->call(alice.token, "buddy.request", Json{{"to", "bob"}}).ok());
    ASSERT_TRUE(service->call(bob.token, "buddy.accept", Json{{"from", "alice"}}).ok());
    ASSERT_TRUE(service->call(alice.token, "group.create", Json{{"subject", "kept"}, {"style", 3}}).ok());
    // Bob has to be signed out before the message is sent; otherwise it would reach his open sink
    // instead of being kept for his next sign-in.
    service->signOut(bob.token, false);
    ASSERT_TRUE(service->call(alice.token, "message.send", text("m1", "bob", "while you were out")).ok());
  }
  auto stateFile = folder.path() / "state.json";
  // The comparison is exact: the owner may read and write, and no other permission bit may be set.
  EXPECT_EQ(std::filesystem::status(stateFile).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::string saved = readFile(stateFile).value();
  EXPECT_EQ(saved.find("alice-pw"), std::string::npos);
  EXPECT_EQ(saved.find("bob-pw"), std::string::npos);

  auto service = open();
  auto bob = signIn(*service, "bob");
  auto events = bob.sink->events();
  // Bob's new sink gets the one kept message between an opening and a closing event, which makes
  // three. His accepted friend link adds none.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].first, "offline.begin");
  EXPECT_EQ(events[1].first, "message");
  EXPECT_EQ(textAt(events[1].second, "from"), "alice");
  EXPECT_EQ(events[2].first, "offline.end");
  auto buddies = service->call(bob.token, "buddies.get", Json::object()).value();
  EXPECT_EQ(textAt(buddies["buddies"][0], "username"), "alice");
  auto groups = service->call(bob.token, "groups.public", Json::object()).value();
  EXPECT_EQ(textAt(groups["groups"][0], "subject"), "kept");
  // The password check must still hold after the restart, though the clear password is not in the
  // state file.
  EXPECT_FALSE(service->signIn(ImCredentials{"org#app", ImUserName("alice"), "wrong", {}}, bob.sink).ok());
}

// Three accounts are needed: a sender, a recipient and carol, who has no part in the message and
// so must be refused.
TEST_F(ImServiceTest, OnlyARecipientAcknowledgesAndTheSenderHearsItOnce) {
  auto service = open();
  for (const char* name : {"alice", "bob", "carol"}) service->createAccount(ImUserName(name), std::string(name) + "-pw");
  auto alice = signIn(*service, "alice");
  auto bob = signIn(*service, "bob");
  auto carol = signIn(*service, "carol");
  ASSERT_TRUE(service->call(alice.token, "message.send", text("m1", "bob", "hi")).ok());
  EXPECT_EQ(service->call(carol.token, "message.ack", Json{{"id", "m1"}}).error().code, ImErrorCode::permissionDenied);
  EXPECT_EQ(service->call(bob.token, "message.ack", Json{{"id", "zz"}}).error().code, ImErrorCode::noSuchMessage);
  ASSERT_TRUE(service->call(bob.token, "message.ack", Json{{"id", "m1"}}).ok());
  // Acknowledging again succeeds for bob but must not tell alice a second time, hence the single
  // receipt counted below.
  ASSERT_TRUE(service->call(bob.token, "message.ack", Json{{"id", "m1"}}).ok());
  int receipts = 0;
  for (const auto& [event, payload] : alice.sink->events())
    if (event == "receipt") {
      ++receipts;
      EXPECT_EQ(textAt(payload, "reader"), "bob");
    }
  EXPECT_EQ(receipts, 1);
  // An id of another sender cannot be taken over.
  EXPECT_EQ(service->call(carol.token, "message.send", text("m1", "bob", "mine now")).error().code,
            ImErrorCode::alreadyExists);
}

// Walks one session through its file calls, then ends it and repeats calls with the same token.
TEST_F(ImServiceTest, FilesAndSessionsAreCheckedBeforeUse) {
  auto service = open();
  service->createAccount(ImUserName("alice"), "alice-pw");
  auto alice = signIn(*service, "alice");
  auto missing = service->upload(alice.token, folder.path() / "nothing.jpg");
  EXPECT_EQ(missing.error().code, ImErrorCode::fileMissing);
  auto source = folder.path() / "photo.jpg";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is uploaded.
  std::ofstream(source) << "pixels";
  // Sets the rights outright so they do not depend on the umask. The source is readable by group
  // and others, which the kept copy must not be.
  std::filesystem::permissions(source, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  auto id = service->upload(alice.token, source);
  ASSERT_TRUE(id.ok());
  EXPECT_EQ(std::filesystem::status(folder.path() / "attachments" / id.value()).permissions() &
                (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none)
      << "a kept file is the service's alone, whatever the source's rights";
  // The folder "copy" does not exist yet, so the download has to create it.
  EXPECT_FALSE(service->download(alice.token, id.value(), folder.path() / "copy" / "photo.jpg"));
  EXPECT_EQ(readFile(folder.path() / "copy" / "photo.jpg"), "pixels");
  // Taken as a path from the attachments folder, this id would lead to the service's own state
  // file. It must be refused as input, not looked up.
  EXPECT_EQ(service->download(alice.token, "../state.json", folder.path() / "stolen")->code, ImErrorCode::invalidInput);
  // The body names a file id that the test made up, not one that upload() returned, so the message
  // is refused.
  EXPECT_EQ(service->call(alice.token, "message.send",
                          Json{{"id", "m2"}, {"to", "alice"}, {"body", {{"type", 2}, {"file", "abc"}, {"name", "x"}}}})
                .error()
                .code,
            ImErrorCode::invalidInput);
  service->signOut(alice.token, true);
  EXPECT_EQ(service->call(alice.token, "push.get", Json::object()).error().code, ImErrorCode::sessionEnded);
  EXPECT_EQ(service->upload(alice.token, source).error().code, ImErrorCode::sessionEnded);
  // Account and password are right here; the application key alone makes the sign-in fail.
  EXPECT_EQ(service->signIn(ImCredentials{"other#app", ImUserName("alice"), "alice-pw", {}},
                            std::make_shared<RecordingSink>())
                .error()
                .code,
            ImErrorCode::invalidAppKey);
}

TEST_F(ImServiceTest, AccountsAreSeededFromAJsonFileOnce) {
  auto service = open();
  auto seed = folder.path() / "seed.json";
  std::ofstream(seed) << R"({"accounts": [{"username": "Alice", "password": "alice-pw"},
                                           {"username": "bob", "password": "bob-pw"}]})";
  // The answer is the number of accounts added, not the number listed: 2 the first time and 0 when
  // both are already there. "Alice" in the file is then found as "alice".
  EXPECT_EQ(service->seedAccounts(seed).value(), 2);
  EXPECT_EQ(service->seedAccounts(seed).value(), 0);
  EXPECT_TRUE(service->hasAccount(ImUserName("alice")));
  signIn(*service, "alice");

  auto bad = folder.path() / "bad.json";
  std::ofstream(bad) << R"({"accounts": [{"username": "carol", "password": "carol-pw"}, {"username": "../x", "password": "p"}]})";
  // One bad name refuses the whole file. Carol stands before it and is valid by herself, yet she
  // must not be created.
  EXPECT_EQ(service->seedAccounts(bad).error().code, ImErrorCode::invalidInput);
  EXPECT_FALSE(service->hasAccount(ImUserName("carol")));
  EXPECT_EQ(service->seedAccounts(folder.path() / "none.json").error().code, ImErrorCode::fileMissing);
}

// A seeded account goes into the saved state only once its owner has signed in. Alice and carol do
// so in the first run, bob does not.
TEST_F(ImServiceTest, SeededAccountsSignInAfterARestartAndAreKeptOnceSignedIn) {
  auto seed = folder.path() / "seed.json";
  std::ofstream(seed) << R"({"accounts": [{"username": "alice", "password": "alice-pw"},
                                           {"username": "bob", "password": "bob-pw"},
                                           {"username": "carol", "password": "carol-pw"}]})";
  {
    auto service = open();
    ASSERT_EQ(service->seedAccounts(seed).value(), 3);
    signIn(*service, "alice");
    // A wrong first password leaves the seed's hash, which the right one then meets.
    for (const char* wrong : {"carol-pw ", "carol"})
      EXPECT_FALSE(service->signIn(ImCredentials{"org#app", ImUserName("carol"), wrong, {}},
                                   std::make_shared<RecordingSink>()).ok())
          << wrong;
    signIn(*service, "carol");
  }
  std::string saved = readFile(folder.path() / "state.json").value();
  // Alice has signed in and is therefore saved, but not with her password in clear. Bob's password
  // must be absent as well.
  EXPECT_EQ(saved.find("alice-pw"), std::string::npos);
  EXPECT_EQ(saved.find("bob-pw"), std::string::npos);
  {
    // Without the seed file: the account that signed in is kept, the other came from the file only.
    auto service = open();
    EXPECT_TRUE(service->hasAccount(ImUserName("alice")));
    signIn(*service, "alice");
  }
  auto service = open();
  // Of the three accounts in the file, alice and carol are already kept, so only bob is added: 3 -
  // 2 = 1.
  EXPECT_EQ(service->seedAccounts(seed).value(), 1);
  signIn(*service, "bob");
  signIn(*service, "alice");
}

// Seeds the accounts first, as the conversations are sent between them, then signs in as one
// member and checks everything that was waiting for that member.
TEST_F(ImServiceTest, TheSampleConversationsArriveOnceWithEveryTypeAndExtension) {
  const std::filesystem::path data = std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data" / "im";
  auto service = open();
  ASSERT_TRUE(service->seedAccounts(data / "accounts.json").ok());
  auto sent = ImSampleConversations::seed(*service, "org#app", data / "accounts.json", data / "conversations.json");
  ASSERT_TRUE(sent.ok()) << static_cast<int>(sent.error().code) << " " << sent.error().description;
  EXPECT_GT(sent.value(), 0);
  EXPECT_EQ(ImSampleConversations::seed(*service, "org#app", data / "accounts.json", data / "conversations.json").value(),
            0)
      << "a later start sends nothing again";

  auto sink = std::make_shared<RecordingSink>();
  ASSERT_TRUE(service->signIn(ImCredentials{"org#app", ImUserName("qzv10001"), "hx-sample-password", {}}, sink).ok());
  // A set, so repeated kinds count once. Five body types, alone and in a group, should leave ten
  // pairs.
  std::set<std::pair<bool, int>> kinds;  // (group, body type)
  std::string groupId;
  int messages = 0;
  std::vector<std::string> requests;
  for (const auto& [event, payload] : sink->events()) {
    // The waiting friend request and the application to the member's own group.
    if (event == "buddy.request") requests.push_back("buddy " + textAt(payload, "from"));
    if (event == "group.application")
      requests.push_back("apply " + textAt(payload, "applicant") + " " + textAt(payload, "groupName"));
    if (event != "message") continue;
    ++messages;
    bool group = payload.value("isGroup", false);
    kinds.insert({group, static_cast<int>(intAt(payload["body"], "type").value_or(0))});
    const Json& ext = payload["ext"];
    if (group) {
      // In a group message "to" holds the group's id. It is remembered so that the end of the test
      // can tell that a group message came at all.
      groupId = textAt(payload, "to");
      EXPECT_EQ(textAt(ext["groupData"], "hx_group_id"), groupId) << "the extension names the real group";
      EXPECT_EQ(textAt(ext["userModel"], "user_hxid"), textAt(payload, "from"));
    } else if (ext.is_null()) {
      EXPECT_EQ(textAt(payload, "from"), "5e3a0c1b9d7f2a4c6e8b0d1f3a5c7e9b") << "only the customer service sends bare texts";
    } else {
      // In a message between two people the first entry describes the sender and the second the
      // member who receives it.
      EXPECT_EQ(textAt(ext["userData"][0], "user_hxid"), textAt(payload, "from"));
      EXPECT_EQ(textAt(ext["userData"][1], "user_hxid"), "qzv10001");
    }
    if (intAt(payload["body"], "type") == 2) {
      EXPECT_FALSE(textAt(payload["body"], "thumbnail").empty());
    }
  }
  // The seeding's count must equal what this one member receives, so each sample message has to be
  // addressed to this member or a group of theirs.
  EXPECT_EQ(messages, sent.value());
  for (bool group : {false, true})
    for (int type = 1; type <= 5; ++type) {
      EXPECT_TRUE(kinds.count({group, type})) << group << " " << type;
    }
  EXPECT_FALSE(groupId.empty());
  // Compares the order too: the friend request has to be delivered before the group application,
  // and each exactly once.
  EXPECT_EQ(requests, (std::vector<std::string>{"buddy qzv10004", "apply qzv10003 小青的手作坊"}));
}

}  // namespace
}  // namespace qzv::test
