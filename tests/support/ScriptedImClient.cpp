/*
 * Plays a chat service in memory. A request goes through record(), which logs it and hands back a
 * queued failure if there is one; without a failure the stored messages, buddies or groups change.
 * Asynchronous calls mostly settle their outcome at once and leave the callback to complete(),
 * which posts, delays or holds it as setTiming() chose. Events for listeners go through
 * delegates_. The helpers record(), store(), loginInfo(), setSignedIn() and changeGroup() take
 * mutex_ themselves, so the methods here call them without holding it.
 */
#include "tests/support/ScriptedImClient.h"

#include "platform/im/ImJsonCodec.h"

#include <algorithm>

namespace qzv::test {

namespace {

// The cast cuts off fractions: a moment 1.9996 s after the clock's epoch gives 1999.
std::int64_t millisecondsOf(TimePoint moment) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

// The form in which the call log names a conversation. The flag sits beside the partner so that a
// test can tell a group's conversation from a user's.
Json idJson(const ImConversationId& id) { return Json{{"partner", id.partner()}, {"isGroup", id.isGroup()}}; }

ImError notSignedIn() { return ImError::make(ImErrorCode::notSignedIn, "not signed in"); }
ImError noConversation() { return ImError::make(ImErrorCode::noSuchConversation, "no such conversation"); }
ImError noGroup() { return ImError::make(ImErrorCode::noSuchGroup, "no such group"); }

// Lets callers pass an empty callback. T is deduced from both arguments, so the value must have
// exactly the type the callback takes; this is why outcomes are built as full ImResult objects
// first.
template <class T>
void call(const std::function<void(const T&)>& done, const T& value) {
  if (done) done(value);
}

}  // namespace

ScriptedImClient::ScriptedImClient(Application& app) : app_(app), delegates_(app.loop()) {}

// ---- Script

void ScriptedImClient::scriptLogin(ImResult<ImLoginInfo> outcome) { loginScript_.push_back(std::move(outcome)); }

// Holds one pair: what willAutoLogin reports and what didAutoLogin reports later. A second call
// replaces the first. It must be set before the didFinishLaunching event, which is what reads it.
void ScriptedImClient::scriptAutoLogin(ImResult<ImLoginInfo> will, ImResult<ImLoginInfo> did) {
  autoLoginScript_.emplace(std::move(will), std::move(did));
}

// Failures queue up per operation, and each matching record() uses up one: two failures queued for
// "login" fail the next two logins, and the third goes through. The name must equal the text the
// method passes to record().
void ScriptedImClient::failNext(std::string operation, ImError error) {
  std::lock_guard lock(mutex_);
  failures_[std::move(operation)].push_back(std::move(error));
}

// Applies to completions handed to complete() from now on; those already posted, delayed or held
// keep the timing they got. The delay matters for Timing::delayed alone.
void ScriptedImClient::setTiming(Timing timing, Duration delay) {
  timing_ = timing;
  delay_ = delay;
}

void ScriptedImClient::releaseHeld() {
  // The list is taken out before anything runs, because a completion may start another call that
  // is held in turn. Such a new one lands in the emptied held_ and waits for the next release.
  auto held = std::move(held_);
  held_.clear();
  for (auto& completion : held) completion();
}

// Changes the session without a log entry or a delegate event; nullopt signs out.
void ScriptedImClient::setSignedIn(const std::optional<ImUserName>& name) {
  std::lock_guard lock(mutex_);
  signedIn_ = name;
}

void ScriptedImClient::setBuddies(std::vector<ImBuddy> buddies) {
  std::lock_guard lock(mutex_);
  buddies_ = std::move(buddies);
}

void ScriptedImClient::addGroup(ImGroup group, bool joined) {
  std::lock_guard lock(mutex_);
  // Membership is judged by who is signed in now, so a test that relies on the occupants list must
  // sign in before it adds the group.
  bool member = signedIn_ && std::find(group.occupants.begin(), group.occupants.end(), *signedIn_) != group.occupants.end();
  if (joined || member) joined_.insert(group.groupId);
  // std::move is just a cast here, so the key is still read before the group's contents are moved
  // into the map.
  groups_[group.groupId] = std::move(group);
}

void ScriptedImClient::setPushOptions(ImPushOptions options) { pushOptions_ = std::move(options); }

// The gate the operations pass through: a returned error means the caller must stop and report it,
// nullopt means go on. The call is logged in both cases, so a test can also count failed attempts.
ImFailure ScriptedImClient::record(std::string operation, Json arguments) {
  std::lock_guard lock(mutex_);
  calls_.push_back(Call{operation, std::move(arguments)});
  auto found = failures_.find(operation);
  // An emptied queue stays in the map, so it needs the same answer as a name never scripted.
  if (found == failures_.end() || found->second.empty()) return std::nullopt;
  ImError error = found->second.front();
  found->second.pop_front();
  return error;
}

// Puts off a callback as the current timing says, so it doesn't run inside the call that started
// it. Held ones run within releaseHeld().
void ScriptedImClient::complete(std::function<void()> completion) {
  // Completions capture this. The weak pointer lets one that outlives the client end quietly
  // instead of touching a destroyed object.
  std::weak_ptr<bool> alive = alive_;
  auto guarded = [alive, completion = std::move(completion)] {
    if (alive.lock()) completion();
  };
  switch (timing_) {
    case Timing::posted:
      app_.loop().post(guarded);
      break;
    case Timing::delayed:
      app_.loop().after(delay_, guarded);
      break;
    case Timing::held:
      held_.push_back(guarded);
      break;
  }
}

// Hands out a copy made under the lock, so the caller can walk it while further calls are logged.
std::vector<ScriptedImClient::Call> ScriptedImClient::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<ScriptedImClient::Call> ScriptedImClient::callsOf(std::string_view operation) const {
  std::lock_guard lock(mutex_);
  std::vector<Call> matching;
  for (const auto& c : calls_)
    if (c.operation == operation) matching.push_back(c);
  return matching;
}

void ScriptedImClient::clearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

// ---- Arrivals

ImMessagePtr ScriptedImClient::store(ImMessage message) {
  // Shared from here on: the store, the listeners and the caller hold the same object, so a later
  // change of its read or delivery state shows everywhere.
  auto stored = std::make_shared<ImMessage>(std::move(message));
  std::lock_guard lock(mutex_);
  // Messages that come with an id keep it. Otherwise a counter value of 7 gives "in7"; the counter
  // also numbers sent messages, groups and playbacks, so the numbers of one kind may have gaps.
  if (stored->id.empty()) stored->id = ImMessageId("in" + std::to_string(nextId_++));
  // The first message of a conversation also creates it.
  conversations_.insert(stored->conversation);
  messages_.push_back(stored);
  return stored;
}

// The message is in the store when this returns, while listeners hear of it through the posted
// event. One post carries both notices, which keeps their order.
ImMessagePtr ScriptedImClient::receive(ImMessage message) {
  auto stored = store(std::move(message));
  delegates_.post([stored](ImClientDelegate& d) {
    d.didReceiveMessage(stored);
    d.didChangeUnreadCount();
  });
  return stored;
}

// Stores the batch first and then announces it as a whole, so a listener that reads
// conversations() on the first notice already finds the messages. An empty batch is announced too.
void ScriptedImClient::receiveOffline(std::vector<ImMessage> messages) {
  std::vector<ImMessagePtr> stored;
  for (auto& message : messages) stored.push_back(store(std::move(message)));
  delegates_.post([stored](ImClientDelegate& d) {
    d.willReceiveOfflineMessages();
    d.didReceiveOfflineMessages(stored);
    d.didChangeUnreadCount();
  });
}

void ScriptedImClient::receiveReceipt(const ImMessageId& id, const ImUserName& reader) {
  // Stands when no stored message has this id; otherwise the message's own conversation replaces
  // it, which matters for a group message, where the reader is not the partner.
  ImConversationId conversation = ImConversationId::withUser(reader);
  {
    std::lock_guard lock(mutex_);
    for (auto& message : messages_)
      if (message->id == id) {
        message->isReadAcked = true;
        conversation = message->conversation;
      }
  }
  ImReadReceipt receipt{id, reader, conversation};
  delegates_.post([receipt](ImClientDelegate& d) { d.didReceiveReadReceipt(receipt); });
}

// ---- Start-up

ImFailure ScriptedImClient::registerApp(const ImAppRegistration& registration) {
  return record("registerApp", Json{{"appKey", registration.appKey},
                                    {"pushCertificateName", registration.pushCertificateName},
                                    {"consoleLogging", registration.consoleLogging}});
}

void ScriptedImClient::setAutoFetchBuddyList(bool enabled) { record("setAutoFetchBuddyList", Json{{"enabled", enabled}}); }

// Automatic sign-in starts with the first didFinishLaunching that finds a script. A launch without
// a script leaves launched_ unset, so a later one can still start it.
void ScriptedImClient::handleAppEvent(ImAppEvent event) {
  record("handleAppEvent", Json{{"event", static_cast<int>(event)}});
  if (event != ImAppEvent::didFinishLaunching || launched_ || !autoLoginScript_) return;
  launched_ = true;
  auto [will, did] = *autoLoginScript_;
  // The name is set before the event is posted, so listeners of willAutoLogin already see a
  // signed-in client.
  if (will) setSignedIn(will.value().username);
  delegates_.post([will](ImClientDelegate& d) { d.willAutoLogin(will); });
  // The second half comes with the chosen timing, so a test can look at the state between the two
  // events. A failed outcome takes back the sign-in made above.
  complete([this, did] {
    if (!did) setSignedIn(std::nullopt);
    delegates_.post([did](ImClientDelegate& d) { d.didAutoLogin(did); });
  });
}

// The log keeps the token's length, not its bytes.
void ScriptedImClient::registerDeviceToken(std::span<const std::uint8_t> token) {
  record("registerDeviceToken", Json{{"bytes", token.size()}});
}

void ScriptedImClient::didFailToRegisterForRemoteNotifications(const std::string& reason) {
  record("didFailToRegisterForRemoteNotifications", Json{{"reason", reason}});
}

// record() stands first, so the call is logged even when movesData_ is false. The result is true
// when no failure was queued and movesData_ is set.
bool ScriptedImClient::moveDataToNewDatabase() { return !record("moveDataToNewDatabase", Json::object()) && movesData_; }

bool ScriptedImClient::loadDataFromDatabase() { return !record("loadDataFromDatabase", Json::object()); }

// ---- Session

ImResult<ImLoginInfo> ScriptedImClient::login(const ImUserName& username, const std::string& password) {
  // The log tells whether a password was given, never the password itself. A queued failure
  // returns before loginScript_ is touched, so the scripted outcome waits for the next login.
  if (auto error = record("login", Json{{"username", username.text()}, {"hasPassword", !password.empty()}}))
    return *error;
  // Without a script any name signs in.
  ImResult<ImLoginInfo> outcome = ImLoginInfo{username};
  if (!loginScript_.empty()) {
    outcome = loginScript_.front();
    loginScript_.pop_front();
  }
  // The name comes from the outcome, which a script may set differently from the one asked for. A
  // failed login leaves an earlier member signed in.
  if (outcome) setSignedIn(outcome.value().username);
  return outcome;
}

// Leaves two log entries: "loginAsync" now and "login" when the completion runs. The scripted
// outcome, or a failure queued for "login", is used up at that later moment.
void ScriptedImClient::loginAsync(const ImUserName& username, const std::string& password, LoginDone done) {
  record("loginAsync", Json{{"username", username.text()}});
  // The sign-in itself happens when the completion comes.
  complete([this, username, password, done] { call(done, login(username, password)); });
}

ImFailure ScriptedImClient::logoff(bool unbindDeviceToken) {
  auto error = record("logoff", Json{{"unbindDeviceToken", unbindDeviceToken}});
  // A successful sign-off also turns automatic login off; a failed one leaves both as they were.
  if (!error) {
    setSignedIn(std::nullopt);
    autoLogin_ = false;
  }
  return error;
}

// Works like loginAsync(): the member stays signed in until the completion runs logoff(), which
// adds its own log entry and takes the failures queued for "logoff".
void ScriptedImClient::logoffAsync(bool unbindDeviceToken, Done done) {
  record("logoffAsync", Json{{"unbindDeviceToken", unbindDeviceToken}});
  complete([this, unbindDeviceToken, done] { call(done, logoff(unbindDeviceToken)); });
}

void ScriptedImClient::setAutoLoginEnabled(bool enabled) {
  record("setAutoLoginEnabled", Json{{"enabled", enabled}});
  autoLogin_ = enabled;
}

std::optional<ImLoginInfo> ScriptedImClient::loginInfo() const {
  std::lock_guard lock(mutex_);
  if (!signedIn_) return std::nullopt;
  return ImLoginInfo{*signedIn_};
}

// Follows the session alone: signed in means connected.
ImConnectionState ScriptedImClient::connectionState() const {
  return loginInfo() ? ImConnectionState::connected : ImConnectionState::disconnected;
}

// The options take effect at the call, not at the callback, so they can be read while done is
// still waiting. A failure leaves the old ones.
void ScriptedImClient::updatePushOptions(const ImPushOptions& options, Done done) {
  auto error = record("updatePushOptions", imjson::pushOptionsToWire(options));
  if (!error) pushOptions_ = options;
  complete([done, error] { call(done, error); });
}

// Touches the nickname and keeps the other push options.
void ScriptedImClient::setPushNickname(const std::string& nickname, Done done) {
  auto error = record("setPushNickname", Json{{"nickname", nickname}});
  if (!error) pushOptions_.nickname = nickname;
  complete([done, error] { call(done, error); });
}

// ---- Conversations

std::vector<ImConversation> ScriptedImClient::conversations() {
  // The list is worked out from the stored messages at each call, so the latest message and the
  // unread count can't drift from them. A conversation without messages is listed with no latest
  // message and a count of zero.
  std::lock_guard lock(mutex_);
  std::vector<ImConversation> list;
  for (const auto& id : conversations_) {
    ImConversation conversation;
    conversation.id = id;
    for (const auto& message : messages_) {
      if (message->conversation != id) continue;
      // With equal timestamps the message stored later wins: of two at 1000, the second becomes
      // the latest.
      if (!conversation.latestMessage || message->timestamp >= conversation.latestMessage->timestamp)
        conversation.latestMessage = message;
      if (!message->isRead) ++conversation.unreadCount;
    }
    list.push_back(conversation);
  }
  return list;
}

ImResult<ImConversation> ScriptedImClient::openConversation(const ImConversationId& id) {
  // Opening an unknown conversation creates it, so this can't fail for lack of one.
  if (auto error = record("openConversation", idJson(id))) return *error;
  {
    // The block ends the lock before conversations() takes it again.
    std::lock_guard lock(mutex_);
    conversations_.insert(id);
  }
  for (const auto& conversation : conversations())
    if (conversation.id == id) return conversation;
  // Covers the conversation being removed between the two locks.
  return noConversation();
}

ImFailure ScriptedImClient::markAllMessagesAsRead(const ImConversationId& id) {
  if (auto error = record("markAllMessagesAsRead", idJson(id))) return error;
  std::lock_guard lock(mutex_);
  // Unlike opening, marking needs a conversation that exists already.
  if (!conversations_.count(id)) return noConversation();
  for (auto& message : messages_)
    if (message->conversation == id) message->isRead = true;
  return std::nullopt;
}

// Gives up to count messages older than beforeMs, oldest first. The bound is exclusive, so the
// timestamp of the oldest message shown can be passed to get the page before it.
ImResult<std::vector<ImMessagePtr>> ScriptedImClient::loadMessagesBefore(const ImConversationId& id, std::size_t count,
                                                                         std::int64_t beforeMs) {
  Json arguments = idJson(id);
  arguments["count"] = count;
  arguments["beforeMs"] = beforeMs;
  if (auto error = record("loadMessagesBefore", arguments)) return *error;
  std::lock_guard lock(mutex_);
  if (!conversations_.count(id)) return noConversation();
  std::vector<ImMessagePtr> older;
  for (const auto& message : messages_)
    if (message->conversation == id && message->timestamp < beforeMs) older.push_back(message);
  // The store is in arrival order, which may differ from time order. The stable sort keeps arrival
  // order among equal timestamps.
  std::stable_sort(older.begin(), older.end(), [](const auto& a, const auto& b) { return a->timestamp < b->timestamp; });
  // Drops from the front, so the newest of the older ones remain: times 1, 2, 3, 4 with beforeMs 4
  // and count 2 give 2 and 3.
  if (older.size() > count) older.erase(older.begin(), older.end() - static_cast<std::ptrdiff_t>(count));
  return older;
}

ImFailure ScriptedImClient::removeMessage(const ImConversationId& id, const ImMessageId& message) {
  Json arguments = idJson(id);
  arguments["message"] = message.text();
  if (auto error = record("removeMessage", arguments)) return error;
  std::lock_guard lock(mutex_);
  if (!conversations_.count(id)) return noConversation();
  // Both the id and the conversation must match; a known id under another conversation counts as
  // no such message.
  auto removed = std::erase_if(messages_, [&](const auto& m) { return m->conversation == id && m->id == message; });
  if (removed == 0) return ImError::make(ImErrorCode::noSuchMessage, "no such message");
  return std::nullopt;
}

// The conversation itself stays in the list, now empty. One that has no messages is no error.
ImFailure ScriptedImClient::removeAllMessages(const ImConversationId& id) {
  if (auto error = record("removeAllMessages", idJson(id))) return error;
  std::lock_guard lock(mutex_);
  if (!conversations_.count(id)) return noConversation();
  std::erase_if(messages_, [&](const auto& m) { return m->conversation == id; });
  return std::nullopt;
}

// Logged as "removeConversations" with a single id, so tests must look for the call, and queue
// failures, under that name.
ImFailure ScriptedImClient::removeConversation(const ImConversationId& id, bool deleteMessages) {
  return removeConversations({id}, deleteMessages);
}

ImFailure ScriptedImClient::removeConversations(const std::vector<ImConversationId>& ids, bool deleteMessages) {
  Json list = Json::array();
  for (const auto& id : ids) list.push_back(idJson(id));
  if (auto error = record("removeConversations", Json{{"ids", list}, {"deleteMessages", deleteMessages}})) return error;
  std::lock_guard lock(mutex_);
  // Every id is checked before the first is erased, so one unknown id fails the call and leaves
  // the others in place.
  for (const auto& id : ids)
    if (!conversations_.count(id)) return noConversation();
  for (const auto& id : ids) {
    conversations_.erase(id);
    // Messages that are kept stay in the store without a listed conversation; opening the same
    // conversation again brings them back.
    if (deleteMessages) std::erase_if(messages_, [&](const auto& m) { return m->conversation == id; });
  }
  return std::nullopt;
}

// ---- Messages

ImResult<ImMessagePtr> ScriptedImClient::sendMessage(const ImConversationId& to, ImMessageBody body, Json ext) {
  Json arguments = idJson(to);
  arguments["body"] = imjson::bodyToWire(body);
  arguments["ext"] = ext;
  // Logged before the checks below, so a refused message still shows up in the log with its body
  // and extension.
  if (auto error = record("sendMessage", arguments)) return *error;
  // A queued failure wins over a missing sign-in, and that over a bad extension.
  auto name = loginInfo();
  if (!name) return notSignedIn();
  // A null extension means none; arrays, texts and numbers are refused.
  if (!ext.is_object() && !ext.is_null())
    return ImError::make(ImErrorCode::invalidInput, "the extension must be a dictionary");
  ImMessage message;
  {
    std::lock_guard lock(mutex_);
    // The id is set here so that store() keeps it: 7 gives "sent7" rather than "in7". The block
    // frees the lock, which store() takes itself.
    message.id = ImMessageId("sent" + std::to_string(nextId_++));
  }
  message.from = name->username;
  message.conversation = to;
  // Uses the application's clock, so the timestamps follow the time the test runs on.
  message.timestamp = millisecondsOf(app_.now());
  // One's own message must not add to the unread count.
  message.isRead = true;
  message.setExt(std::move(ext));
  message.bodies.push_back(std::move(body));
  auto stored = store(std::move(message));
  // The caller gets the message while it is still being delivered. Success here means accepted;
  // how the delivery ended comes later through the delegates.
  deliver(stored);
  return stored;
}

void ScriptedImClient::deliver(const ImMessagePtr& message) {
  message->deliveryState = ImDeliveryState::delivering;
  // Delivery is an operation of its own. A failure queued for "sendMessage" refuses the message at
  // once, while one for "deliverMessage" lets it be accepted and fail afterwards.
  auto error = record("deliverMessage", Json{{"id", message->id.text()}});
  // Ties the error to its message, since the scripted one was made before the id was known.
  if (error) error->messageId = message->id.text();
  complete([this, message, error] {
    // The state is final before the event is posted, so listeners don't see a message that is
    // still delivering. On failure they get two calls, didSendMessage with the error and then
    // didFailToSendMessage.
    message->deliveryState = error ? ImDeliveryState::failed : ImDeliveryState::delivered;
    delegates_.post([message, error](ImClientDelegate& d) {
      d.didSendMessage(message, error);
      if (error) d.didFailToSendMessage(message->conversation, *error);
    });
  });
}

ImFailure ScriptedImClient::resendMessage(const ImMessagePtr& message) {
  // A null message is logged with an empty id before it is refused.
  if (auto error = record("resendMessage", Json{{"id", message ? message->id.text() : std::string()}})) return error;
  if (!message) return ImError::make(ImErrorCode::invalidInput, "no message");
  message->deliveryState = ImDeliveryState::pending;
  // Sends the same object again under its old id; no second message enters the store.
  deliver(message);
  return std::nullopt;
}

void ScriptedImClient::sendReadAck(const ImMessagePtr& message) {
  // A null message is dropped without a log entry, and a queued failure leaves the message
  // unacknowledged. There is no callback, so the flag is the one visible result.
  if (!message || record("sendReadAck", Json{{"id", message->id.text()}})) return;
  std::lock_guard lock(mutex_);
  message->isReadAcked = true;
}

// The failure is taken at the call, but the download state changes when the completion runs, so a
// test can see the time in between.
void ScriptedImClient::fetchAttachment(const ImMessagePtr& message, MessageDone done) {
  auto error = record("fetchAttachment", Json{{"id", message ? message->id.text() : std::string()}});
  complete([this, message, done, error] {
    // body() needs at least one body. A null or empty message skips the state change and still
    // reaches the listeners and done.
    if (message && !message->bodies.empty())
      message->body().downloadState = error ? ImDownloadState::failed : ImDownloadState::downloaded;
    delegates_.post([message, error](ImClientDelegate& d) { d.didChangeAttachmentState(message, error); });
    if (done) done(message, error);
  });
}

// The same course as fetchAttachment(), but it sets the thumbnail's state and leaves the
// attachment's alone. Listeners get the same event for both.
void ScriptedImClient::fetchThumbnail(const ImMessagePtr& message, MessageDone done) {
  auto error = record("fetchThumbnail", Json{{"id", message ? message->id.text() : std::string()}});
  complete([this, message, done, error] {
    if (message && !message->bodies.empty())
      message->body().thumbnailDownloadState = error ? ImDownloadState::failed : ImDownloadState::downloaded;
    delegates_.post([message, error](ImClientDelegate& d) { d.didChangeAttachmentState(message, error); });
    if (done) done(message, error);
  });
}

ImFailure ScriptedImClient::updateMessageExtension(const ImMessagePtr& message) {
  // Checked before record(), whose arguments read the message; a null one therefore leaves no log
  // entry.
  if (!message) return ImError::make(ImErrorCode::invalidInput, "no message");
  if (auto error = record("updateMessageExtension", Json{{"id", message->id.text()}, {"ext", message->ext()}})) return error;
  if (!message->ext().is_object() && !message->ext().is_null())
    return ImError::make(ImErrorCode::invalidInput, "the extension must be a dictionary");
  std::lock_guard lock(mutex_);
  // Found by id and not by pointer, so the caller may pass a copy of the message and the stored
  // one still takes the new extension.
  for (auto& stored : messages_)
    if (stored->id == message->id) {
      stored->setExt(message->ext());
      return std::nullopt;
    }
  return ImError::make(ImErrorCode::noSuchMessage, "no such message");
}

// ---- Voice

ImFailure ScriptedImClient::startRecording() {
  if (auto error = record("startRecording", Json::object())) return error;
  recording_ = true;
  return std::nullopt;
}

// A stopRecording() after this reports that recording has not started.
void ScriptedImClient::cancelRecording() {
  record("cancelRecording", Json::object());
  recording_ = false;
}

void ScriptedImClient::stopRecording(VoiceDone done) {
  auto error = record("stopRecording", Json::object());
  // Read before the reset below, as the outcome depends on it. Recording ends even when a failure
  // is queued.
  bool wasRecording = recording_;
  recording_ = false;
  // A queued failure comes first, then the missing start; otherwise the clip has the scripted
  // duration. This method writes no file at the path it gives.
  ImResult<ImVoice> outcome =
      error ? ImResult<ImVoice>(*error)
      : !wasRecording
          ? ImResult<ImVoice>(ImError::make(ImErrorCode::recordingNotStarted, "recording has not started"))
          : ImResult<ImVoice>(ImVoice{app_.documentsDir() / "scripted.wav", "voice.wav", recordedDuration_});
  complete([done, outcome] { call(done, outcome); });
}

void ScriptedImClient::playVoice(const ImVoice& voice, Done finished) {
  auto error = record("playVoice", Json{{"path", voice.localPath.string()}, {"duration", voice.duration}});
  // Numbers the playback so that its completion can tell whether it is still the current one. If
  // clip A got 5 and clip B then starts as 6, A's completion finds 6 and ends without calling
  // finished.
  int playback = error ? 0 : nextId_++;
  // A failed start stores 0, which also ends the clip that was playing.
  playing_ = playback;
  complete([this, finished, error, playback] {
    if (!error && playing_ != playback) return;  // stopped, or another clip started
    playing_ = 0;
    call(finished, error);
  });
}

void ScriptedImClient::stopPlayingVoice() {
  record("stopPlayingVoice", Json::object());
  // No playback has the number 0, so the pending completion of the stopped clip stays silent.
  playing_ = 0;
}

void ScriptedImClient::setProximityMonitoring(bool enabled) { record("setProximityMonitoring", Json{{"enabled", enabled}}); }

void ScriptedImClient::setAudioRoute(ImAudioRoute route) {
  // Logged as a yes or no: a route other than the earpiece gives false.
  record("setAudioRoute", Json{{"earpiece", route == ImAudioRoute::earpiece}});
}

void ScriptedImClient::playNewMessageSound() { record("playNewMessageSound", Json::object()); }

void ScriptedImClient::playVibration() { record("playVibration", Json::object()); }

// ---- Buddies

void ScriptedImClient::fetchBuddyList(BuddiesDone done) {
  auto error = record("fetchBuddyList", Json::object());
  complete([this, done, error] {
    // The list is read when the completion runs, so buddies changed while the request was in
    // flight are in the answer.
    call(done, error ? ImResult<std::vector<ImBuddy>>(*error) : ImResult<std::vector<ImBuddy>>(buddyList()));
  });
}

// Leaves the buddy list as it is: the request is logged, and nobody answers it by itself.
ImFailure ScriptedImClient::sendBuddyRequest(const ImUserName& username, const std::string& message) {
  return record("sendBuddyRequest", Json{{"username", username.text()}, {"message", message}});
}

ImFailure ScriptedImClient::acceptBuddyRequest(const ImUserName& applicant) {
  auto error = record("acceptBuddyRequest", Json{{"applicant", applicant.text()}});
  if (!error) {
    std::lock_guard lock(mutex_);
    // Removes the applicant's existing entry first, so accepting turns a waiting buddy into a
    // linked one without listing the name twice.
    std::erase_if(buddies_, [&](const ImBuddy& b) { return b.username == applicant; });
    buddies_.push_back(ImBuddy{applicant, ImFollowState::linked, false});
  }
  return error;
}

ImFailure ScriptedImClient::rejectBuddyRequest(const ImUserName& applicant, const std::string& reason) {
  return record("rejectBuddyRequest", Json{{"applicant", applicant.text()}, {"reason", reason}});
}

// Removing a name that isn't listed succeeds and changes nothing.
ImFailure ScriptedImClient::removeBuddy(const ImUserName& username) {
  auto error = record("removeBuddy", Json{{"username", username.text()}});
  if (!error) {
    std::lock_guard lock(mutex_);
    std::erase_if(buddies_, [&](const ImBuddy& b) { return b.username == username; });
  }
  return error;
}

// The blocked name leaves the buddy list; no separate list of blocked buddies is kept here.
ImFailure ScriptedImClient::blockBuddy(const ImUserName& username) {
  auto error = record("blockBuddy", Json{{"username", username.text()}});
  if (!error) {
    std::lock_guard lock(mutex_);
    std::erase_if(buddies_, [&](const ImBuddy& b) { return b.username == username; });
  }
  return error;
}

// The work and its log entry come at once through the synchronous method; the callback alone
// waits. Failures are therefore queued under "sendBuddyRequest". The four methods that follow work
// the same way.
void ScriptedImClient::sendBuddyRequestAsync(const ImUserName& username, const std::string& message, Done done) {
  auto error = sendBuddyRequest(username, message);
  complete([done, error] { call(done, error); });
}

void ScriptedImClient::acceptBuddyRequestAsync(const ImUserName& applicant, Done done) {
  auto error = acceptBuddyRequest(applicant);
  complete([done, error] { call(done, error); });
}

void ScriptedImClient::rejectBuddyRequestAsync(const ImUserName& applicant, const std::string& reason, Done done) {
  auto error = rejectBuddyRequest(applicant, reason);
  complete([done, error] { call(done, error); });
}

void ScriptedImClient::removeBuddyAsync(const ImUserName& username, Done done) {
  auto error = removeBuddy(username);
  complete([done, error] { call(done, error); });
}

void ScriptedImClient::blockBuddyAsync(const ImUserName& username, Done done) {
  auto error = blockBuddy(username);
  complete([done, error] { call(done, error); });
}

// ---- Groups

bool ScriptedImClient::isJoined(const ImGroupId& id) const { return joined_.count(id) > 0; }

std::vector<ImGroup> ScriptedImClient::joinedGroups() const {
  std::lock_guard lock(mutex_);
  std::vector<ImGroup> list;
  // isJoined() takes no lock, which is why it can be called while this method holds it.
  for (const auto& [id, group] : groups_)
    if (isJoined(id)) list.push_back(group);
  return list;
}

std::vector<ImGroupId> ScriptedImClient::ignoredGroupIds() const {
  std::lock_guard lock(mutex_);
  return ignored_;
}

// Never fails: an unknown group, or a known one that isn't joined, comes back with its id and
// otherwise default values.
ImGroup ScriptedImClient::groupWithId(const ImGroupId& id) const {
  std::lock_guard lock(mutex_);
  auto found = groups_.find(id);
  if (found != groups_.end() && isJoined(id)) return found->second;
  ImGroup bare;
  bare.groupId = id;
  return bare;
}

// The one way operations edit a stored group. With a change that does nothing it serves as a
// lookup that fails for an unknown id. It gives back a copy taken after the change.
ImResult<ImGroup> ScriptedImClient::changeGroup(const ImGroupId& id, const std::function<void(ImGroup&)>& change) {
  std::lock_guard lock(mutex_);
  auto found = groups_.find(id);
  if (found == groups_.end()) return noGroup();
  // Runs under the lock, so change must not call a method that takes it.
  change(found->second);
  // Counted afresh after each change, so the callers needn't keep the number in step with the
  // list.
  found->second.occupantsCount = static_cast<int>(found->second.occupants.size());
  return found->second;
}

// The common course of group calls with a callback: log, take a queued failure or apply the
// change, then leave the outcome to complete(). The stored group is already changed while done
// still waits.
void ScriptedImClient::groupChange(std::string operation, Json arguments, const ImGroupId& id,
                                   std::function<void(ImGroup&)> change, GroupDone done) {
  // Added here, so callers list just the arguments of their own.
  arguments["groupId"] = id.text();
  auto error = record(std::move(operation), std::move(arguments));
  ImResult<ImGroup> outcome = error ? ImResult<ImGroup>(*error) : changeGroup(id, change);
  complete([done, outcome] { call(done, outcome); });
}

void ScriptedImClient::fetchMyGroups(GroupsDone done) {
  auto error = record("fetchMyGroups", Json::object());
  // Taken at the call: a group joined before the callback runs is missing from this answer.
  ImResult<std::vector<ImGroup>> outcome = error ? ImResult<std::vector<ImGroup>>(*error) : joinedGroups();
  complete([this, done, outcome] {
    // Listeners are told of a failure as well, not just the caller.
    delegates_.post([outcome](ImClientDelegate& d) { d.didUpdateGroupList(outcome); });
    call(done, outcome);
  });
}

// Lists public groups whether joined or not, and sends no delegate event.
void ScriptedImClient::fetchPublicGroups(GroupsDone done) {
  auto error = record("fetchPublicGroups", Json::object());
  std::vector<ImGroup> found;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, group] : groups_)
      if (group.isPublic) found.push_back(group);
  }
  ImResult<std::vector<ImGroup>> outcome = error ? ImResult<std::vector<ImGroup>>(*error) : found;
  complete([done, outcome] { call(done, outcome); });
}

