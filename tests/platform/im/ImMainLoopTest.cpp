// The client's transport work never holds up its main loop: a transport that
// keeps an operation until the test lets it go shows the loop running, the
// outcomes arriving afterwards and in order, sign-outs that overtake a
// sign-in, and clients destroyed with work still queued.
#include "tests/platform/im/ImTestBed.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace qzv::test {
namespace {

// An ImTransport over the bed's service that keeps each operation of the held
// name ("signIn", "upload", "download" or a call's method) inside until
// release(). It records the sessions still open and the threads that used it.
class HeldTransport final : public ImTransport {
 public:
  explicit HeldTransport(ImService& service) : service_(service) {}

  void hold(std::string operation) {
    std::lock_guard lock(mutex_);
    held_ = std::move(operation);
    holdsAnswer_ = false;
  }
  // As hold(), but a call is kept after the service answered it.
  void holdAnswer(std::string method) {
    std::lock_guard lock(mutex_);
    held_ = std::move(method);
    holdsAnswer_ = true;
  }
  // Blocks until an operation waits inside.
  void waitUntilHeld() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return waiting_ > 0; });
  }
  // Lets the waiting operations go; later ones pass.
  void release() {
    std::lock_guard lock(mutex_);
    held_.clear();
    ++releases_;
    wake_.notify_all();
  }
  std::set<std::string> openSessions() const {
    std::lock_guard lock(mutex_);
    return sessions_;
  }
  bool usedOn(std::thread::id thread) const {
    std::lock_guard lock(mutex_);
    return threads_.count(thread) > 0;
  }

  // Delivers `event` to the signed-in session as the service would.
  void deliver(std::string_view event, const Json& payload) {
    std::shared_ptr<ImTransportSink> sink;
    {
      std::lock_guard lock(mutex_);
      sink = sink_;
    }
    if (sink) sink->deliver(event, payload);
  }

  ImResult<ImSessionTicket> signIn(const ImCredentials& credentials, std::shared_ptr<ImTransportSink> sink) override {
    pass("signIn");
    {
      std::lock_guard lock(mutex_);
      sink_ = sink;
    }
    auto ticket = service_.signIn(credentials, std::move(sink));
    std::lock_guard lock(mutex_);
    if (ticket) sessions_.insert(ticket.value().session);
    return ticket;
  }
  void signOut(const std::string& session, bool revokeResume) override {
    pass("signOut");
    service_.signOut(session, revokeResume);
    std::lock_guard lock(mutex_);
    sessions_.erase(session);
  }
  ImResult<Json> call(const std::string& session, std::string_view method, const Json& params) override {
    if (!holdsAnswer()) pass(std::string(method));
    auto answer = service_.call(session, method, params);
    if (holdsAnswer()) pass(std::string(method));
    return answer;
  }
  ImResult<std::string> upload(const std::string& session, const std::filesystem::path& file) override {
    pass("upload");
    return service_.upload(session, file);
  }
  ImFailure download(const std::string& session, const std::string& fileId,
                     const std::filesystem::path& destination) override {
    pass("download");
    return service_.download(session, fileId, destination);
  }

 private:
  bool holdsAnswer() const {
    std::lock_guard lock(mutex_);
    return holdsAnswer_;
  }
  void pass(const std::string& operation) {
    std::unique_lock lock(mutex_);
    threads_.insert(std::this_thread::get_id());
    if (operation != held_) return;
    ++waiting_;
    wake_.notify_all();
    int seen = releases_;
    wake_.wait(lock, [&] { return releases_ > seen; });
    --waiting_;
  }

  ImService& service_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::string held_;
  bool holdsAnswer_ = false;
  int waiting_ = 0;
  int releases_ = 0;
  std::set<std::string> sessions_;
  std::set<std::thread::id> threads_;
  std::shared_ptr<ImTransportSink> sink_;
};

const ImUserName alice("alice");
const ImUserName bob("bob");
const ImConversationId withBob = ImConversationId::withUser(bob);

// A test bed whose alice talks through a HeldTransport.
struct HeldBed {
  HeldBed() : held(std::make_shared<HeldTransport>(bed.service())) {}

