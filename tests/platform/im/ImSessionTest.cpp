/*
 * Tests signing in and out through the messaging client, with the parameterised tests run once
 * against an in-process service and once over XMPP. The test bed hands out named clients, restarts
 * one to play the next run of the app, and drives the loop on which reports arrive. A test
 * therefore makes a call, checks its direct answer, and then waits on the bed before looking at
 * the recorded events. The last two tests need behaviour of the in-process service alone and use a
 * fixture of their own.
 */
#include "platform/core/Utf16.h"
#include "platform/store/Files.h"
#include "tests/platform/im/ImBed.h"
#include "tests/platform/store/StoreFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace qzv::test {
namespace {

const ImUserName alice("alice");

// Every file of a folder, read as text, joined.
std::string everyFileOf(const std::filesystem::path& folder) {
  // The folder is walked in no fixed order and an unreadable file is skipped, so the result only
  // serves to look for text that lies within one file.
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      if (auto text = readFile(entry.path())) all += *text;
  return all;
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own, which the
// instantiation below refers to.
class ImSessionTest : public ImBedTest {};

// A known name with a wrong password and a name without an account must give the same error, so
// the answer does not tell which names exist. The failure must also leave no login and no open
// store behind.
TEST_P(ImSessionTest, AWrongPasswordOrUnknownAccountFailsWithOneError) {
  auto& a = bed().client("alice");
  for (auto [name, password] : std::array<std::pair<const char*, const char*>, 2>{
           {{"alice", "not-her-password"}, {"zed", "zed-pw"}}}) {
    auto outcome = a.im->login(ImUserName(name), password);
    ASSERT_FALSE(outcome.ok()) << name;
    EXPECT_EQ(outcome.error().code, ImErrorCode::wrongCredentials);
  }
  EXPECT_FALSE(a.im->loginInfo());
  EXPECT_EQ(a.im->connectionState(), ImConnectionState::disconnected);
  EXPECT_FALSE(a.im->openConversation(ImConversationId::withUser(ImUserName("bob"))).ok());
}

// The answer carries the lower-case name, whatever case was typed.
TEST_P(ImSessionTest, NamesAreOneAccountWhateverTheirCase) {
  auto& a = bed().client("alice");
  auto outcome = a.im->login(ImUserName("ALICE"), ImBed::password("alice"));
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.value().username.text(), "alice");
}

TEST_P(ImSessionTest, ASecondSignInOfTheAccountElsewhereSignsTheFirstOut) {
  auto& first = bed().signedIn("alice");
  // "alice-elsewhere" only names a second client of the bed; it signs in to the same account,
  // alice.
  auto& other = bed().client("alice-elsewhere");
  ASSERT_TRUE(other.im->login(alice, ImBed::password("alice")).ok());
  ASSERT_TRUE(bed().waitFor([&] { return first.events.saw("otherDevice"); }));
  EXPECT_TRUE(first.events.saw("disconnected"));
  EXPECT_FALSE(first.im->loginInfo());
  // Only the older sign-in is displaced, so the newer client must not hear the report.
  EXPECT_FALSE(other.events.saw("otherDevice"));
  // The displaced client sends nothing more as alice.
  EXPECT_EQ(first.im->sendMessage(ImConversationId::withUser(ImUserName("bob")), ImMessageBody::makeText("x"), Json())
                .error()
                .code,
            ImErrorCode::notSignedIn);
  // It may sign in again with the password, which displaces the other.
  ASSERT_TRUE(first.im->login(alice, ImBed::password("alice")).ok());
  EXPECT_TRUE(bed().waitFor([&] { return other.events.saw("otherDevice"); }));
}

// The second attempt is refused even with the right password, and the running session stays as it
// was.
TEST_P(ImSessionTest, SigningInTwiceAnswersAlreadyLogged) {
  auto& a = bed().signedIn("alice");
  auto again = a.im->login(alice, ImBed::password("alice"));
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.error().description, "Already logged");
  EXPECT_EQ(a.im->loginInfo()->username, alice);
}