void ScriptedImClient::fetchGroupInfo(const ImGroupId& id, bool includeOccupants, GroupDone done) {
  // includeOccupants is logged but doesn't shape the answer: the group comes back with its
  // occupants either way.
  groupChange("fetchGroupInfo", Json{{"includeOccupants", includeOccupants}}, id, [](ImGroup&) {}, std::move(done));
}

void ScriptedImClient::createGroup(const ImGroupDraft& draft, GroupDone done) {
  auto error = record("createGroup", Json{{"subject", draft.subject},
                                          {"description", draft.description},
                                          {"invitees", imjson::idsToWire(draft.invitees)},
                                          {"welcomeMessage", draft.welcomeMessage},
                                          {"style", static_cast<int>(draft.style)}});
  auto owner = loginInfo();
  // Starts as the error that would apply and is replaced below when there is no queued failure and
  // somebody is signed in.
  ImResult<ImGroup> outcome = error ? ImResult<ImGroup>(*error) : ImResult<ImGroup>(notSignedIn());
  if (!error && owner) {
    ImGroup group;
    group.subject = draft.subject;
    group.description = draft.description;
    group.owner = owner->username;
    // The owner comes first, then the invitees, who count as members at once: two invitees make a
    // group of three.
    group.occupants.push_back(owner->username);
    group.occupants.insert(group.occupants.end(), draft.invitees.begin(), draft.invitees.end());
    group.style = draft.style;
    group.isPublic = isPublicStyle(draft.style);
    group.maxUsers = 200;
    group.occupantsCount = static_cast<int>(group.occupants.size());
    {
      std::lock_guard lock(mutex_);
      group.groupId = ImGroupId("group" + std::to_string(nextId_++));
      // Makes the new group show up in joinedGroups().
      joined_.insert(group.groupId);
      groups_[group.groupId] = group;
    }
    outcome = group;
  }
  complete([done, outcome] { call(done, outcome); });
}

