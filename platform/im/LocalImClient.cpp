#include "platform/im/LocalImClient.h"

#include "platform/im/ImCrypto.h"
#include "platform/im/ImJsonCodec.h"
#include "platform/im/ImPicture.h"
#include "platform/im/LocalImClientParts.h"
#include "platform/im/WavFile.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace qzv {

using namespace localim;

// Hands the service's events of one session to the client on its main loop,
// until the session ends (detach).
class LocalImClient::Sink final : public ImTransportSink, public std::enable_shared_from_this<Sink> {
 public:
  Sink(MainLoop& loop, LocalImClient& client) : loop_(&loop), client_(&client) {}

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
    : app_(app), transport_(std::move(transport)), audio_(std::move(audio)), delegates_(app.loop()), autoLogin_(app) {
  audio_->setListener(this);
}

LocalImClient::~LocalImClient() {
  audio_->setListener(nullptr);
  std::lock_guard lock(mutex_);
  if (!account_) return;
  if (account_->sink) account_->sink->detach();
  if (account_->ticket) transport_->signOut(account_->ticket->session, false);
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

void LocalImClient::later(std::function<void()> task) {
  std::weak_ptr<bool> alive = alive_;
  app_.loop().post([alive, task = std::move(task)] {
    if (alive.lock()) task();
  });
}

void LocalImClient::logLine(const std::string& line) const {
  if (registration_ && registration_->consoleLogging) app_.log().debug("im: " + line);
}

ImResult<Json> LocalImClient::callService(std::string_view method, const Json& params) const {
  std::string session;
  {
    std::lock_guard lock(mutex_);
    if (!account_ || !account_->ticket) return notSignedIn();
    session = account_->ticket->session;
  }
  return transport_->call(session, method, params);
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

void LocalImClient::handleAppEvent(ImAppEvent event) {
  if (event != ImAppEvent::didFinishLaunching || launched_) return;
  launched_ = true;
  startAutoLogin();
}

void LocalImClient::registerDeviceToken(std::span<const std::uint8_t> token) {
  static constexpr char digits[] = "0123456789abcdef";
  deviceToken_.clear();
  for (std::uint8_t byte : token) {
    deviceToken_.push_back(digits[byte >> 4]);
    deviceToken_.push_back(digits[byte & 0x0f]);
  }
  bindDeviceToken();
}

void LocalImClient::bindDeviceToken() {
  if (deviceToken_.empty()) return;
  Json params{{"token", deviceToken_},
              {"certificate", registration_ ? registration_->pushCertificateName : std::string()}};
  later([this, params] {
    if (connectionState() != ImConnectionState::connected) return;
    ImFailure error = callService("device.bind", params).failure();
    delegates_.post([error](ImClientDelegate& d) { d.didBindDeviceToken(error); });
  });
}

void LocalImClient::didFailToRegisterForRemoteNotifications(const std::string& reason) {
  deviceToken_.clear();
  logLine("push registration refused: " + reason);
}

bool LocalImClient::moveDataToNewDatabase() {
  auto name = currentName();
  auto store = currentStore();
  if (!name || !store) return false;
  auto older = olderDatabaseFile(*name);
  try {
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

ImResult<std::shared_ptr<ImStore>> LocalImClient::openStore(const ImUserName& name) {
  try {
    return std::make_shared<ImStore>(accountFolder(name));
  } catch (const std::exception& error) {
    app_.log().error(std::string("im: opening the store: ") + error.what());
    return storeError();
  }
}

ImResult<ImSessionTicket> LocalImClient::signIn(const ImCredentials& credentials, const std::shared_ptr<Sink>& sink) {
  auto ticket = transport_->signIn(credentials, sink);
  if (ticket && ticket.value().account != credentials.account) {
    transport_->signOut(ticket.value().session, true);
    return ImError::make(ImErrorCode::wrongCredentials, "the service granted another account");
  }
  return ticket;
}

ImResult<ImLoginInfo> LocalImClient::login(const ImUserName& username, const std::string& password) {
  if (!registration_) return ImError::make(ImErrorCode::notRegistered, "the application is not registered");
  if (currentName()) return ImError::make(ImErrorCode::alreadySignedIn, "Already logged");
  if (!username.isValid()) return invalid("invalid user name");
  if (password.empty()) return invalid("empty password");
  auto sink = std::make_shared<Sink>(app_.loop(), *this);
  ImCredentials credentials = credentialsFor(username);
  credentials.password = password;
  auto ticket = signIn(credentials, sink);
  if (!ticket) {
    sink->detach();
    logLine("sign-in of " + username.text() + " failed: " + ticket.error().description);
    return ticket.error();
  }
  auto store = openStore(username);
  if (!store) {
    sink->detach();
    transport_->signOut(ticket.value().session, true);
    return store.error();
  }
  {
    std::lock_guard lock(mutex_);
    account_ = Account{username, store.value(), std::nullopt, sink, {}, {}, {}, {}};
  }
  adoptSession(ticket.value());
  return ImLoginInfo{username};
}

void LocalImClient::adoptSession(const ImSessionTicket& ticket) {
  ++generation_;
  {
    std::lock_guard lock(mutex_);
    account_->ticket = ticket;
    readLists(*account_);
  }
  auto options = parseReply<ImPushOptions>(callService("push.get", Json::object()), "options",
                                           imjson::pushOptionsFromWire);
  if (options) {
    std::lock_guard lock(mutex_);
    if (account_) account_->pushOptions = options.value();
  }
  if (autoLogin_.isEnabled()) autoLogin_.turnOn(ticket);
  bindDeviceToken();
  if (autoFetchBuddies_) refreshBuddies({});
  logLine("signed in as " + ticket.account.text());
  delegates_.post([](ImClientDelegate& d) { d.didChangeConnectionState(ImConnectionState::connected); });
}

void LocalImClient::endSession() {
  ++generation_;
  receivingOffline_ = false;
  offlineBatch_.clear();
  std::optional<Account> ended;
  {
    std::lock_guard lock(mutex_);
    ended.swap(account_);
  }
  if (!ended) return;
  if (ended->sink) ended->sink->detach();
  if (audio_->isRecording()) audio_->cancelRecording();
  delegates_.post([](ImClientDelegate& d) { d.didChangeConnectionState(ImConnectionState::disconnected); });
}

void LocalImClient::loginAsync(const ImUserName& username, const std::string& password, LoginDone done) {
  later([this, username, password, done] { call<ImResult<ImLoginInfo>>(done, login(username, password)); });
}

ImFailure LocalImClient::logoff(bool unbindDeviceToken) {
  autoLogin_.turnOff();
  std::optional<std::string> session;
  {
    std::lock_guard lock(mutex_);
    if (account_ && account_->ticket) session = account_->ticket->session;
  }
  if (session) {
    if (unbindDeviceToken) callService("device.unbind", Json::object());
    transport_->signOut(*session, true);
  }
  if (currentName()) logLine("signed out");
  endSession();
  return std::nullopt;
}

void LocalImClient::logoffAsync(bool unbindDeviceToken, Done done) {
  later([this, unbindDeviceToken, done] { call<ImFailure>(done, logoff(unbindDeviceToken)); });
}

void LocalImClient::setAutoLoginEnabled(bool enabled) {
  if (!enabled) {
    autoLogin_.turnOff();
    return;
  }
  std::lock_guard lock(mutex_);
  autoLogin_.turnOn(account_ ? account_->ticket : std::nullopt);
}

std::optional<ImLoginInfo> LocalImClient::loginInfo() const {
  auto name = currentName();
  if (!name) return std::nullopt;
  return ImLoginInfo{*name};
}

ImConnectionState LocalImClient::connectionState() const {
  std::lock_guard lock(mutex_);
  return account_ && account_->ticket && account_->connected ? ImConnectionState::connected
                                                              : ImConnectionState::disconnected;
}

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
  auto store = openStore(saved->account);
  if (!store) {
    report(store.error(), false);
    return;
  }
  auto sink = std::make_shared<Sink>(app_.loop(), *this);
  {
    std::lock_guard lock(mutex_);
    account_ = Account{saved->account, store.value(), std::nullopt, sink, {}, {}, {}, {}};
    readLists(*account_);
  }
  std::uint64_t generation = ++generation_;
  report(ImLoginInfo{saved->account}, false);
  later([this, saved = *saved, sink, generation, report] {
    if (generation != generation_) {
      // Signed in by hand, or signed out, before this ran.
      report(connectionState() == ImConnectionState::connected
                 ? ImError::make(ImErrorCode::alreadySignedIn, "Already logged")
                 : ImError::make(ImErrorCode::sessionEnded, "the automatic sign-in was cancelled"),
             true);
      return;
    }
    ImCredentials credentials = credentialsFor(saved.account);
    credentials.resumeToken = saved.resumeToken;
    auto ticket = signIn(credentials, sink);
    if (!ticket) {
      if (ticket.error().code == ImErrorCode::wrongCredentials) autoLogin_.turnOff();
      endSession();
      report(ticket.error(), true);
      return;
    }
    adoptSession(ticket.value());
    report(ImLoginInfo{saved.account}, true);
  });
}

}  // namespace qzv