TEST_P(ImSessionTest, TheAutomaticSignInOfTheNextRunReportsBeforeAndAfterAndNeedsNoPassword) {
  auto& a = bed().signedIn("alice");
  // Automatic sign-in is a stored setting: it is switched on in this run and read back by the
  // restarted client.
  a.im->setAutoLoginEnabled(true);
  ASSERT_TRUE(a.im->sendMessage(ImConversationId::withUser(ImUserName("bob")), ImMessageBody::makeText("kept"), Json()).ok());
  ASSERT_TRUE(bed().waitFor([&] { return a.events.saw("sent"); }));

  auto& next = bed().restart("alice");
  EXPECT_TRUE(next.im->isAutoLoginEnabled());
  // Stands for the launch of the app and is what sets the automatic sign-in off; no password is
  // passed.
  next.im->handleAppEvent(ImAppEvent::didFinishLaunching);
  // Before the service answers, the store is open and the name known.
  EXPECT_EQ(next.im->loginInfo()->username, alice);
  EXPECT_EQ(next.im->conversations().size(), 1u);
  // Two results are due: one once the account is opened locally, one when the service has
  // answered. The wait also covers "connected", so the checks below do not depend on which comes
  // last.
  ASSERT_TRUE(bed().waitFor([&] { return next.events.autoLogins.size() == 2 && next.events.saw("connected"); }));
  ASSERT_EQ(next.events.autoLogins.size(), 2u);
  EXPECT_TRUE(next.events.autoLogins[0].ok());
  EXPECT_TRUE(next.events.autoLogins[1].ok());
  EXPECT_EQ(next.events.events.front(), "willAutoLogin");
  EXPECT_TRUE(next.events.saw("didAutoLogin"));
  EXPECT_EQ(next.im->connectionState(), ImConnectionState::connected);

  // A second launch event of the same run starts nothing.
  next.events.clear();
  // The recorded events were cleared just before, so anything found after this launch event would
  // come from a second automatic sign-in.
  next.im->handleAppEvent(ImAppEvent::didFinishLaunching);
  bed().runReady();
  EXPECT_TRUE(next.events.autoLogins.empty());

  // Signing out turns it off for the run after.
  ASSERT_FALSE(next.im->logoff(true));
  // The restart follows a sign-out, so the third run must find the setting off and the launch
  // event must do nothing.
  auto& third = bed().restart("alice");
  EXPECT_FALSE(third.im->isAutoLoginEnabled());
  third.im->handleAppEvent(ImAppEvent::didFinishLaunching);
  bed().runReady();
  EXPECT_TRUE(third.events.autoLogins.empty());
  EXPECT_FALSE(third.im->loginInfo());
}

TEST_P(ImSessionTest, NoPasswordOrTokenReachesTheLogOrTheFilesInClear) {
  auto& a = bed().client("alice");
  std::array<std::uint8_t, 32> token{};
  // Fills the token with the bytes a0, a1, a2 up to bf. Written as hex it would begin "a0a1a2a3",
  // which is the text looked for in the log.
  for (std::size_t i = 0; i < token.size(); ++i) token[i] = static_cast<std::uint8_t>(0xa0 + i);
  a.im->registerDeviceToken(token);
  ASSERT_TRUE(a.im->login(alice, ImBed::password("alice")).ok());
  a.im->setAutoLoginEnabled(true);
  ASSERT_TRUE(bed().waitFor([&] { return a.events.saw("connected"); }));
  std::string log = a.app->app().log().text();
  // Shows that the log really has content; without this the searches that must find nothing would
  // pass on an empty log.
  EXPECT_NE(log.find("signed in as alice"), std::string::npos);  // console logging is on
  EXPECT_EQ(log.find(ImBed::password("alice")), std::string::npos);
  EXPECT_EQ(log.find("a0a1a2a3"), std::string::npos);
  EXPECT_EQ(everyFileOf(a.app->dataDir()).find(ImBed::password("alice")), std::string::npos);
  std::string serviceFiles = everyFileOf(bed().serviceFolder());
  // The same kind of check for the service's files: the account name has to be there for the
  // missing password to mean anything.
  EXPECT_NE(serviceFiles.find("alice"), std::string::npos);
  EXPECT_EQ(serviceFiles.find(ImBed::password("alice")), std::string::npos);
}

// A chat store damaged between two runs, with the damage that does it.
struct StoreDamage {
  const char* name;
  const char* account;
  // Takes the bytes of the sound file and returns those to write in its place.
  std::string (*apply)(const std::string& sound);
};

TEST_P(ImSessionTest, ADamagedStoreIsMovedAsideSaidOnceAndTheMemberSignsInClean) {
  // Each damage has an account of its own, so the second round starts from a store, a log and a
  // folder that the first has not touched.
  const StoreDamage damages[] = {
      {"overwritten with text", "alice", [](const std::string&) { return std::string(8192, 'x'); }},
      {"schema page zeroed", "carol",
       [](const std::string& sound) {
         std::string damaged = sound;
         // SQLite's file header takes the first 100 bytes and is kept, so the file still looks
         // like a database at first sight. Everything after it becomes zero, the schema included.
         std::fill(damaged.begin() + 100, damaged.end(), '\0');
         return damaged;
       }},
  };
  const ImConversationId withBob = ImConversationId::withUser(ImUserName("bob"));
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    const ImUserName name(damage.account);
    auto& first = bed().signedIn(damage.account);
    ASSERT_TRUE(first.im->sendMessage(withBob, ImMessageBody::makeText("before"), Json()).ok());
    ASSERT_TRUE(bed().waitFor([&] { return first.events.sent.size() == 1; }));
    const std::filesystem::path folder = first.im->accountFolder(name);
    const std::filesystem::path file = folder / ImStore::databaseName;
    ASSERT_FALSE(first.im->logoff(false));

    auto& next = bed().restart(damage.account);
    // The file is damaged after the restart but before login(), as signing in is what opens the
    // account's store.
    const std::string damaged = damage.apply(*readFile(file));
    overwrite(file, damaged);
    ASSERT_TRUE(next.im->login(name, ImBed::password(damage.account)).ok());
    ASSERT_TRUE(bed().waitFor([&] { return next.events.saw("connected"); }));
    const std::string log = next.app->app().log().text();
    const std::string said = "im: " + file.string() + " is damaged";
    ASSERT_NE(log.find(said), std::string::npos) << log;
    // Searches again from one character past the first hit, so a second report of the same file
    // would be found.
    EXPECT_EQ(log.find(said, log.find(said) + 1), std::string::npos) << "said once";
    auto asides = filesStartingWith(folder, std::string(ImStore::databaseName) + ".corrupt-");
    ASSERT_EQ(asides.size(), 1u);
    // The file set aside must hold the damaged bytes unchanged, so nothing is lost by starting
    // with a new store.
    EXPECT_EQ(readFile(asides[0]), damaged);
    ASSERT_TRUE(next.im->sendMessage(withBob, ImMessageBody::makeText("after"), Json()).ok());
    ASSERT_TRUE(bed().waitFor([&] { return next.events.sent.size() == 1; }));
    // An empty error means the message went out, so the new store works for sending as well.
    EXPECT_FALSE(next.events.sendErrors[0]);
  }
}