void ScriptedImClient::joinPublicGroup(const ImGroupId& id, GroupDone done) {
  // Read up front, because the change runs under the lock that loginInfo() takes.
  auto me = loginInfo();
  groupChange("joinPublicGroup", Json::object(), id,
              [this, me](ImGroup& group) {
                // Joining again doesn't list the member twice.
                if (me && std::find(group.occupants.begin(), group.occupants.end(), me->username) == group.occupants.end())
                  group.occupants.push_back(me->username);
                // Written directly, as changeGroup() already holds the lock.
                joined_.insert(group.groupId);
              },
              std::move(done));
}

void ScriptedImClient::applyJoinPublicGroup(const ImGroupId& id, const std::string& groupName,
                                            const std::string& message, GroupDone done) {
  // An application changes neither the occupants nor joined_; it succeeds when the group exists.
  // Its acceptance is a separate call.
  groupChange("applyJoinPublicGroup", Json{{"groupName", groupName}, {"message", message}}, id, [](ImGroup&) {},
              std::move(done));
}

ImFailure ScriptedImClient::acceptJoinApplication(const ImGroupId& id, const std::string& groupName,
                                                  const ImUserName& applicant) {
  auto error = record("acceptJoinApplication",
                      Json{{"groupId", id.text()}, {"groupName", groupName}, {"applicant", applicant.text()}});
  if (error) return error;
  // failure() reduces the result to its error, so an unknown group is reported and the changed
  // group itself is dropped.
  return changeGroup(id, [&](ImGroup& group) { group.occupants.push_back(applicant); }).failure();
}

