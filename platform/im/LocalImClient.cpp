/*
 * Registers the application, signs one account in and out, and carries calls to the service and
 * events back. A sign-in has three steps: holdAccount opens the store and sets account_,
 * signInOnQueue talks to the service on the transport queue, and finishSignIn stores the ticket or
 * ends the session. mutex_ guards account_, while queueSession_ belongs to the queue. generation_
 * rises whenever an account is taken or let go, which is how a late answer is told from a current
 * one.
 */
#include "platform/im/LocalImClient.h"

#include "platform/im/ImCrypto.h"
#include "platform/im/ImJsonCodec.h"
#include "platform/im/ImPicture.h"
#include "platform/im/LocalImClientParts.h"
#include "platform/im/WavFile.h"
#include "platform/store/Files.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace qzv {

using namespace localim;

// Hands the service's events of one session to the client on its main loop,
// until the session ends (detach).
class LocalImClient::Sink final : public ImTransportSink, public std::enable_shared_from_this<Sink> {
 public:
  // The client must outlive the sink's use of it, so detach() has to run before the client is
  // destroyed or lets the account go.
  Sink(MainLoop& loop, LocalImClient& client) : loop_(&loop), client_(&client) {}

  // The lock is held across the post so that detach() cannot clear the loop in between. The posted
  // task looks the client up again when it runs: an event queued before detach() but reached after
  // it is dropped.
  void deliver(std::string_view event, const Json& payload) override {
    std::lock_guard lock(mutex_);
    if (!loop_) return;
    std::weak_ptr<Sink> weak = weak_from_this();
    loop_->post([weak, event = std::string(event), payload] {
      auto self = weak.lock();
      if (LocalImClient* client = self ? self->client() : nullptr) client->handleEvent(event, payload);
    });
  }

  void detach() {
    std::lock_guard lock(mutex_);
    loop_ = nullptr;
    client_ = nullptr;
  }

 private:
  // Answers a copy of the pointer and releases the lock, so handleEvent runs unlocked and may
  // itself end the session, which calls detach() on this same mutex.
  LocalImClient* client() {
    std::lock_guard lock(mutex_);
    return client_;
  }

  std::mutex mutex_;
  MainLoop* loop_;
  LocalImClient* client_;
};

LocalImClient::LocalImClient(Application& app, std::shared_ptr<ImTransport> transport,
                             std::unique_ptr<ImAudioDevice> audio)
    : app_(app),
      transport_(std::move(transport)),
      audio_(std::move(audio)),
      delegates_(app.loop()),
      autoLogin_(app),
      queue_(std::make_unique<SerialQueue>(app.loop(), "im.transport")) {
  audio_->setListener(this);
}

// The order matters: the audio device and the sink stop calling in first, then the queue ends, and
// only then may this thread read queueSession_. The sign-out passes false, so the resume token
// stays valid for an automatic sign-in at the next start.
LocalImClient::~LocalImClient() {
  audio_->setListener(nullptr);
  {
    std::lock_guard lock(mutex_);
    if (account_ && account_->sink) account_->sink->detach();
  }
  // Finishes the work in hand and drops the rest; the queue's session is then ours.
  queue_.reset();
  if (!queueSession_.empty()) transport_->signOut(queueSession_, false);
}

std::filesystem::path LocalImClient::accountFolder(const ImUserName& account) const {
  return app_.dataDir() / "im" / account.text();
}

std::filesystem::path LocalImClient::olderDatabaseFile(const ImUserName& account) const {
  return app_.dataDir() / "im" / (account.text() + ".sqlite");
}

// ---- Helpers

std::shared_ptr<ImStore> LocalImClient::currentStore() const {
  std::lock_guard lock(mutex_);
  return account_ ? account_->store : nullptr;
}

std::optional<ImUserName> LocalImClient::currentName() const {
  std::lock_guard lock(mutex_);
  if (!account_) return std::nullopt;
  return account_->name;
}

// The task runs on the main loop only if alive_ still exists by then, so a task that captures the
// client is skipped once the client is gone.
void LocalImClient::later(std::function<void()> task) {
  std::weak_ptr<bool> alive = alive_;
  app_.loop().post([alive, task = std::move(task)] {
    if (alive.lock()) task();
  });
}

void LocalImClient::logLine(const std::string& line) const {
  if (registration_ && registration_->consoleLogging) app_.log().debug("im: " + line);
}

