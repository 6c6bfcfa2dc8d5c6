#include "platform/im/LocalImClient.h"

#include "platform/im/ImCrypto.h"
#include "platform/im/ImJsonCodec.h"
#include "platform/im/ImPicture.h"
#include "platform/im/WavFile.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace qzv {

namespace {

ImError notSignedIn() { return ImError::make(ImErrorCode::notSignedIn, "not signed in"); }
ImError storeError() { return ImError::make(ImErrorCode::storeFailed, "the local message store failed"); }
ImError invalid(std::string what) { return ImError::make(ImErrorCode::invalidInput, std::move(what)); }
ImError noConversation() { return ImError::make(ImErrorCode::noSuchConversation, "no such conversation"); }

std::int64_t millisecondsOf(TimePoint moment) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

bool isFile(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The file names of a message's files in the store's folder.
std::string fileName(const ImMessageId& id, ImBodyType type, bool thumbnail) {
  if (thumbnail) return id.text() + "-thumb.jpg";
  switch (type) {
    case ImBodyType::image: return id.text() + ".jpg";
    case ImBodyType::video: return id.text() + ".mp4";
    case ImBodyType::voice: return id.text() + ".wav";
    default: return id.text();
  }
}

Json conversationParams(const ImConversationId& id) {
  return Json{{"to", id.partner()}, {"isGroup", id.isGroup()}};
}

template <class T>
void call(const std::function<void(const T&)>& done, const T& value) {
  if (done) done(value);
}

// The member `key` of a successful reply, read by `parse`; a reply that does
// not parse is an error.
template <class T, class Parse>
ImResult<T> parseReply(const ImResult<Json>& reply, std::string_view key, Parse parse) {
  if (!reply) return reply.error();
  const Json* value = member(reply.value(), key);
  auto parsed = parse(value ? *value : Json());
  if (!parsed) return ImError::make(ImErrorCode::transferFailed, "a malformed reply of the service");
  return *parsed;
}

}  // namespace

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

template <class Result, class Work>
Result LocalImClient::onStore(Work work) {
  auto store = currentStore();
  if (!store) return Result(notSignedIn());
  try {
    return work(*store);
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: store: ") + error.what());
    return Result(storeError());
  }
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
  return account_ && account_->ticket ? ImConnectionState::connected : ImConnectionState::disconnected;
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

// ---- Events of the service

void LocalImClient::handleEvent(const std::string& event, const Json& payload) {
  using Handler = void (*)(LocalImClient&, const Json&);
  static const std::pair<std::string_view, Handler> handlers[] = {
      {"message", [](LocalImClient& c, const Json& p) { c.receiveMessage(p); }},
      {"receipt", [](LocalImClient& c, const Json& p) { c.receiveReceipt(p); }},
      {"offline.begin",
       [](LocalImClient& c, const Json&) {
         c.receivingOffline_ = true;
         c.offlineBatch_.clear();
         c.delegates_.post([](ImClientDelegate& d) { d.willReceiveOfflineMessages(); });
       }},
      {"offline.end", [](LocalImClient& c, const Json&) { c.finishOfflineMessages(); }},
      {"kicked",
       [](LocalImClient& c, const Json&) {
         c.logLine("signed in on another device");
         c.endSession();
         c.delegates_.post([](ImClientDelegate& d) { d.didLoginFromOtherDevice(); });
       }},
      {"buddy.request",
       [](LocalImClient& c, const Json& p) {
         ImUserName from(textAt(p, "from"));
         std::string message = textAt(p, "message");
         if (from.isValid())
           c.delegates_.post([from, message](ImClientDelegate& d) { d.didReceiveBuddyRequest(from, message); });
       }},
      {"buddies.changed", [](LocalImClient& c, const Json&) { c.refreshBuddies({}); }},
      {"groups.changed", [](LocalImClient& c, const Json&) { c.refreshGroups({}); }},
      {"group.updated",
       [](LocalImClient& c, const Json& p) {
         if (!isSafeImToken(textAt(p, "groupId"))) return;
         c.fetchGroupInfo(ImGroupId(textAt(p, "groupId")), true, [&c](const ImResult<ImGroup>& group) {
           c.delegates_.post([group](ImClientDelegate& d) { d.didUpdateGroupInfo(group); });
         });
       }},
      {"group.invited",
       [](LocalImClient& c, const Json& p) {
         auto group = imjson::groupFromWire(p.value("group", Json()));
         if (!group) return;
         ImUserName inviter(textAt(p, "inviter"));
         std::string message = textAt(p, "message");
         c.keepGroup(*group);
         auto groups = c.joinedGroups();
         c.delegates_.post([group = *group, inviter, message, groups](ImClientDelegate& d) {
           d.didAcceptGroupInvitation(group, inviter, message, std::nullopt);
           d.didUpdateGroupList(groups);
         });
       }},
      {"group.left",
       [](LocalImClient& c, const Json& p) {
         auto group = imjson::groupFromWire(p.value("group", Json()));
         auto reason = intAt(p, "reason");
         if (!group || !reason || *reason < 0 || *reason > 2) return;
         c.dropGroup(group->groupId);
         auto groups = c.joinedGroups();
         auto why = static_cast<ImGroupLeaveReason>(*reason);
         c.delegates_.post([group = *group, why, groups](ImClientDelegate& d) {
           d.didLeaveGroup(group, why, std::nullopt);
           d.didUpdateGroupList(groups);
         });
       }},
      {"group.application",
       [](LocalImClient& c, const Json& p) {
         ImGroupApplication application{ImGroupId(textAt(p, "groupId")), textAt(p, "groupName"),
                                        ImUserName(textAt(p, "applicant")), textAt(p, "reason")};
         if (!isSafeImToken(application.groupId.text()) || !application.applicant.isValid()) return;
         c.delegates_.post([application](ImClientDelegate& d) { d.didReceiveGroupApplication(application, std::nullopt); });
       }},
      {"group.refused",
       [](LocalImClient& c, const Json& p) {
         ImGroupId group(textAt(p, "groupId"));
         std::string name = textAt(p, "groupName");
         std::string reason = textAt(p, "reason");
         if (!isSafeImToken(group.text())) return;
         c.delegates_.post([group, name, reason](ImClientDelegate& d) {
           d.didRefuseGroupApplication(group, name, reason, std::nullopt);
         });
       }},
  };
  for (const auto& [name, handler] : handlers)
    if (name == event) return handler(*this, payload);
  app_.log().warning("im: unknown event " + event);
}

void LocalImClient::receiveMessage(const Json& payload) {
  auto name = currentName();
  auto store = currentStore();
  if (!name || !store) return;
  auto decoded = imjson::messageFromWire(payload, *name);
  if (!decoded || decoded->from == *name) {
    app_.log().warning("im: a malformed message was dropped");
    return;
  }
  auto message = std::make_shared<ImMessage>(std::move(*decoded));
  message->deliveryState = ImDeliveryState::delivered;
  try {
    if (!store->addMessage(*message)) return;  // delivered before
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: storing a message: ") + error.what());
    return;
  }
  if (message->body().type == ImBodyType::image) fetchFile(message, true, {});
  if (message->body().type == ImBodyType::voice) fetchFile(message, false, {});
  if (receivingOffline_) {
    offlineBatch_.push_back(message);
    return;
  }
  delegates_.post([message](ImClientDelegate& d) {
    d.didReceiveMessage(message);
    d.didChangeUnreadCount();
  });
}

void LocalImClient::finishOfflineMessages() {
  receivingOffline_ = false;
  std::vector<ImMessagePtr> batch;
  batch.swap(offlineBatch_);
  delegates_.post([batch](ImClientDelegate& d) {
    d.didReceiveOfflineMessages(batch);
    d.didChangeUnreadCount();
  });
}

void LocalImClient::receiveReceipt(const Json& payload) {
  auto store = currentStore();
  auto name = currentName();
  std::string id = textAt(payload, "messageId");
  ImUserName reader(textAt(payload, "reader"));
  if (!store || !name || !isSafeImToken(id) || !reader.isValid()) return;
  try {
    auto message = store->message(ImMessageId(id));
    if (!message || message->from != *name) return;
    store->setReadAcked(message->id);
    ImReadReceipt receipt{message->id, reader, message->conversation};
    delegates_.post([receipt](ImClientDelegate& d) { d.didReceiveReadReceipt(receipt); });
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: storing a receipt: ") + error.what());
  }
}

// ---- Push options

ImPushOptions LocalImClient::pushOptions() const {
  std::lock_guard lock(mutex_);
  return account_ ? account_->pushOptions : ImPushOptions();
}

void LocalImClient::changePushOptions(std::string_view method, Json params, Done done) {
  later([this, method = std::string(method), params = std::move(params), done] {
    auto kept = parseReply<ImPushOptions>(callService(method, params), "options", imjson::pushOptionsFromWire);
    if (kept) changeLists([&](Account& account) { account.pushOptions = kept.value(); });
    call<ImFailure>(done, kept.failure());
  });
}

void LocalImClient::updatePushOptions(const ImPushOptions& options, Done done) {
  changePushOptions("push.set", Json{{"options", imjson::pushOptionsToWire(options)}}, std::move(done));
}

void LocalImClient::setPushNickname(const std::string& nickname, Done done) {
  changePushOptions("push.nickname", Json{{"nickname", nickname}}, std::move(done));
}

// ---- Conversations

std::vector<ImConversation> LocalImClient::conversations() {
  auto list = onStore<ImResult<std::vector<ImConversation>>>(
      [](ImStore& store) -> ImResult<std::vector<ImConversation>> { return store.conversations(); });
  return list ? list.value() : std::vector<ImConversation>();
}

ImResult<ImConversation> LocalImClient::openConversation(const ImConversationId& id) {
  if (id.partner().empty() || (id.isGroup() ? !isSafeImToken(id.partner()) : !id.user()->isValid()))
    return invalid("invalid conversation partner");
  return onStore<ImResult<ImConversation>>([&](ImStore& store) -> ImResult<ImConversation> {
    store.addConversation(id);
    return store.conversation(id);
  });
}

ImFailure LocalImClient::markAllMessagesAsRead(const ImConversationId& id) {
  return onStore<ImFailure>([&](ImStore& store) -> ImFailure {
    if (!store.hasConversation(id)) return noConversation();
    if (store.markAllRead(id) > 0) delegates_.post([](ImClientDelegate& d) { d.didChangeUnreadCount(); });
    return std::nullopt;
  });
}

ImResult<std::vector<ImMessagePtr>> LocalImClient::loadMessagesBefore(const ImConversationId& id, std::size_t count,
                                                                      std::int64_t beforeMs) {
  using Messages = ImResult<std::vector<ImMessagePtr>>;
  return onStore<Messages>([&](ImStore& store) -> Messages {
    if (!store.hasConversation(id)) return noConversation();
    return store.messagesBefore(id, count, beforeMs);
  });
}

ImFailure LocalImClient::removeMessage(const ImConversationId& id, const ImMessageId& message) {
  return onStore<ImFailure>([&](ImStore& store) -> ImFailure {
    if (!store.hasConversation(id)) return noConversation();
    if (!store.removeMessage(id, message)) return ImError::make(ImErrorCode::noSuchMessage, "no such message");
    delegates_.post([](ImClientDelegate& d) { d.didChangeUnreadCount(); });
    return std::nullopt;
  });
}

ImFailure LocalImClient::removeAllMessages(const ImConversationId& id) {
  return onStore<ImFailure>([&](ImStore& store) -> ImFailure {
    if (!store.hasConversation(id)) return noConversation();
    store.removeAllMessages(id);
    delegates_.post([](ImClientDelegate& d) { d.didChangeUnreadCount(); });
    return std::nullopt;
  });
}

ImFailure LocalImClient::removeConversation(const ImConversationId& id, bool deleteMessages) {
  return removeConversations({id}, deleteMessages);
}

ImFailure LocalImClient::removeConversations(const std::vector<ImConversationId>& ids, bool deleteMessages) {
  return onStore<ImFailure>([&](ImStore& store) -> ImFailure {
    if (!store.removeConversations(ids, deleteMessages)) return noConversation();
    delegates_.post([](ImClientDelegate& d) { d.didChangeUnreadCount(); });
    return std::nullopt;
  });
}

// ---- Messages

ImResult<ImMessageBody> LocalImClient::prepareBody(ImMessageBody body, const ImMessageId& id, const ImStore& store) {
  auto missing = [](const std::filesystem::path& file) {
    return ImError::make(ImErrorCode::fileMissing, "no attachment file " + file.filename().string());
  };
  auto target = [&](bool thumbnail) { return store.filesFolder() / fileName(id, body.type, thumbnail); };
  body.remotePath.clear();
  body.thumbnailRemotePath.clear();
  body.downloadState = ImDownloadState::downloaded;
  body.thumbnailDownloadState = ImDownloadState::downloaded;
  switch (body.type) {
    case ImBodyType::text:
      if (body.text.empty()) return invalid("an empty text");
      return body;
    case ImBodyType::location:
      if (!std::isfinite(body.coordinate.latitude) || !std::isfinite(body.coordinate.longitude) ||
          std::abs(body.coordinate.latitude) > 90 || std::abs(body.coordinate.longitude) > 180)
        return invalid("a coordinate out of range");
      return body;
    case ImBodyType::image: {
      if (!isFile(body.localPath)) return missing(body.localPath);
      double quality = std::clamp(body.compressionQuality, 0.0, 1.0);
      auto prepared = ImPicture::prepare(body.localPath, quality, target(false), target(true));
      if (!prepared) return prepared.error();
      body.size = prepared.value().size;
      body.thumbnailSize = prepared.value().thumbnailSize;
      body.localPath = target(false);
      body.thumbnailLocalPath = target(true);
      return body;
    }
    case ImBodyType::voice: {
      auto clip = isFile(body.localPath) ? WavFile::read(body.localPath) : std::nullopt;
      if (!clip) return missing(body.localPath);
      body.duration = std::max(1, static_cast<int>(std::ceil(clip->seconds())));
      break;
    }
    case ImBodyType::video:
      if (!isFile(body.localPath)) return missing(body.localPath);
      break;
  }
  std::error_code error;
  std::filesystem::copy_file(body.localPath, target(false), std::filesystem::copy_options::overwrite_existing, error);
  if (error) return ImError::make(ImErrorCode::storeFailed, "cannot keep the attachment: " + error.message());
  body.localPath = target(false);
  return body;
}

ImResult<ImMessagePtr> LocalImClient::sendMessage(const ImConversationId& to, ImMessageBody body, Json ext) {
  auto name = currentName();
  auto store = currentStore();
  if (!name || !store) return notSignedIn();
  if (!ext.is_object() && !ext.is_null()) return invalid("the extension must be a dictionary");
  if (to.isGroup() ? !isSafeImToken(to.partner()) : !to.user()->isValid())
    return invalid("invalid receiver");
  if (!to.isGroup() && *to.user() == *name) return invalid("a message to oneself");
  auto message = std::make_shared<ImMessage>();
  message->id = ImMessageId(imcrypto::randomHex(16));
  auto prepared = prepareBody(std::move(body), message->id, *store);
  if (!prepared) return prepared.error();
  message->from = *name;
  message->conversation = to;
  message->timestamp = millisecondsOf(app_.now());
  message->isRead = true;
  message->deliveryState = ImDeliveryState::pending;
  message->ext = ext;
  message->bodies.push_back(std::move(prepared.value()));
  try {
    store->addMessage(*message);
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: storing a sent message: ") + error.what());
    std::error_code ignored;
    std::filesystem::remove(message->body().localPath, ignored);
    std::filesystem::remove(message->body().thumbnailLocalPath, ignored);
    return storeError();
  }
  transmit(message, store);
  return message;
}

ImFailure LocalImClient::resendMessage(const ImMessagePtr& message) {
  auto name = currentName();
  auto store = currentStore();
  if (!name || !store) return notSignedIn();
  if (!message || message->bodies.empty() || message->from != *name) return invalid("not an own message");
  try {
    if (!store->message(message->id)) return ImError::make(ImErrorCode::noSuchMessage, "no such message");
  } catch (const ImDatabaseError&) {
    return storeError();
  }
  message->deliveryState = ImDeliveryState::pending;
  transmit(message, store);
  return std::nullopt;
}

ImFailure LocalImClient::uploadFiles(ImMessageBody& body) {
  if (!body.hasFile()) return std::nullopt;
  std::string session;
  {
    std::lock_guard lock(mutex_);
    if (!account_ || !account_->ticket) return notSignedIn();
    session = account_->ticket->session;
  }
  if (body.remotePath.empty()) {
    auto file = transport_->upload(session, body.localPath);
    if (!file) return file.error();
    body.remotePath = file.value();
  }
  if (body.type == ImBodyType::image && body.thumbnailRemotePath.empty()) {
    auto file = transport_->upload(session, body.thumbnailLocalPath);
    if (!file) return file.error();
    body.thumbnailRemotePath = file.value();
  }
  return std::nullopt;
}

void LocalImClient::transmit(const ImMessagePtr& message, const std::shared_ptr<ImStore>& store) {
  later([this, message, store] {
    message->deliveryState = ImDeliveryState::delivering;
    ImFailure error = uploadFiles(message->body());
    if (!error) {
      auto params = conversationParams(message->conversation);
      params["id"] = message->id.text();
      params["body"] = imjson::bodyToWire(message->body());
      params["ext"] = message->ext;
      auto reply = callService("message.send", params);
      if (reply) {
        if (auto timestamp = intAt(reply.value(), "timestamp")) message->timestamp = *timestamp;
      } else {
        error = reply.error();
      }
    }
    message->deliveryState = error ? ImDeliveryState::failed : ImDeliveryState::delivered;
    if (error) error->messageId = message->id.text();
    try {
      store->updateDelivery(*message);
    } catch (const ImDatabaseError& failure) {
      app_.log().error(std::string("im: storing a send outcome: ") + failure.what());
    }
    logLine(error ? "send failed: " + error->description : "sent " + message->id.text());
    delegates_.post([message, error](ImClientDelegate& d) {
      d.didSendMessage(message, error);
      if (error) d.didFailToSendMessage(message->conversation, *error);
    });
  });
}

void LocalImClient::sendReadAck(const ImMessagePtr& message) {
  if (!message) return;
  later([this, message] {
    auto name = currentName();
    auto store = currentStore();
    if (!name || !store || message->from == *name) return;
    auto result = callService("message.ack", Json{{"id", message->id.text()}});
    if (!result) {
      logLine("read acknowledgement failed: " + result.error().description);
      return;
    }
    message->isReadAcked = true;
    try {
      store->setReadAcked(message->id);
    } catch (const ImDatabaseError& error) {
      app_.log().error(std::string("im: storing an acknowledgement: ") + error.what());
    }
  });
}

void LocalImClient::fetchAttachment(const ImMessagePtr& message, MessageDone done) {
  fetchFile(message, false, std::move(done));
}

void LocalImClient::fetchThumbnail(const ImMessagePtr& message, MessageDone done) {
  fetchFile(message, true, std::move(done));
}

void LocalImClient::fetchFile(const ImMessagePtr& message, bool thumbnail, MessageDone done) {
  later([this, message, thumbnail, done] {
    auto finish = [&](const ImFailure& error) {
      if (done) done(message, error);
    };
    auto store = currentStore();
    if (!store) return finish(notSignedIn());
    if (!message || message->bodies.empty() || !message->body().hasFile() ||
        (thumbnail && message->body().type != ImBodyType::image))
      return finish(invalid("the message has no such file"));
    ImMessageBody& body = message->body();
    const auto& local = thumbnail ? body.thumbnailLocalPath : body.localPath;
    const auto& remote = thumbnail ? body.thumbnailRemotePath : body.remotePath;
    auto state = thumbnail ? body.thumbnailDownloadState : body.downloadState;
    if (state == ImDownloadState::downloaded && isFile(local)) return finish(std::nullopt);
    auto destination = store->filesFolder() / fileName(message->id, body.type, thumbnail);
    std::string session;
    {
      std::lock_guard lock(mutex_);
      if (account_ && account_->ticket) session = account_->ticket->session;
    }
    ImFailure error = session.empty() ? ImFailure(notSignedIn())
                      : remote.empty() ? ImFailure(ImError::make(ImErrorCode::fileMissing, "the file was never uploaded"))
                                       : transport_->download(session, remote, destination);
    (thumbnail ? body.thumbnailDownloadState : body.downloadState) =
        error ? ImDownloadState::failed : ImDownloadState::downloaded;
    if (!error) (thumbnail ? body.thumbnailLocalPath : body.localPath) = destination;
    try {
      store->updateBody(message->id, body);
    } catch (const ImDatabaseError& failure) {
      app_.log().error(std::string("im: storing a download: ") + failure.what());
    }
    delegates_.post([message, error](ImClientDelegate& d) { d.didChangeAttachmentState(message, error); });
    finish(error);
  });
}

ImFailure LocalImClient::updateMessageExtension(const ImMessagePtr& message) {
  if (!message) return invalid("no message");
  if (!message->ext.is_object() && !message->ext.is_null()) return invalid("the extension must be a dictionary");
  return onStore<ImFailure>([&](ImStore& store) -> ImFailure {
    if (!store.updateExtension(message->id, message->ext))
      return ImError::make(ImErrorCode::noSuchMessage, "no such message");
    return std::nullopt;
  });
}

// ---- Voice and the audio device

ImFailure LocalImClient::startRecording() {
  auto store = currentStore();
  if (!store) return notSignedIn();
  auto folder = store->folder() / "voice";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  auto file = folder / (imcrypto::randomHex(8) + ".wav");
  if (auto failure = audio_->startRecording(file)) return failure;
  recordingFile_ = file;
  return std::nullopt;
}

void LocalImClient::stopRecording(VoiceDone done) {
  auto length = audio_->stopRecording();
  auto file = recordingFile_;
  recordingFile_.reset();
  ImResult<ImVoice> outcome = [&]() -> ImResult<ImVoice> {
    if (!length) return length.error();
    if (length.value() < 1.0 || !file) {
      std::error_code ignored;
      if (file) std::filesystem::remove(*file, ignored);
      return ImError::make(ImErrorCode::recordingTooShort, "the recording is too short");
    }
    return ImVoice{*file, "voice.wav", static_cast<int>(std::ceil(length.value()))};
  }();
  delegates_.postCompletion([done, outcome] { call<ImResult<ImVoice>>(done, outcome); });
}

void LocalImClient::playVoice(const ImVoice& voice, Done finished) {
  if (auto error = audio_->play(voice.localPath, finished))
    delegates_.postCompletion([finished, error] { call<ImFailure>(finished, error); });
}

void LocalImClient::playNewMessageSound() {
  later([this] { audio_->playAlertSound(); });
}

void LocalImClient::playVibration() {
  later([this] { audio_->vibrate(); });
}

void LocalImClient::audioDeviceDidChangeProximity(bool isNear) {
  delegates_.postDevice([isNear](ImDeviceDelegate& d) { d.didChangeProximity(isNear); });
}

void LocalImClient::audioDeviceDidInterruptRecording() {
  delegates_.postDevice([](ImDeviceDelegate& d) { d.didInterruptRecording(); });
}

// ---- Lists kept in memory

bool LocalImClient::readLists(Account& account) {
  auto& store = *account.store;
  try {
    if (auto buddies = store.cached("buddies"))
      if (auto parsed = imjson::buddiesFromWire(*buddies)) account.buddies = *parsed;
    if (auto groups = store.cached("groups"))
      if (auto parsed = imjson::groupsFromWire(*groups)) account.groups = *parsed;
    if (auto ignored = store.cached("ignoredGroups"))
      if (auto parsed = imjson::groupIdsFromWire(*ignored)) account.ignoredGroups = *parsed;
    if (auto options = store.cached("pushOptions"))
      if (auto parsed = imjson::pushOptionsFromWire(*options)) account.pushOptions = *parsed;
    return true;
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: reading the kept lists: ") + error.what());
    return false;
  }
}

void LocalImClient::keepLists() {
  std::shared_ptr<ImStore> store;
  Json buddies = Json::array(), groups = Json::array(), ignored, options;
  {
    std::lock_guard lock(mutex_);
    if (!account_) return;
    store = account_->store;
    for (const auto& buddy : account_->buddies) buddies.push_back(imjson::buddyToWire(buddy));
    for (const auto& group : account_->groups) groups.push_back(imjson::groupToWire(group));
    ignored = imjson::idsToWire(account_->ignoredGroups);
    options = imjson::pushOptionsToWire(account_->pushOptions);
  }
  try {
    store->setCached("buddies", buddies);
    store->setCached("groups", groups);
    store->setCached("ignoredGroups", ignored);
    store->setCached("pushOptions", options);
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: keeping the lists: ") + error.what());
  }
}

void LocalImClient::changeLists(const std::function<void(Account&)>& change) {
  {
    std::lock_guard lock(mutex_);
    if (!account_) return;
    change(*account_);
  }
  keepLists();
}

void LocalImClient::keepGroup(const ImGroup& group) {
  changeLists([&](Account& account) {
    auto& groups = account.groups;
    auto found = std::find_if(groups.begin(), groups.end(), [&](const ImGroup& g) { return g.groupId == group.groupId; });
    bool member = std::find(group.occupants.begin(), group.occupants.end(), account.name) != group.occupants.end();
    if (found != groups.end()) {
      ImGroup kept = group;
      if (kept.occupants.empty()) kept.occupants = found->occupants;  // fetched without occupants
      *found = std::move(kept);
    } else if (member) {
      groups.push_back(group);
    }
  });
}

void LocalImClient::dropGroup(const ImGroupId& id) {
  changeLists([&](Account& account) {
    std::erase_if(account.groups, [&](const ImGroup& g) { return g.groupId == id; });
    std::erase(account.ignoredGroups, id);
  });
}

void LocalImClient::refreshBuddies(BuddiesDone done) {
  later([this, done] {
    auto result = parseReply<std::vector<ImBuddy>>(callService("buddies.get", Json::object()), "buddies",
                                                   imjson::buddiesFromWire);
    if (result) changeLists([&](Account& account) { account.buddies = result.value(); });
    call(done, result);
  });
}

void LocalImClient::refreshGroups(GroupsDone done) {
  later([this, done] {
    auto result = parseReply<std::vector<ImGroup>>(callService("groups.mine", Json::object()), "groups",
                                                   imjson::groupsFromWire);
    if (result) changeLists([&](Account& account) { account.groups = result.value(); });
    delegates_.post([result](ImClientDelegate& d) { d.didUpdateGroupList(result); });
    call(done, result);
  });
}

void LocalImClient::announceGroupList() {
  auto groups = joinedGroups();
  delegates_.post([groups](ImClientDelegate& d) { d.didUpdateGroupList(groups); });
}

// ---- Buddies

std::vector<ImBuddy> LocalImClient::buddyList() const {
  std::lock_guard lock(mutex_);
  return account_ ? account_->buddies : std::vector<ImBuddy>();
}

void LocalImClient::fetchBuddyList(BuddiesDone done) { refreshBuddies(std::move(done)); }

ImFailure LocalImClient::callForBuddies(std::string_view method, const Json& params) {
  auto result = callService(method, params);
  if (result) refreshBuddies({});
  return result.failure();
}

ImFailure LocalImClient::sendBuddyRequest(const ImUserName& username, const std::string& message) {
  if (!username.isValid()) return invalid("invalid user name");
  return callForBuddies("buddy.request", Json{{"to", username.text()}, {"message", message}});
}

ImFailure LocalImClient::acceptBuddyRequest(const ImUserName& applicant) {
  return callForBuddies("buddy.accept", Json{{"from", applicant.text()}});
}

ImFailure LocalImClient::rejectBuddyRequest(const ImUserName& applicant, const std::string& reason) {
  return callService("buddy.reject", Json{{"from", applicant.text()}, {"reason", reason}}).failure();
}

ImFailure LocalImClient::removeBuddy(const ImUserName& username) {
  return callForBuddies("buddy.remove", Json{{"name", username.text()}});
}

ImFailure LocalImClient::blockBuddy(const ImUserName& username) {
  return callForBuddies("buddy.block", Json{{"name", username.text()}});
}

// ---- Groups

std::vector<ImGroup> LocalImClient::joinedGroups() const {
  std::lock_guard lock(mutex_);
  return account_ ? account_->groups : std::vector<ImGroup>();
}

std::vector<ImGroupId> LocalImClient::ignoredGroupIds() const {
  std::lock_guard lock(mutex_);
  return account_ ? account_->ignoredGroups : std::vector<ImGroupId>();
}

ImGroup LocalImClient::groupWithId(const ImGroupId& id) const {
  for (const auto& group : joinedGroups())
    if (group.groupId == id) return group;
  ImGroup bare;
  bare.groupId = id;
  return bare;
}

ImResult<ImGroup> LocalImClient::callForGroup(std::string_view method, const Json& params) {
  auto group = parseReply<ImGroup>(callService(method, params), "group", imjson::groupFromWire);
  if (group) keepGroup(group.value());
  return group;
}

void LocalImClient::groupOperation(std::string_view method, Json params, GroupDone done) {
  later([this, method = std::string(method), params = std::move(params), done] {
    call<ImResult<ImGroup>>(done, callForGroup(method, params));
  });
}

void LocalImClient::groupListOperation(std::string_view method, Json params, GroupDone done) {
  groupOperation(method, std::move(params), [this, done](const ImResult<ImGroup>& group) {
    if (group) announceGroupList();
    call(done, group);
  });
}

void LocalImClient::fetchMyGroups(GroupsDone done) { refreshGroups(std::move(done)); }

void LocalImClient::fetchPublicGroups(GroupsDone done) {
  later([this, done] {
    call(done, parseReply<std::vector<ImGroup>>(callService("groups.public", Json::object()), "groups",
                                                imjson::groupsFromWire));
  });
}

void LocalImClient::fetchGroupInfo(const ImGroupId& id, bool includeOccupants, GroupDone done) {
  groupOperation("group.info", Json{{"groupId", id.text()}, {"occupants", includeOccupants}}, std::move(done));
}

void LocalImClient::createGroup(const ImGroupDraft& draft, GroupDone done) {
  Json params{{"subject", draft.subject},
              {"description", draft.description},
              {"invitees", imjson::idsToWire(draft.invitees)},
              {"welcome", draft.welcomeMessage},
              {"style", static_cast<int>(draft.style)}};
  groupListOperation("group.create", std::move(params), std::move(done));
}

void LocalImClient::joinPublicGroup(const ImGroupId& id, GroupDone done) {
  groupListOperation("group.join", Json{{"groupId", id.text()}}, std::move(done));
}

void LocalImClient::applyJoinPublicGroup(const ImGroupId& id, const std::string& groupName, const std::string& message,
                                         GroupDone done) {
  groupOperation("group.apply", Json{{"groupId", id.text()}, {"groupName", groupName}, {"message", message}},
                 std::move(done));
}

ImFailure LocalImClient::acceptJoinApplication(const ImGroupId& id, const std::string&, const ImUserName& applicant) {
  return callForGroup("group.acceptApplication", Json{{"groupId", id.text()}, {"applicant", applicant.text()}})
      .failure();
}

ImFailure LocalImClient::rejectJoinApplication(const ImGroupId& id, const std::string&, const ImUserName& applicant,
                                               const std::string& reason) {
  return callService("group.rejectApplication",
                     Json{{"groupId", id.text()}, {"applicant", applicant.text()}, {"reason", reason}})
      .failure();
}

ImFailure LocalImClient::rejectGroupInvitation(const ImGroupId& id, const ImUserName&, const std::string&) {
  auto result = callService("group.rejectInvitation", Json{{"groupId", id.text()}});
  if (result) {
    dropGroup(id);
    announceGroupList();
  }
  return result.failure();
}

ImResult<ImGroup> LocalImClient::addOccupants(const std::vector<ImUserName>& names, const ImGroupId& id,
                                              const std::string& welcomeMessage) {
  return callForGroup("group.addOccupants",
                      Json{{"groupId", id.text()}, {"names", imjson::idsToWire(names)}, {"welcome", welcomeMessage}});
}

void LocalImClient::removeOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) {
  groupOperation("group.removeOccupants", Json{{"groupId", id.text()}, {"names", imjson::idsToWire(names)}},
                 std::move(done));
}

void LocalImClient::blockOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) {
  groupOperation("group.ban", Json{{"groupId", id.text()}, {"names", imjson::idsToWire(names)}}, std::move(done));
}