ImFailure ScriptedImClient::rejectJoinApplication(const ImGroupId& id, const std::string& groupName,
                                                  const ImUserName& applicant, const std::string& reason) {
  return record("rejectJoinApplication", Json{{"groupId", id.text()},
                                              {"groupName", groupName},
                                              {"applicant", applicant.text()},
                                              {"reason", reason}});
}

void ScriptedImClient::acceptJoinApplicationAsync(const ImGroupId& id, const std::string& groupName,
                                                  const ImUserName& applicant, Done done) {
  // Logged under the synchronous name, "acceptJoinApplication"; the two methods below also run
  // their synchronous counterparts.
  auto error = acceptJoinApplication(id, groupName, applicant);
  complete([done, error] { call(done, error); });
}

void ScriptedImClient::rejectJoinApplicationAsync(const ImGroupId& id, const std::string& groupName,
                                                  const ImUserName& applicant, const std::string& reason, Done done) {
  auto error = rejectJoinApplication(id, groupName, applicant, reason);
  complete([done, error] { call(done, error); });
}

void ScriptedImClient::rejectGroupInvitationAsync(const ImGroupId& id, const ImUserName& inviter,
                                                  const std::string& reason, Done done) {
  auto error = rejectGroupInvitation(id, inviter, reason);
  complete([done, error] { call(done, error); });
}