  // Alice over the held transport; bob straight on the service.
  ImTestBed::Client& aliceOver() { return bed.clientOver("alice", held); }
  ImTestBed::Client& signedInAlice() {
    ImTestBed::Client& a = aliceOver();
    EXPECT_TRUE(a.im->login(alice, ImTestBed::password("alice")).ok());
    bed.runAll();
    return a;
  }
  // Alice signed in over the held transport, and bob.
  ImTestBed::Client& bothSignedIn() {
    ImTestBed::Client& a = signedInAlice();
    bed.signedIn("bob");
    return a;
  }
  // Runs alice's loop alone (her queue may be held) and answers whether a
  // task posted to it meanwhile ran.
  bool loopRuns(ImTestBed::Client& a) {
    bool ran = false;
    a.app->app().loop().post([&ran] { ran = true; });
    a.app->app().loop().runUntilIdle();
    return ran;
  }
  // A sign-in that will find its resume token: alice signed in with the
  // automatic sign-in on, then a new run of her client over the held transport.
  ImTestBed::Client& aliceAfterRestart() {
    ImTestBed::Client& a = signedInAlice();
    a.im->setAutoLoginEnabled(true);
    a.im = nullptr;
    a.app->restart();
    a.events.clear();
    installBedClient(a, held);
    return a;
  }

  ImTestBed bed;
  std::shared_ptr<HeldTransport> held;
};

// A picture message body of a fresh picture in `client`'s folder.
ImMessageBody pictureOf(ImTestBed::Client& client) {
  auto file = client.app->dataDir() / "picture.bmp";
  writePicture(file, 40, 30);
  ImMessageBody body;
  body.type = ImBodyType::image;
  body.localPath = file;
  return body;
}