TEST_P(ImSessionTest, ADelegateRegisteredTwiceHearsEachReportOnce) {
  auto& a = bed().client("alice");
  // The bed has already registered this delegate with the client, so this is the second
  // registration.
  a.im->addDelegate(a.events);
  ASSERT_TRUE(a.im->login(alice, ImBed::password("alice")).ok());
  ASSERT_TRUE(bed().waitFor([&] { return a.events.saw("connected"); }));
  EXPECT_EQ(std::count(a.events.events.begin(), a.events.events.end(), "connected"), 1);
  // One removal has to undo both registrations, or the sign-out below would still be reported.
  a.im->removeDelegate(a.events);
  ASSERT_FALSE(a.im->logoff(false));
  bed().runReady();
  EXPECT_FALSE(a.events.saw("disconnected"));
}

TEST_P(ImSessionTest, ReportsComeOnTheLoopNotInsideTheCall) {
  auto& a = bed().client("alice");
  ASSERT_TRUE(a.im->login(alice, ImBed::password("alice")).ok());
  // login() has already succeeded, but its reports wait for the loop, which has not run since.
  EXPECT_TRUE(a.events.events.empty());
  bool done = false;
  a.im->logoffAsync(false, [&](const ImFailure& error) { done = !error; });
  // Even the completion handler may not run inside the call; it comes once waitFor() drives the
  // loop.
  EXPECT_FALSE(done);
  EXPECT_TRUE(bed().waitFor([&] { return done; }));
  EXPECT_FALSE(a.im->loginInfo());
}

INSTANTIATE_TEST_SUITE_P(Beds, ImSessionTest, ::testing::Values(inProcessBed(), xmppBed()), bedName);

// What only the in-process service does: it voids the resume token of a
// displaced device and checks the application key. Over XMPP the resume
// token is the password and the key is not sent.
class ImSessionInProcessTest : public ::testing::Test {
 protected:
  ImTestBed bed;
};

TEST_F(ImSessionInProcessTest, ADeviceDisplacedByAnotherDoesNotSignItselfInAgain) {
  auto& a = bed.signedIn("alice");
  a.im->setAutoLoginEnabled(true);
  auto& other = bed.client("alice-elsewhere");
  ASSERT_TRUE(other.im->login(alice, ImTestBed::password("alice")).ok());
  // Lets the displacement reach the first client before it is restarted; automatic sign-in is
  // still switched on for it.
  bed.runAll();

  auto& next = bed.restart("alice");
  next.im->handleAppEvent(ImAppEvent::didFinishLaunching);
  bed.runAll();
  // The second result is the service's answer. It refuses the stored token, and that failure must
  // also switch automatic sign-in off, so later launches do not try again.
  ASSERT_EQ(next.events.autoLogins.size(), 2u);
  ASSERT_FALSE(next.events.autoLogins[1].ok());
  EXPECT_EQ(next.events.autoLogins[1].error().code, ImErrorCode::wrongCredentials);
  EXPECT_FALSE(next.im->loginInfo());
  EXPECT_FALSE(next.im->isAutoLoginEnabled());
  EXPECT_FALSE(other.events.saw("otherDevice"));
}

TEST_F(ImSessionInProcessTest, SigningInNeedsTheRegisteredKeyOfTheService) {
  auto& a = bed.client("alice");
  // A key without '#' is refused at once by registerApp(). The next one, "other#app", has the
  // right form and is accepted there, so only the service can turn it down at sign-in.
  EXPECT_EQ(a.im->registerApp(ImAppRegistration{"no-hash-here", "qzvOnline", false})->code, ImErrorCode::invalidInput);
  ASSERT_FALSE(a.im->registerApp(ImAppRegistration{"other#app", "qzvOnline", false}));
  auto outcome = a.im->login(alice, ImTestBed::password("alice"));
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error().code, ImErrorCode::invalidAppKey);
}

}  // namespace
}  // namespace qzv::test