ImFailure ScriptedImClient::rejectGroupInvitation(const ImGroupId& id, const ImUserName& inviter,
                                                  const std::string& reason) {
  auto error = record("rejectGroupInvitation", Json{{"groupId", id.text()}, {"inviter", inviter.text()}, {"reason", reason}});
  if (!error) {
    std::lock_guard lock(mutex_);
    // The group stays known to the service and just stops being a joined one; an id that wasn't
    // joined is no error.
    joined_.erase(id);
  }
  return error;
}

ImResult<ImGroup> ScriptedImClient::addOccupants(const std::vector<ImUserName>& names, const ImGroupId& id,
                                                 const std::string& welcomeMessage) {
  auto error = record("addOccupants",
                      Json{{"groupId", id.text()}, {"names", imjson::idsToWire(names)}, {"welcomeMessage", welcomeMessage}});
  if (error) return *error;
  return changeGroup(id, [&](ImGroup& group) {
    // Names already present are skipped: adding a and b to a group that has a appends b.
    for (const auto& name : names)
      if (std::find(group.occupants.begin(), group.occupants.end(), name) == group.occupants.end())
        group.occupants.push_back(name);
  });
}

void ScriptedImClient::removeOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) {
  groupChange("removeOccupants", Json{{"names", imjson::idsToWire(names)}}, id,
              [names](ImGroup& group) {
                // Names that aren't in the group are passed over.
                for (const auto& name : names) std::erase(group.occupants, name);
              },
              std::move(done));
}