// Must run on the transport queue, the owner of queueSession_. An empty session is answered here
// without reaching the transport.
ImResult<Json> LocalImClient::callOnQueue(std::string_view method, const Json& params) {
  if (queueSession_.empty()) return notSignedIn();
  return transport_->call(queueSession_, method, params);
}

// The generation is noted before the call is queued, and the reply is checked against it before
// `then` sees it. `then` is called either way, with sessionChanged in place of a reply meant for
// an earlier account.
void LocalImClient::callService(std::string method, Json params, std::function<void(const ImResult<Json>&)> then) {
  std::uint64_t generation = generation_;
  onTransport([this, method = std::move(method), params = std::move(params)] { return callOnQueue(method, params); },
              [this, generation, then = std::move(then)](const ImResult<Json>& reply) {
                then(answersHeldAccount(generation) ? reply : ImResult<Json>(sessionChanged()));
              });
}

ImResult<Json> LocalImClient::callServiceNow(std::string_view method, const Json& params) {
  std::uint64_t generation = generation_;
  auto reply = onTransportNow([&] { return callOnQueue(method, params); });
  return answersHeldAccount(generation) ? reply : ImResult<Json>(sessionChanged());
}

// For example, a call made at generation 3 is still answered after a sign-out raises it to 4, as
// no account is held; once a new sign-in makes it 5, the caller gets sessionChanged instead.
bool LocalImClient::answersHeldAccount(std::uint64_t generation) const {
  // After a sign-out nothing is held and the reply changes nothing; after a
  // new sign-in it must not reach the new account.
  return generation == generation_ || !currentName();
}

// ---- Start-up and life cycle

ImFailure LocalImClient::registerApp(const ImAppRegistration& registration) {
  auto hash = registration.appKey.find('#');
  if (hash == std::string::npos || hash == 0 || hash + 1 == registration.appKey.size() ||
      registration.appKey.find('#', hash + 1) != std::string::npos)
    return invalid("the application key must read \"organisation#application\"");
  registration_ = registration;
  logLine("registered");
  return std::nullopt;
}

// launched_ keeps a repeated launch event from starting a second automatic sign-in.
void LocalImClient::handleAppEvent(ImAppEvent event) {
  if (event != ImAppEvent::didFinishLaunching || launched_) return;
  launched_ = true;
  startAutoLogin();
}

// Each byte becomes two lowercase hex digits, high half first, so 0x3f is written "3f". The text
// is kept, as the token may arrive before any account is signed in.
void LocalImClient::registerDeviceToken(std::span<const std::uint8_t> token) {
  static constexpr char digits[] = "0123456789abcdef";
  deviceToken_.clear();
  for (std::uint8_t byte : token) {
    deviceToken_.push_back(digits[byte >> 4]);
    deviceToken_.push_back(digits[byte & 0x0f]);
  }
  bindDeviceToken();
}

// Called both when a token arrives and when a sign-in finishes, so whichever comes second sends
// the binding. Delegates hear of it only when a call was really made.
void LocalImClient::bindDeviceToken() {
  if (deviceToken_.empty()) return;
  Json params{{"token", deviceToken_},
              {"certificate", registration_ ? registration_->pushCertificateName : std::string()}};
  if (connectionState() != ImConnectionState::connected) return;  // bound at the next sign-in
  callService("device.bind", std::move(params), [this](const ImResult<Json>& reply) {
    ImFailure error = reply.failure();
    delegates_.post([error](ImClientDelegate& d) { d.didBindDeviceToken(error); });
  });
}

void LocalImClient::didFailToRegisterForRemoteNotifications(const std::string& reason) {
  // With the token cleared, later sign-ins bind nothing until a new one is registered.
  deviceToken_.clear();
  logLine("push registration refused: " + reason);
}

bool LocalImClient::moveDataToNewDatabase() {
  auto name = currentName();
  auto store = currentStore();
  if (!name || !store) return false;
  auto older = olderDatabaseFile(*name);
  try {
    // Nothing copied, or an error, leaves the earlier database and its files where they are; the
    // clean-up below runs only after a successful import.
    if (!store->importFrom(older)) return false;
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: moving the earlier database: ") + error.what());
    return false;
  }
  std::error_code ignored;
  auto olderFiles = older.parent_path() / (name->text() + ".files");
  if (std::filesystem::is_directory(olderFiles, ignored))
    for (const auto& entry : std::filesystem::directory_iterator(olderFiles, ignored))
      std::filesystem::copy_file(entry.path(), store->filesFolder() / entry.path().filename(),
                                 std::filesystem::copy_options::skip_existing, ignored);
  std::filesystem::remove_all(olderFiles, ignored);
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(older.string() + suffix, ignored);
  logLine("moved the earlier database of " + name->text());
  return true;
}