void LocalImClient::unblockOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) {
  groupOperation("group.unban", Json{{"groupId", id.text()}, {"names", imjson::idsToWire(names)}}, std::move(done));
}

void LocalImClient::fetchGroupBans(const ImGroupId& id, NamesDone done) {
  later([this, id, done] {
    auto names = parseReply<std::vector<ImUserName>>(callService("group.bans", Json{{"groupId", id.text()}}), "bans",
                                                     imjson::namesFromWire);
    ImGroup kept = groupWithId(id);
    if (names && !kept.owner.empty()) {
      kept.bans = names.value();
      keepGroup(kept);
    }
    call(done, names);
  });
}

void LocalImClient::groupExit(std::string_view method, const ImGroupId& id, GroupExitDone done) {
  later([this, method = std::string(method), id, done] {
    auto reply = callService(method, Json{{"groupId", id.text()}});
    auto group = parseReply<ImGroup>(reply, "group", imjson::groupFromWire);
    auto reason = parseReply<int>(reply, "reason", [](const Json& value) -> std::optional<int> {
      auto number = asInt(value);
      if (!number || *number < 0 || *number > 2) return std::nullopt;
      return static_cast<int>(*number);
    });
    if (!group) return call<ImResult<ImGroupExit>>(done, group.error());
    if (!reason) return call<ImResult<ImGroupExit>>(done, reason.error());
    dropGroup(id);
    announceGroupList();
    call<ImResult<ImGroupExit>>(done, ImGroupExit{group.value(), static_cast<ImGroupLeaveReason>(reason.value())});
  });
}