void ScriptedImClient::blockOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) {
  groupChange("blockOccupants", Json{{"names", imjson::idsToWire(names)}}, id,
              [names](ImGroup& group) {
                for (const auto& name : names) {
                  // Blocking takes the member out and puts the name on the ban list once, however
                  // often it is repeated.
                  std::erase(group.occupants, name);
                  if (std::find(group.bans.begin(), group.bans.end(), name) == group.bans.end())
                    group.bans.push_back(name);
                }
              },
              std::move(done));
}

void ScriptedImClient::unblockOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) {
  groupChange("unblockOccupants", Json{{"names", imjson::idsToWire(names)}}, id,
              [names](ImGroup& group) {
                // Lifting a ban doesn't bring the member back; that takes another addOccupants()
                // or a join.
                for (const auto& name : names) std::erase(group.bans, name);
              },
              std::move(done));
}

void ScriptedImClient::fetchGroupBans(const ImGroupId& id, NamesDone done) {
  auto error = record("fetchGroupBans", Json{{"groupId", id.text()}});
  // The empty change is used as a lookup, so an unknown group gives an error and not an empty
  // list.
  auto group = error ? ImResult<ImGroup>(*error) : changeGroup(id, [](ImGroup&) {});
  ImResult<std::vector<ImUserName>> outcome =
      group ? ImResult<std::vector<ImUserName>>(group.value().bans) : ImResult<std::vector<ImUserName>>(group.error());
  complete([done, outcome] { call(done, outcome); });
}