// Reads the lists with mutex_ held, as holdAccount does; answers false when no account is held.
bool LocalImClient::loadDataFromDatabase() {
  std::lock_guard lock(mutex_);
  return account_ && readLists(*account_);
}

// ---- Session

ImCredentials LocalImClient::credentialsFor(const ImUserName& name) const {
  ImCredentials credentials;
  credentials.appKey = registration_ ? registration_->appKey : std::string();
  credentials.account = name;
  return credentials;
}

// `startedClean` tells the caller that the returned store replaced a damaged one, and reaches the
// service as archiveFromTheStart.
ImResult<std::shared_ptr<ImStore>> LocalImClient::openStore(const ImUserName& name, bool& startedClean) {
  const std::filesystem::path folder = accountFolder(name);
  // Makes two passes at most. The first runs with startedClean false; if the damaged file was
  // moved aside, the second runs with it true, and then any failure is final.
  for (startedClean = false;; startedClean = true) {
    try {
      auto store = std::make_shared<ImStore>(folder);
      // What an earlier run left unsent shows failed, so that it can be sent again.
      store->failUnsent();
      return store;
    } catch (const ImDatabaseError& error) {
      // A damaged store is set aside once and started clean; the lists come
      // back from the server at sign-in.
      if (!error.damaged() || startedClean || !moveDamagedStoreAside(folder, error.what())) {
        app_.log().error(std::string("im: opening the store: ") + error.what());
        return storeError();
      }
    } catch (const std::exception& error) {
      app_.log().error(std::string("im: opening the store: ") + error.what());
      return storeError();
    }
  }
}

bool LocalImClient::moveDamagedStoreAside(const std::filesystem::path& folder, const std::string& reason) {
  const std::filesystem::path file = folder / ImStore::databaseName;
  auto aside = moveAside(file, app_.now());
  // If the database itself cannot be moved, its journals stay beside it and openStore gives up
  // instead of opening a new file there.
  if (!aside) return false;
  // The journal files belong to the damaged file; a new file must not replay them.
  for (const char* companion : {"-wal", "-shm"}) {
    const std::filesystem::path journal = file.string() + companion;
    std::error_code error;
    if (std::filesystem::exists(journal, error)) moveAside(journal, app_.now());
  }
  app_.log().notice("im: " + file.string() + " is damaged (" + reason + "); moved aside to " +
                    aside->filename().string() + ", starting clean");
  return true;
}

// Takes the account before the service has agreed to it: until a ticket arrives currentName()
// answers the name, but connectionState() stays disconnected. This makes a second login fail while
// the first is under way. If the store cannot be opened, nothing is held.
ImResult<LocalImClient::SignInRequest> LocalImClient::holdAccount(const ImUserName& name) {
  bool startedClean = false;
  auto store = openStore(name, startedClean);
  if (!store) return store.error();
  auto sink = std::make_shared<Sink>(app_.loop(), *this);
  // The store was opened before this lock, so other threads do not wait on the disk work.
  std::lock_guard lock(mutex_);
  account_ = Account{name, store.value(), std::nullopt, sink, {}, {}, {}, {}};
  // Fills the lists from the local cache, so they can be shown before the service answers.
  readLists(*account_);
  ImCredentials credentials = credentialsFor(name);
  credentials.archiveFromTheStart = startedClean;
  return SignInRequest{std::move(credentials), sink, ++generation_};
}

// Runs on the transport queue and leaves account_ alone; whatever the main side needs travels back
// in the outcome.
LocalImClient::SignInOutcome LocalImClient::signInOnQueue(const SignInRequest& request) {
  auto ticket = transport_->signIn(request.credentials, request.sink);
  if (!ticket) return {ticket, std::nullopt};
  // A session for another account is closed at once and its resume token voided, before
  // queueSession_ is set, so no call can be made in it.
  if (ticket.value().account != request.credentials.account) {
    transport_->signOut(ticket.value().session, true);
    return {ImError::make(ImErrorCode::wrongCredentials, "the service granted another account"), std::nullopt};
  }
  // Must be set before the next call, because callOnQueue reads it. Failing to get the push
  // options does not fail the sign-in; the outcome just carries none.
  queueSession_ = ticket.value().session;
  auto options = parseReply<ImPushOptions>(callOnQueue("push.get", Json::object()), "options",
                                           imjson::pushOptionsFromWire);
  return {ticket, options ? std::optional(options.value()) : std::nullopt};
}