void LocalImClient::destroyGroup(const ImGroupId& id, GroupExitDone done) { groupExit("group.destroy", id, std::move(done)); }

void LocalImClient::leaveGroup(const ImGroupId& id, GroupExitDone done) { groupExit("group.leave", id, std::move(done)); }

void LocalImClient::changeGroupSubject(const std::string& subject, const ImGroupId& id) {
  groupOperation("group.subject", Json{{"groupId", id.text()}, {"subject", subject}},
                 [this](const ImResult<ImGroup>& group) {
                   if (!group) logLine("renaming the group failed: " + group.error().description);
                 });
}

void LocalImClient::ignoreGroupPush(const ImGroupId& id, bool ignore, GroupIdsDone done) {
  later([this, id, ignore, done] {
    auto result = parseReply<std::vector<ImGroupId>>(
        callService("group.ignorePush", Json{{"groupId", id.text()}, {"ignore", ignore}}), "ignored",
        imjson::groupIdsFromWire);
    if (result)
      changeLists([&](Account& account) {
        const auto& ids = result.value();
        account.ignoredGroups = ids;
        for (auto& group : account.groups)
          group.isPushEnabled = std::find(ids.begin(), ids.end(), group.groupId) == ids.end();
      });
    delegates_.post([result](ImClientDelegate& d) { d.didUpdateIgnoredGroups(result); });
    call(done, result);
  });
}

void LocalImClient::blockGroup(const ImGroupId& id, GroupDone done) {
  groupOperation("group.block", Json{{"groupId", id.text()}}, std::move(done));
}

void LocalImClient::unblockGroup(const ImGroupId& id, GroupDone done) {
  groupOperation("group.unblock", Json{{"groupId", id.text()}}, std::move(done));
}

}  // namespace qzv