void ScriptedImClient::destroyGroup(const ImGroupId& id, GroupExitDone done) {
  auto error = record("destroyGroup", Json{{"groupId", id.text()}});
  // The group is copied before it is erased below, since the outcome still has to carry it.
  auto group = error ? ImResult<ImGroup>(*error) : changeGroup(id, [](ImGroup&) {});
  ImResult<ImGroupExit> outcome = group ? ImResult<ImGroupExit>(ImGroupExit{group.value(), ImGroupLeaveReason::destroyed})
                                        : ImResult<ImGroupExit>(group.error());
  if (group) {
    std::lock_guard lock(mutex_);
    joined_.erase(id);
    groups_.erase(id);
  }
  complete([done, outcome] { call(done, outcome); });
}

void ScriptedImClient::leaveGroup(const ImGroupId& id, GroupExitDone done) {
  // Fetched before changeGroup() locks, as in joinPublicGroup().
  auto me = loginInfo();
  auto error = record("leaveGroup", Json{{"groupId", id.text()}});
  auto group = error ? ImResult<ImGroup>(*error) : changeGroup(id, [&](ImGroup& g) {
    if (me) std::erase(g.occupants, me->username);
  });
  ImResult<ImGroupExit> outcome = group ? ImResult<ImGroupExit>(ImGroupExit{group.value(), ImGroupLeaveReason::left})
                                        : ImResult<ImGroupExit>(group.error());
  if (group) {
    std::lock_guard lock(mutex_);
    // Unlike destroyGroup(), the group stays in groups_ for the others and can be joined again.
    joined_.erase(id);
  }
  complete([done, outcome] { call(done, outcome); });
}