ImResult<ImLoginInfo> LocalImClient::finishSignIn(const SignInOutcome& outcome, std::uint64_t generation,
                                                  bool automatic) {
  // Both branches yield a temporary here, whose life the reference extends to the end of the
  // function; without a ticket the name is empty.
  const ImUserName& name = outcome.ticket ? outcome.ticket.value().account : ImUserName();
  // An outdated answer touches neither account_ nor the saved sign-in, since both may belong to a
  // newer attempt by now.
  if (generation != generation_) {
    // Signed out (or signed in again) before the answer came.
    if (connectionState() == ImConnectionState::connected)
      return ImError::make(ImErrorCode::alreadySignedIn, "Already logged");
    return ImError::make(ImErrorCode::sessionEnded, "the sign-in was cancelled");
  }
  if (!outcome.ticket) {
    const ImError& error = outcome.ticket.error();
    // Only refused credentials make the saved sign-in useless. After other errors it is kept, so
    // the next launch can try again.
    if (automatic && error.code == ImErrorCode::wrongCredentials) autoLogin_.turnOff();
    if (auto held = currentName()) logLine("sign-in of " + held->text() + " failed: " + error.description);
    // An automatic sign-in has no caller waiting for its result, so only then is the disconnection
    // announced to the delegates.
    endSession(automatic);
    return error;
  }
  const ImSessionTicket& ticket = outcome.ticket.value();
  {
    std::lock_guard lock(mutex_);
    // account_ is certain to be set: endSession raises the generation whenever it clears the
    // account, and the generation was just found unchanged.
    account_->ticket = ticket;
    if (outcome.pushOptions) account_->pushOptions = *outcome.pushOptions;
  }
  // Saves the new ticket, so the next automatic sign-in uses the resume token granted now.
  if (autoLogin_.isEnabled()) autoLogin_.turnOn(ticket);
  // Has to follow the storing of the ticket, since the binding is sent only when connectionState()
  // answers connected.
  bindDeviceToken();
  if (autoFetchBuddies_) refreshBuddies({});
  logLine("signed in as " + name.text());
  delegates_.post([](ImClientDelegate& d) { d.didChangeConnectionState(ImConnectionState::connected); });
  return ImLoginInfo{name};
}

// May be called with no account held: the generation still rises and the offline batch is cleared,
// but nothing is announced.
void LocalImClient::endSession(bool announce) {
  ++generation_;
  receivingOffline_ = false;
  offlineBatch_.clear();
  std::optional<Account> ended;
  {
    std::lock_guard lock(mutex_);
    // Swapped out under the lock and dealt with after it, so detaching the sink, stopping a
    // recording and releasing the store all happen without mutex_.
    ended.swap(account_);
  }
  if (!ended) return;
  if (ended->sink) ended->sink->detach();
  if (audio_->isRecording()) audio_->cancelRecording();
  if (announce)
    delegates_.post([](ImClientDelegate& d) { d.didChangeConnectionState(ImConnectionState::disconnected); });
}

// Refuses before anything is opened or changed. The test for a held account also catches a sign-in
// still in progress. The password goes into the request only, not into account_.
ImResult<LocalImClient::SignInRequest> LocalImClient::startLogin(const ImUserName& username,
                                                                 const std::string& password) {
  if (!registration_) return ImError::make(ImErrorCode::notRegistered, "the application is not registered");
  if (currentName()) return ImError::make(ImErrorCode::alreadySignedIn, "Already logged");
  if (!username.isValid()) return invalid("invalid user name");
  if (password.empty()) return invalid("empty password");
  auto request = holdAccount(username);
  if (request) request.value().credentials.password = password;
  return request;
}

// Blocks until the service has answered, which is why the queued work may refer to the local
// request.
ImResult<ImLoginInfo> LocalImClient::login(const ImUserName& username, const std::string& password) {
  auto request = startLogin(username, password);
  if (!request) return request.error();
  auto outcome = onTransportNow([&] { return signInOnQueue(request.value()); });
  return finishSignIn(outcome, request.value().generation, false);
}