TEST(ImMainLoopTest, TheLoopRunsWhileAnOperationIsInTheTransportAndItsOutcomeComesAfter) {
  struct Case {
    const char* name;
    bool signedIn;
    const char* held;
    // Starts the operation; answers whether its outcome reached the main loop.
    std::function<std::function<bool()>(HeldBed&, ImTestBed::Client&)> start;
  };
  const std::vector<Case> cases = {
      {"sign-in", false, "signIn",
       [](HeldBed&, ImTestBed::Client& a) -> std::function<bool()> {
         auto finished = std::make_shared<bool>(false);
         a.im->loginAsync(alice, ImTestBed::password("alice"),
                          [finished](const ImResult<ImLoginInfo>& outcome) { *finished = outcome.ok(); });
         return [finished, &a] { return *finished && a.events.saw("connected"); };
       }},
      {"asynchronous call", true, "buddies.get",
       [](HeldBed&, ImTestBed::Client& a) -> std::function<bool()> {
         auto finished = std::make_shared<bool>(false);
         a.im->fetchBuddyList([finished](const ImResult<std::vector<ImBuddy>>& list) { *finished = list.ok(); });
         return [finished] { return *finished; };
       }},
      {"answering form of a waiting call", true, "buddy.request",
       [](HeldBed&, ImTestBed::Client& a) -> std::function<bool()> {
         auto finished = std::make_shared<bool>(false);
         a.im->sendBuddyRequestAsync(bob, "hi", [finished](const ImFailure& error) { *finished = !error; });
         return [finished] { return *finished; };
       }},
      {"picture upload", true, "upload",
       [](HeldBed&, ImTestBed::Client& a) -> std::function<bool()> {
         auto sent = a.im->sendMessage(withBob, pictureOf(a), Json());
         EXPECT_TRUE(sent.ok());
         if (!sent) return [] { return false; };
         EXPECT_EQ(sent.value()->deliveryState, ImDeliveryState::pending);  // stored, answered at once
         ImMessagePtr message = sent.value();
         return [message, &a] {
           return a.events.sent.size() == 1 && !a.events.sendErrors.front() &&
                  message->deliveryState == ImDeliveryState::delivered && !message->body().remotePath.empty();
         };
       }},
      {"attachment download", true, "download",
       [](HeldBed& test, ImTestBed::Client& a) -> std::function<bool()> {
         // The picture arrives (its thumbnail fetched on arrival), then is asked for.
         test.held->release();
         ImTestBed::Client& b = test.bed.client("bob");
         EXPECT_TRUE(b.im->sendMessage(ImConversationId::withUser(alice), pictureOf(b), Json()).ok());
         test.bed.runAll();
         EXPECT_EQ(a.events.received.size(), 1u);
         if (a.events.received.empty()) return [] { return false; };
         test.held->hold("download");
         ImMessagePtr message = a.events.received.front();
         auto finished = std::make_shared<bool>(false);
         a.im->fetchAttachment(message, [finished](const ImMessagePtr&, const ImFailure& error) { *finished = !error; });
         return [finished, message] {
           return *finished && message->body().downloadState == ImDownloadState::downloaded;
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldBed test;
    ImTestBed::Client& a = c.signedIn ? test.bothSignedIn() : test.aliceOver();
    if (!c.signedIn) test.bed.signedIn("bob");
    test.held->hold(c.held);
    auto finished = c.start(test, a);
    test.held->waitUntilHeld();
    EXPECT_TRUE(test.loopRuns(a));
    EXPECT_FALSE(finished());
    test.held->release();
    test.bed.runAll();
    EXPECT_TRUE(finished());
    EXPECT_FALSE(test.held->usedOn(std::this_thread::get_id()));
  }
}

TEST(ImMainLoopTest, AGroupLookUpAnsweredBeforeTheGroupEndedDoesNotBringItBack) {
  HeldBed test;
  auto& [bed, held] = test;
  ImTestBed::Client& a = test.bothSignedIn();
  ImTestBed::Client& b = bed.client("bob");
  ImGroupDraft draft;
  draft.subject = "club";
  draft.invitees = {alice};
  std::optional<ImGroupId> id;
  b.im->createGroup(draft, [&](const ImResult<ImGroup>& group) {
    if (group) id = group.value().groupId;
  });
  bed.runAll();
  ASSERT_TRUE(id);
  ASSERT_EQ(a.im->joinedGroups().size(), 1u);

  // Alice's look-up is answered while she is still a member; the answer
  // reaches her after the owner destroyed the group.
  held->holdAnswer("group.info");
  std::optional<ImResult<ImGroup>> lookedUp;
  a.im->fetchGroupInfo(*id, true, [&](const ImResult<ImGroup>& group) { lookedUp = group; });
  held->waitUntilHeld();
  std::optional<ImResult<ImGroupExit>> destroyed;
  b.im->destroyGroup(*id, [&](const ImResult<ImGroupExit>& exit) { destroyed = exit; });
  b.im->waitForTransport();
  b.app->app().loop().runUntilIdle();
  a.app->app().loop().runUntilIdle();
  ASSERT_TRUE(destroyed && destroyed->ok());
  ASSERT_EQ(a.events.leftGroups.size(), 1u);
  EXPECT_TRUE(a.im->joinedGroups().empty());

  held->release();
  bed.runAll();
  ASSERT_TRUE(lookedUp && lookedUp->ok());
  EXPECT_EQ(lookedUp->value().groupId, *id);
  EXPECT_TRUE(a.im->joinedGroups().empty());
}

TEST(ImMainLoopTest, ARefusalThatOvertakesTheAnswerToASendLeavesTheMessageFailed) {
  HeldBed test;
  auto& [bed, held] = test;
  ImTestBed::Client& a = test.bothSignedIn();
  held->holdAnswer("message.send");
  auto sent = a.im->sendMessage(withBob, ImMessageBody::makeText("hi"), Json());
  ASSERT_TRUE(sent.ok());
  const ImMessagePtr message = sent.value();
  held->waitUntilHeld();
  // The service took the message; its refusal reaches alice before the answer does.
  held->deliver("message.failed", Json{{"messageId", message->id.text()}, {"to", "bob"}});
  a.app->app().loop().runUntilIdle();
  held->release();
  bed.runAll();

  EXPECT_EQ(message->deliveryState, ImDeliveryState::failed);
  auto kept = a.im->loadMessagesBefore(withBob, 10, std::numeric_limits<std::int64_t>::max());
  ASSERT_TRUE(kept.ok());
  ASSERT_EQ(kept.value().size(), 1u);
  EXPECT_EQ(kept.value()[0]->deliveryState, ImDeliveryState::failed);
  ASSERT_EQ(a.events.sendErrors.size(), 1u) << "one outcome, the refusal";
  ASSERT_TRUE(a.events.sendErrors[0]);
  EXPECT_EQ(a.events.sendErrors[0]->code, ImErrorCode::noSuchUser);
}

TEST(ImMainLoopTest, OutcomesComeInTheOrderAskedOnTheMainLoop) {
  HeldBed test;
  auto& [bed, held] = test;
  ImTestBed::Client& a = test.bothSignedIn();
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  auto note = [&](std::string what) {
    order.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  };
  held->hold("buddies.get");
  a.im->fetchBuddyList([&](const ImResult<std::vector<ImBuddy>>& list) { note(list ? "buddies" : "buddies failed"); });
  a.im->sendBuddyRequestAsync(bob, "hi", [&](const ImFailure& error) { note(error ? "request failed" : "request"); });
  ASSERT_TRUE(a.im->sendMessage(withBob, ImMessageBody::makeText("first"), Json()).ok());
  a.im->fetchMyGroups([&](const ImResult<std::vector<ImGroup>>& groups) { note(groups ? "groups" : "groups failed"); });
  a.im->setPushNickname("Alice", [&](const ImFailure& error) { note(error ? "nickname failed" : "nickname"); });
  a.im->logoffAsync(false, [&](const ImFailure& error) { note(error ? "logoff failed" : "logoff"); });
  held->waitUntilHeld();
  a.app->app().loop().runUntilIdle();
  EXPECT_TRUE(order.empty());
  held->release();
  bed.runAll();
  EXPECT_EQ(order, (std::vector<std::string>{"buddies", "request", "groups", "nickname", "logoff"}));
  for (auto thread : threads) EXPECT_EQ(thread, mainThread);
  ASSERT_EQ(a.events.sent.size(), 1u);
  EXPECT_FALSE(a.events.sendErrors.front());
  EXPECT_FALSE(held->usedOn(mainThread));
  EXPECT_TRUE(held->openSessions().empty());
}

TEST(ImMainLoopTest, ASignOutWhileTheSignInIsInTheTransportLeavesTheClientSignedOut) {
  enum class SignIn { answering, automatic };
  enum class SignOut { answering, waiting };
  struct Case {
    const char* name;
    SignIn signIn;
    SignOut signOut;
  };
  const Case cases[] = {
      {"answering sign-in, answering sign-out", SignIn::answering, SignOut::answering},
      {"answering sign-in, waiting sign-out", SignIn::answering, SignOut::waiting},
      {"automatic sign-in, answering sign-out", SignIn::automatic, SignOut::answering},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldBed test;
    ImTestBed::Client& a = c.signIn == SignIn::automatic ? test.aliceAfterRestart() : test.aliceOver();
    std::optional<ImResult<ImLoginInfo>> signedIn;
    test.held->hold("signIn");
    if (c.signIn == SignIn::automatic) {
      a.im->handleAppEvent(ImAppEvent::didFinishLaunching);
    } else {
      a.im->loginAsync(alice, ImTestBed::password("alice"),
                       [&signedIn](const ImResult<ImLoginInfo>& outcome) { signedIn = outcome; });
    }
    test.held->waitUntilHeld();
    if (c.signOut == SignOut::waiting) {
      // The queue lets go while the main loop waits for it.
      std::thread releaser([&test] { test.held->release(); });
      EXPECT_FALSE(a.im->logoff(false));
      releaser.join();
    } else {
      a.im->logoffAsync(false, {});
      test.held->release();
    }
    test.bed.runAll();
    if (c.signIn == SignIn::automatic) {
      ASSERT_EQ(a.events.autoLogins.size(), 2u);
      signedIn = a.events.autoLogins.back();
    }
    ASSERT_TRUE(signedIn.has_value());
    EXPECT_FALSE(signedIn->ok());
    EXPECT_FALSE(a.im->loginInfo());
    EXPECT_EQ(a.im->connectionState(), ImConnectionState::disconnected);
    EXPECT_FALSE(a.events.saw("connected"));
    EXPECT_TRUE(test.held->openSessions().empty());
    // Signed out for good: a message to alice waits for her next sign-in.
    ImTestBed::Client& b = test.bed.signedIn("bob");
    ASSERT_TRUE(b.im->sendMessage(ImConversationId::withUser(alice), ImMessageBody::makeText("later"), Json()).ok());
    test.bed.runAll();
    EXPECT_TRUE(a.events.received.empty());
    ASSERT_TRUE(a.im->login(alice, ImTestBed::password("alice")).ok());
    test.bed.runAll();
    EXPECT_EQ(a.events.offline.size() + a.events.received.size(), 1u);
  }
}

TEST(ImMainLoopTest, AWaitingCallOnTheMainLoopWaitsOnlyForTheQueue) {
  HeldBed test;
  auto& [bed, held] = test;
  ImTestBed::Client& a = test.bothSignedIn();
  bool fetched = false;
  held->hold("buddies.get");
  a.im->fetchBuddyList([&](const ImResult<std::vector<ImBuddy>>& list) { fetched = list.ok(); });
  held->waitUntilHeld();
  std::thread releaser([&held] { held->release(); });
  // Made after the held fetch, answered after it; the fetch's outcome is
  // still on the main loop when the waiting call returns.
  EXPECT_FALSE(a.im->sendBuddyRequest(bob, "hi"));
  releaser.join();
  EXPECT_FALSE(fetched);
  bed.runAll();
  EXPECT_TRUE(fetched);
  EXPECT_TRUE(bed.client("bob").events.saw("buddyRequest:alice:hi"));
}

TEST(ImMainLoopTest, AClientDestroyedWithWorkQueuedEndsCleanly) {
  HeldBed test;
  auto& [bed, held] = test;
  ImTestBed::Client& a = test.bothSignedIn();
  auto answered = std::make_shared<int>(0);
  held->hold("buddies.get");
  a.im->fetchBuddyList([answered](const ImResult<std::vector<ImBuddy>>&) { ++*answered; });
  a.im->fetchMyGroups([answered](const ImResult<std::vector<ImGroup>>&) { ++*answered; });
  a.im->sendBuddyRequestAsync(bob, "hi", [answered](const ImFailure&) { ++*answered; });
  ASSERT_TRUE(a.im->sendMessage(withBob, ImMessageBody::makeText("queued"), Json()).ok());
  held->waitUntilHeld();
  // The client waits for the operation in hand, which the releaser lets go;
  // what it queued and posted must not reach the freed client.
  std::thread releaser([&held] { held->release(); });
  a.im = nullptr;
  a.app->app().remove<ImClient>();
  releaser.join();
  a.app->app().loop().runUntilIdle();
  EXPECT_EQ(*answered, 0);
  EXPECT_TRUE(a.events.sent.empty());
  EXPECT_TRUE(held->openSessions().empty());  // the session ended with the client
}

TEST(ImMainLoopTest, AMessageLeftQueuedByAnEndedRunShowsFailedAtTheNextSignInAndAResendDeliversItOnce) {
  HeldBed test;
  auto& [bed, held] = test;
  ImTestBed::Client& a = test.bothSignedIn();
  held->hold("buddies.get");
  a.im->fetchBuddyList([](const ImResult<std::vector<ImBuddy>>&) {});
  auto queued = a.im->sendMessage(withBob, ImMessageBody::makeText("queued"), Json());
  ASSERT_TRUE(queued.ok());
  const ImMessageId id = queued.value()->id;
  held->waitUntilHeld();
  std::thread releaser([&held] { held->release(); });
  a.im = nullptr;
  a.app->app().remove<ImClient>();
  releaser.join();

  a.app->restart();
  installBedClient(a, held);
  ASSERT_TRUE(a.im->login(alice, ImTestBed::password("alice")).ok());
  bed.runAll();
  auto kept = a.im->loadMessagesBefore(withBob, 10, std::numeric_limits<std::int64_t>::max());
  ASSERT_TRUE(kept.ok());
  ASSERT_EQ(kept.value().size(), 1u);
  EXPECT_EQ(kept.value()[0]->deliveryState, ImDeliveryState::failed);
  EXPECT_TRUE(bed.client("bob").events.received.empty()) << "the queued send never reached the service";

  ASSERT_EQ(a.im->resendMessage(kept.value()[0]), std::nullopt);
  bed.runAll();
  ASSERT_EQ(bed.client("bob").events.received.size(), 1u);
  EXPECT_EQ(bed.client("bob").events.received[0]->id, id);
  auto resent = a.im->loadMessagesBefore(withBob, 10, std::numeric_limits<std::int64_t>::max());
  ASSERT_TRUE(resent.ok());
  ASSERT_EQ(resent.value().size(), 1u);
  EXPECT_EQ(resent.value()[0]->deliveryState, ImDeliveryState::delivered);
}

}  // namespace
}  // namespace qzv::test