void ScriptedImClient::changeGroupSubject(const std::string& subject, const ImGroupId& id) {
  // There is no callback, so a queued failure and an unknown group both end without a sign; the
  // log is where a test sees the call.
  if (record("changeGroupSubject", Json{{"groupId", id.text()}, {"subject", subject}})) return;
  changeGroup(id, [&](ImGroup& group) { group.subject = subject; });
}

void ScriptedImClient::changeGroupSubjectAsync(const std::string& subject, const ImGroupId& id, GroupDone done) {
  // Logged under its own name with "Async", so a failure queued for "changeGroupSubject" doesn't
  // reach it.
  groupChange("changeGroupSubjectAsync", Json{{"subject", subject}}, id,
              [subject](ImGroup& group) { group.subject = subject; }, std::move(done));
}

void ScriptedImClient::addOccupantsAsync(const std::vector<ImUserName>& names, const ImGroupId& id,
                                         const std::string& welcomeMessage, GroupDone done) {
  // Members are added at the call and logged as "addOccupants".
  ImResult<ImGroup> outcome = addOccupants(names, id, welcomeMessage);
  complete([done, outcome] { call(done, outcome); });
}

void ScriptedImClient::ignoreGroupPush(const ImGroupId& id, bool ignore, GroupIdsDone done) {
  auto error = record("ignoreGroupPush", Json{{"groupId", id.text()}, {"ignore", ignore}});
  if (!error) {
    std::lock_guard lock(mutex_);
    // Removed first and added again if wanted, so the list holds an id at most once; ignoring a
    // group twice moves it to the end.
    std::erase(ignored_, id);
    if (ignore) ignored_.push_back(id);
    // Keeps the group's own flag in step with the list. An id without a stored group is listed all
    // the same.
    if (auto found = groups_.find(id); found != groups_.end()) found->second.isPushEnabled = !ignore;
  }
  ImResult<std::vector<ImGroupId>> outcome =
      error ? ImResult<std::vector<ImGroupId>>(*error) : ImResult<std::vector<ImGroupId>>(ignoredGroupIds());
  complete([this, done, outcome] {
    delegates_.post([outcome](ImClientDelegate& d) { d.didUpdateIgnoredGroups(outcome); });
    call(done, outcome);
  });
}

void ScriptedImClient::blockGroup(const ImGroupId& id, GroupDone done) {
  // Sets a flag on the group and leaves the membership and the list of ignored groups alone.
  groupChange("blockGroup", Json::object(), id, [](ImGroup& group) { group.isBlocked = true; }, std::move(done));
}

void ScriptedImClient::unblockGroup(const ImGroupId& id, GroupDone done) {
  groupChange("unblockGroup", Json::object(), id, [](ImGroup& group) { group.isBlocked = false; }, std::move(done));
}

}  // namespace qzv::test