void LocalImClient::loginAsync(const ImUserName& username, const std::string& password, LoginDone done) {
  auto request = startLogin(username, password);
  if (!request) {
    ImError error = request.error();
    // Even an immediate refusal is reported from the main loop, so `done` is not called from
    // inside loginAsync.
    later([done, error] { call<ImResult<ImLoginInfo>>(done, error); });
    return;
  }
  // Read before the request is moved into the queued task.
  std::uint64_t generation = request.value().generation;
  onTransport([this, request = std::move(request.value())] { return signInOnQueue(request); },
              [this, generation, done](const SignInOutcome& outcome) {
                call<ImResult<ImLoginInfo>>(done, finishSignIn(outcome, generation, false));
              });
}

// The device is unbound first because that call needs the session. Clearing queueSession_ makes a
// second sign-out do nothing.
void LocalImClient::signOutOnQueue(bool unbindDeviceToken) {
  if (queueSession_.empty()) return;
  if (unbindDeviceToken) transport_->call(queueSession_, "device.unbind", Json::object());
  transport_->signOut(queueSession_, true);
  queueSession_.clear();
}

// The local half of a sign-out: the client holds no account from here on, even before the service
// is told. The name is checked for the log line before endSession clears it.
void LocalImClient::beginSignOut() {
  autoLogin_.turnOff();
  if (currentName()) logLine("signed out");
  endSession();
}

// The sign-out is queued behind a sign-in still running, so a session which that sign-in opens is
// closed too; finishSignIn then finds the generation changed and reports sessionEnded.
ImFailure LocalImClient::logoff(bool unbindDeviceToken) {
  beginSignOut();
  onTransportNow([this, unbindDeviceToken] { signOutOnQueue(unbindDeviceToken); });
  return std::nullopt;
}

void LocalImClient::logoffAsync(bool unbindDeviceToken, Done done) {
  beginSignOut();
  onTransport([this, unbindDeviceToken] { signOutOnQueue(unbindDeviceToken); },
              [done] { call<ImFailure>(done, std::nullopt); });
}

void LocalImClient::setAutoLoginEnabled(bool enabled) {
  if (!enabled) {
    autoLogin_.turnOff();
    return;
  }
  std::lock_guard lock(mutex_);
  // During a sign-in there is no ticket to pass yet; finishSignIn hands it over once it arrives,
  // if automatic sign-in is enabled.
  autoLogin_.turnOn(account_ ? account_->ticket : std::nullopt);
}

std::optional<ImLoginInfo> LocalImClient::loginInfo() const {
  auto name = currentName();
  if (!name) return std::nullopt;
  return ImLoginInfo{*name};
}

// Connected needs a held account, its ticket and its connected flag; an account still signing in
// has no ticket and counts as disconnected.
ImConnectionState LocalImClient::connectionState() const {
  std::lock_guard lock(mutex_);
  return account_ && account_->ticket && account_->connected ? ImConnectionState::connected
                                                              : ImConnectionState::disconnected;
}

// Does nothing, silently, without a saved sign-in or when an account is already held. Otherwise
// willAutoLogin reports the start, or the reason it could not start, and didAutoLogin follows only
// when the service was asked.
void LocalImClient::startAutoLogin() {
  auto saved = autoLogin_.saved();
  if (!saved || currentName()) return;
  auto report = [this](ImResult<ImLoginInfo> outcome, bool finished) {
    delegates_.post([outcome, finished](ImClientDelegate& d) {
      finished ? d.didAutoLogin(outcome) : d.willAutoLogin(outcome);
    });
  };
  if (!registration_) {
    report(ImError::make(ImErrorCode::notRegistered, "the application is not registered"), false);
    return;
  }
  auto request = holdAccount(saved->account);
  if (!request) {
    report(request.error(), false);
    return;
  }
  // Takes the place of the password, which is left empty.
  request.value().credentials.resumeToken = saved->resumeToken;
  std::uint64_t generation = request.value().generation;
  // Posted before the work is queued, so delegates hear willAutoLogin ahead of didAutoLogin.
  report(ImLoginInfo{saved->account}, false);
  onTransport([this, request = std::move(request.value())] { return signInOnQueue(request); },
              [this, generation, report](const SignInOutcome& outcome) {
                report(finishSignIn(outcome, generation, true), true);
              });
}

}  // namespace qzv
