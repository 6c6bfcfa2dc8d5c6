/*
 * Keeps accounts, sessions, messages, buddy links and uploaded files, and answers the transport's
 * calls on them. Those calls hold mutex_ from their lookup to their end, sink deliveries included,
 * and the handlers and helpers below them rely on that. signIn() issues a session id; call() turns
 * it back into an account, picks a handler by method name and saves after a successful change.
 * Events go through deliver(), to a live session's sink or into state_ for the next sign-in. With
 * a folder, state_ is written whole to state.json; without one, nothing outlives the object.
 */
#include "platform/im/ImService.h"

#include "platform/im/ImCrypto.h"
#include "platform/im/ImJsonCodec.h"
#include "platform/im/ImServiceParams.h"
#include "platform/store/Files.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace qzv {

namespace {

// Unknown accounts, wrong passwords and stale resume tokens share this one answer, so the caller
// cannot tell which it was.
ImError badCredentials() { return ImError::make(ImErrorCode::wrongCredentials, "wrong user name or password"); }

// Accepts lower-case digits only, and an empty text passes, so bindDevice checks the length
// itself.
bool isHex(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

ImService::ImService(ImServiceOptions options)
    : options_(std::move(options)), groups_(state_, *this, options_.maxGroupUsers) {
  // Without a folder, uploads go to a temporary folder with a random name and save() does nothing.
  if (!options_.folder) {
    temporaryFiles_ = std::filesystem::temp_directory_path() / ("qzv-im-service-" + imcrypto::randomHex(8));
    std::filesystem::create_directories(temporaryFiles_);
    return;
  }
  const std::filesystem::path& folder = *options_.folder;
  std::error_code error;
  // A plain file standing where the folder belongs would make create_directories fail, so it is
  // moved out of the way first.
  if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
    setAside(folder, "is no folder");
  std::filesystem::create_directories(folder / "attachments");
  auto stateFile = folder / "state.json";
  // No state file means a first start: state_ stays empty and nothing is reported as damaged.
  if (!std::filesystem::exists(stateFile)) return;
  auto text = readFile(stateFile);
  auto parsed = text ? parseJson(*text) : std::nullopt;
  if (!parsed) {
    setAside(stateFile, "cannot be read");
    return;
  }
  // Text that parses as JSON can still have the wrong shape, which fromJson reports by throwing.
  // state_ is assigned only when it succeeds, so after a failure the service starts with the empty
  // state.
  try {
    state_ = ImServiceState::fromJson(*parsed);
  } catch (const std::exception& failure) {
    setAside(stateFile, failure.what());
  }
}

// Moves a damaged file away under another name, so that the next save() does not write over it.
// When even that fails the constructor throws, because going on would lose the old content.
void ImService::setAside(const std::filesystem::path& file, const std::string& reason) {
  auto aside = moveAside(file, std::chrono::system_clock::now());
  if (!aside) throw std::runtime_error("the service state " + file.string() + " " + reason + " and cannot be moved aside");
  if (options_.reportDamage)
    options_.reportDamage("im: " + file.string() + " " + reason + "; moved aside to " + aside->filename().string() +
                          ", starting clean");
}

// Only the temporary folder is removed. temporaryFiles_ is empty when a folder was given, and that
// folder stays for the next start.
ImService::~ImService() {
  if (!temporaryFiles_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(temporaryFiles_, ignored);
  }
}

std::filesystem::path ImService::filesFolder() const {
  return options_.folder ? *options_.folder / "attachments" : temporaryFiles_;
}

std::int64_t ImService::nowMs() const {
  const Clock& clock = options_.clock ? *options_.clock : systemClock_;
  return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch()).count();
}

// Writes the whole state, not a difference. The caller holds mutex_, so the snapshot is not taken
// in the middle of a change.
void ImService::save() {
  if (!options_.folder) return;
  Json state = state_.toJson();
  // A seeded account not hashed yet comes from the seed file again at the next start.
  for (const auto& [name, password] : unhashedSeeds_) state["accounts"].erase(name.text());
  writeFileAtomically(*options_.folder / "state.json", toJsonText(state), FileAccess::ownerOnly);
}

// Salt and iteration count are stored with the account, and signIn hashes with the stored values.
// A changed passwordIterations option therefore affects new hashes only, and older accounts can
// still sign in.
void ImService::setPassword(ImServiceState::Account& account, const std::string& password) const {
  account.salt = imcrypto::randomHex(16);
  account.iterations = options_.passwordIterations;
  account.passwordHash = imcrypto::passwordHash(password, account.salt, account.iterations);
}

// Neither locks nor saves; createAccount does both around it. An existing account is refused and
// keeps its password.
ImFailure ImService::addAccount(const ImUserName& name, const std::string& password) {
  if (!name.isValid()) return ImError::make(ImErrorCode::invalidInput, "invalid user name");
  if (password.empty()) return ImError::make(ImErrorCode::invalidInput, "empty password");
  if (state_.accounts.count(name)) return ImError::make(ImErrorCode::alreadyExists, "the account exists");
  ImServiceState::Account account;
  setPassword(account, password);
  state_.accounts.emplace(name, std::move(account));
  return std::nullopt;
}

// Replaces a seeded account's plain password by its hash at the first password sign-in. Returns
// nothing when the account is not waiting for that, otherwise whether the given password was
// right. A wrong password also settles the hash and drops the seed, so the next attempt is checked
// against the stored hash.
std::optional<bool> ImService::hashSeed(const ImUserName& name, const std::string& password) {
  auto seed = unhashedSeeds_.find(name);
  if (seed == unhashedSeeds_.end()) return std::nullopt;
  setPassword(state_.accounts[name], seed->second);
  // The seed is at hand: no second slow hash to check the given password.
  bool same = imcrypto::sameSecret(imcrypto::sha256Hex(password), imcrypto::sha256Hex(seed->second));
  unhashedSeeds_.erase(seed);
  return same;
}

ImFailure ImService::createAccount(const ImUserName& name, const std::string& password) {
  std::lock_guard lock(mutex_);
  auto error = addAccount(name, password);
  if (!error) save();
  return error;
}

ImResult<int> ImService::seedAccounts(const std::filesystem::path& file) {
  auto text = readFile(file);
  if (!text) return ImError::make(ImErrorCode::fileMissing, "cannot read " + file.string());
  auto parsed = parseJson(*text);
  const Json* accounts = parsed ? member(*parsed, "accounts") : nullptr;
  if (!accounts || !accounts->is_array())
    return ImError::make(ImErrorCode::invalidInput, file.string() + " holds no \"accounts\" list");
  // The whole list is checked before anything is created, so one bad entry leaves the accounts as
  // they were.
  for (const auto& entry : *accounts)
    if (!ImUserName(textAt(entry, "username")).isValid() || textAt(entry, "password").empty())
      return ImError::make(ImErrorCode::invalidInput, file.string() + " holds an account without a valid name and password");
  std::lock_guard lock(mutex_);
  int created = 0;
  for (const auto& entry : *accounts) {
    ImUserName name(textAt(entry, "username"));
    // Accounts loaded from the saved state keep their own password, and a name listed twice takes
    // its first entry. Neither is counted in the result.
    if (state_.accounts.count(name)) continue;
    // The slow password hash waits for the account's first sign-in.
    state_.accounts.emplace(name, ImServiceState::Account{});
    unhashedSeeds_.emplace(name, textAt(entry, "password"));
    ++created;
  }
  return created;
}

bool ImService::hasAccount(const ImUserName& name) const {
  std::lock_guard lock(mutex_);
  return state_.accounts.count(name) > 0;
}

bool ImService::hasMessage(const ImMessageId& id) const {
  std::lock_guard lock(mutex_);
  return state_.delivered.count(id) > 0;
}

// Takes either a password, which issues a new resume token, or an earlier resume token, which is
// kept. A password takes precedence when both are given. An account has one session at a time, so
// an older one is told "kicked" and dropped before the new one is registered.
ImResult<ImSessionTicket> ImService::signIn(const ImCredentials& credentials, std::shared_ptr<ImTransportSink> sink) {
  std::lock_guard lock(mutex_);
  // An empty appKey in the options switches this check off.
  if (!options_.appKey.empty() && credentials.appKey != options_.appKey)
    return ImError::make(ImErrorCode::invalidAppKey, "unknown application key");
  auto found = state_.accounts.find(credentials.account);
  if (found == state_.accounts.end()) return badCredentials();
  ImServiceState::Account& account = found->second;
  ImSessionTicket ticket;
  ticket.account = credentials.account;
  // A resumed session with nothing displaced or handed over leaves the kept state as it was.
  bool changed = !credentials.password.empty();
  if (!credentials.password.empty()) {
    std::optional<bool> seedMatches = hashSeed(credentials.account, credentials.password);
    if (seedMatches ? !*seedMatches
                    : !imcrypto::sameSecret(imcrypto::passwordHash(credentials.password, account.salt, account.iterations),
                                            account.passwordHash))
      return badCredentials();
    ticket.resumeToken = imcrypto::randomHex(32);
    // The account keeps only the token's digest; the token itself leaves with the ticket. Each
    // password sign-in adds a digest, so several tokens can be valid for one account.
    account.resumeDigests.insert(imcrypto::sha256Hex(ticket.resumeToken));
  } else {
    if (credentials.resumeToken.empty() || !account.resumeDigests.count(imcrypto::sha256Hex(credentials.resumeToken)))
      return badCredentials();
    ticket.resumeToken = credentials.resumeToken;
  }
  if (auto previous = sessionOfAccount_.find(ticket.account); previous != sessionOfAccount_.end()) {
    auto old = sessions_.find(previous->second);
    if (old != sessions_.end()) {
      // The displaced device may sign in again with the password, not by
      // itself: that would displace this one in turn.
      std::string newDigest = imcrypto::sha256Hex(ticket.resumeToken);
      // The digests are equal when the same token is resumed again, and then it must stay valid,
      // or the sign-in would revoke its own token. With two different tokens the older one is
      // withdrawn.
      if (old->second.resumeDigest != newDigest && account.resumeDigests.erase(old->second.resumeDigest)) changed = true;
      old->second.sink->deliver("kicked", Json::object());
      sessions_.erase(old);
    }
  }
  ticket.session = imcrypto::randomHex(32);
  sessions_[ticket.session] = Session{ticket.account, sink, imcrypto::sha256Hex(ticket.resumeToken)};
  sessionOfAccount_[ticket.account] = ticket.session;
  // handOverKept stands first on purpose: with changed first, the || would skip the hand-over
  // after a password sign-in. It also runs after the credentials were accepted, so a refused
  // sign-in leaves the kept events in place.
  if (handOverKept(ticket.account, *sink) || changed) save();
  return ticket;
}

// Delivers the kept events in the order they arose, then forgets them, and returns whether there
// were any. The offline marks frame the batch only when it holds a message: a receipt and a
// message give begin, receipt, message, end, while a lone buddy request arrives without marks.
bool ImService::handOverKept(const ImUserName& account, ImTransportSink& sink) {
  auto found = state_.kept.find(account);
  if (found == state_.kept.end()) return false;
  bool anyMessage = false;
  for (const auto& kept : found->second) anyMessage = anyMessage || kept.event == "message";
  if (anyMessage) sink.deliver("offline.begin", Json::object());
  for (const auto& kept : found->second) sink.deliver(kept.event, kept.payload);
  if (anyMessage) sink.deliver("offline.end", Json::object());
  state_.kept.erase(found);
  return true;
}

// An unknown or ended session is ignored, so signing out twice does no harm. Without revokeResume
// the digest stays and the client can come back with its token.
void ImService::signOut(const std::string& session, bool revokeResume) {
  std::lock_guard lock(mutex_);
  auto found = sessions_.find(session);
  if (found == sessions_.end()) return;
  if (revokeResume) state_.accounts[found->second.account].resumeDigests.erase(found->second.resumeDigest);
  // found supplies the account name here, so the session itself is erased last. The two maps
  // change together because deliver() expects each account's entry to lead to an existing session.
  sessionOfAccount_.erase(found->second.account);
  sessions_.erase(found);
  save();
}

// The gate for all calls made with a session id. A displaced session has left the map, so its next
// call is answered with sessionEnded. Needs mutex_ held.
ImResult<ImUserName> ImService::accountOf(const std::string& session) const {
  auto found = sessions_.find(session);
  if (found == sessions_.end()) return ImError::make(ImErrorCode::sessionEnded, "the session has ended");
  return found->second.account;
}

ImResult<Json> ImService::call(const std::string& session, std::string_view method, const Json& params) {
  std::lock_guard lock(mutex_);
  auto caller = accountOf(session);
  if (!caller) return caller.error();
  bool changed = false;
  // Parameters that are not an object are replaced by an empty one, so handlers can look up
  // members without checking.
  auto result = dispatch(caller.value(), method, params.is_object() ? params : Json::object(), changed);
  // A failed handler triggers no save, even for a method listed as changing.
  if (result && changed) save();
  return result;
}

// Finds the method by a linear search through the table. Each row fills one of the two handler
// columns, own for this class or group for groups_, and the last column tells call() whether a
// success must be saved. A new method needs a row here, with true when it alters state_. Device
// tokens are kept outside state_, so binding and unbinding are listed as false.
ImResult<Json> ImService::dispatch(const ImUserName& caller, std::string_view method, const Json& params,
                                   bool& changed) {
  struct Method {
    std::string_view name;
    OwnHandler own;
    ImServiceGroups::Handler group;
    bool changes;
  };
  static const Method methods[] = {
      {"message.send", &ImService::sendMessage, nullptr, true},
      {"message.ack", &ImService::acknowledge, nullptr, true},
      {"push.get", &ImService::getPushOptions, nullptr, false},
      {"push.set", &ImService::setPushOptions, nullptr, true},
      {"push.nickname", &ImService::setNickname, nullptr, true},
      {"device.bind", &ImService::bindDevice, nullptr, false},
      {"device.unbind", &ImService::unbindDevice, nullptr, false},
      {"buddies.get", &ImService::buddies, nullptr, false},
      {"buddy.request", &ImService::requestBuddy, nullptr, true},
      {"buddy.accept", &ImService::acceptBuddy, nullptr, true},
      {"buddy.reject", &ImService::rejectBuddy, nullptr, true},
      {"buddy.remove", &ImService::removeBuddy, nullptr, true},
      {"buddy.block", &ImService::blockBuddy, nullptr, true},
      {"groups.mine", nullptr, &ImServiceGroups::mine, false},
      {"groups.public", nullptr, &ImServiceGroups::publicGroups, false},
      {"groups.ignored", nullptr, &ImServiceGroups::ignored, false},
      {"group.info", nullptr, &ImServiceGroups::info, false},
      {"group.create", nullptr, &ImServiceGroups::create, true},
      {"group.join", nullptr, &ImServiceGroups::join, true},
      {"group.apply", nullptr, &ImServiceGroups::apply, true},
      {"group.acceptApplication", nullptr, &ImServiceGroups::acceptApplication, true},
      {"group.rejectApplication", nullptr, &ImServiceGroups::rejectApplication, true},
      {"group.rejectInvitation", nullptr, &ImServiceGroups::rejectInvitation, true},
      {"group.addOccupants", nullptr, &ImServiceGroups::addOccupants, true},
      {"group.removeOccupants", nullptr, &ImServiceGroups::removeOccupants, true},
      {"group.ban", nullptr, &ImServiceGroups::ban, true},
      {"group.unban", nullptr, &ImServiceGroups::unban, true},
      {"group.bans", nullptr, &ImServiceGroups::bans, false},
      {"group.destroy", nullptr, &ImServiceGroups::destroy, true},
      {"group.leave", nullptr, &ImServiceGroups::leave, true},
      {"group.subject", nullptr, &ImServiceGroups::changeSubject, true},
      {"group.ignorePush", nullptr, &ImServiceGroups::ignorePush, true},
      {"group.block", nullptr, &ImServiceGroups::block, true},
      {"group.unblock", nullptr, &ImServiceGroups::unblock, true},
  };
  for (const auto& entry : methods) {
    if (entry.name != method) continue;
    changed = entry.changes;
    return entry.own ? (this->*entry.own)(caller, params) : (groups_.*entry.group)(caller, params);
  }
  return ImError::make(ImErrorCode::invalidInput, "unknown method " + std::string(method));
}

// A live session gets the event at once and nothing is stored. Otherwise it is queued when keep is
// set and dropped when not. Callers hold mutex_, and the sink runs under it.
void ImService::deliver(const ImUserName& to, std::string_view event, const Json& payload, bool keep) {
  auto session = sessionOfAccount_.find(to);
  if (session != sessionOfAccount_.end()) {
    sessions_.at(session->second).sink->deliver(event, payload);
    return;
  }
  if (keep) state_.kept[to].push_back(ImServiceState::KeptEvent{std::string(event), payload});
}

std::string ImService::newGroupId() { return imcrypto::randomHex(16); }

ImResult<std::string> ImService::upload(const std::string& session, const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  if (auto caller = accountOf(session); !caller) return caller.error();
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error))
    return ImError::make(ImErrorCode::fileMissing, "no file " + file.filename().string());
  // The stored name is a new random id, not the source's name, so two uploads of the same file
  // stay separate.
  std::string id = imcrypto::randomHex(16);
  std::filesystem::copy_file(file, filesFolder() / id, error);
  if (error) return ImError::make(ImErrorCode::transferFailed, "cannot keep the file: " + error.message());
  // The copy takes the source's rights; a kept file is the service's alone.
  if (!makeOwnerOnlyFile(filesFolder() / id)) return ImError::make(ImErrorCode::transferFailed, "cannot keep the file private");
  return id;
}

ImFailure ImService::download(const std::string& session, const std::string& fileId,
                              const std::filesystem::path& destination) {
  std::lock_guard lock(mutex_);
  if (auto caller = accountOf(session); !caller) return caller.error();
  // The id becomes part of a path on the next line, so its form is checked before that.
  if (!isSafeImToken(fileId)) return ImError::make(ImErrorCode::invalidInput, "invalid file id");
  auto source = filesFolder() / fileId;
  std::error_code error;
  if (!std::filesystem::is_regular_file(source, error)) return ImError::make(ImErrorCode::fileMissing, "no such file");
  // A failure here is not tested by itself: copy_file reuses error, and without the folder the
  // copy fails and reports it.
  std::filesystem::create_directories(destination.parent_path(), error);
  std::filesystem::copy_file(source, destination, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return ImError::make(ImErrorCode::transferFailed, "cannot copy the file: " + error.message());
  return std::nullopt;
}

// Checks the parts of the message, answers a repeated id, settles the recipients, then records and
// delivers. Every refusal comes before the first change to state_, so a rejected message leaves no
// trace and its id stays free.
ImResult<Json> ImService::sendMessage(const ImUserName& caller, const Json& params) {
  auto id = textAt(params, "id");
  if (!isSafeImToken(id)) return imparams::invalid("id");
  auto body = imjson::bodyFromWire(params.value("body", Json()));
  if (!body) return imparams::invalid("body");
  const Json* ext = member(params, "ext");
  if (ext && !ext->is_object() && !ext->is_null()) return imparams::invalid("ext");
  // Files must be uploaded before the message that names them. An empty path means the body has no
  // such file.
  for (const auto& file : {body->remotePath, body->thumbnailRemotePath})
    if (!file.empty() && !std::filesystem::is_regular_file(filesFolder() / file))
      return ImError::make(ImErrorCode::fileMissing, "the message's file was not uploaded");
  ImMessageId messageId(id);
  // This comes before the recipients are looked up, so a sender that missed the first answer gets
  // the same timestamp again, even if the group or a block has changed since. Nobody receives the
  // message twice.
  if (auto earlier = state_.delivered.find(messageId); earlier != state_.delivered.end()) {
    // A resend of a message that got through keeps its first delivery.
    if (earlier->second.sender != caller) return ImError::make(ImErrorCode::alreadyExists, "the message id is taken");
    return Json{{"timestamp", earlier->second.timestamp}};
  }
  auto isGroup = imparams::flag(params, "isGroup");
  if (!isGroup) return isGroup.error();
  std::vector<ImUserName> recipients;
  std::string to;
  if (isGroup.value()) {
    auto group = imparams::group(params, "to");
    if (!group) return group.error();
    // The group code decides who receives the message and can refuse the caller; its error is
    // passed on.
    auto receivers = groups_.recipients(group.value(), caller);
    if (!receivers) return receivers.error();
    recipients = receivers.value();
    to = group.value().text();
  } else {
    auto receiver = imparams::name(params, "to");
    if (!receiver) return receiver.error();
    if (!state_.accounts.count(receiver.value())) return ImError::make(ImErrorCode::noSuchUser, "no such user");
    if (receiver.value() == caller) return ImError::make(ImErrorCode::invalidInput, "a message to oneself");
    if (state_.isBlockedBetween(caller, receiver.value()))
      return ImError::make(ImErrorCode::blocked, "the message is blocked");
    recipients = {receiver.value()};
    to = receiver.value().text();
  }
  ImMessage message;
  message.id = messageId;
  message.from = caller;
  message.conversation = isGroup.value() ? ImConversationId::withGroup(ImGroupId(to))
                                         : ImConversationId::withUser(ImUserName(to));
  message.timestamp = nowMs();
  if (ext && ext->is_object()) message.setExt(*ext);
  message.bodies.push_back(std::move(*body));
  // One envelope serves all recipients. Its receiver is the group's id or the user's name, not the
  // single member it is delivered to.
  Json envelope = imjson::messageToWire(message, to);
  // The recipients are stored as they are now, and acknowledge() accepts only those accounts.
  // Someone who joins the group later cannot confirm this message.
  state_.delivered[messageId] = ImServiceState::Delivered{caller, recipients, {}, message.timestamp};
  for (const auto& recipient : recipients) deliver(recipient, "message", envelope, true);
  return Json{{"timestamp", message.timestamp}};
}

ImResult<Json> ImService::acknowledge(const ImUserName& caller, const Json& params) {
  auto found = state_.delivered.find(ImMessageId(textAt(params, "id")));
  if (found == state_.delivered.end()) return ImError::make(ImErrorCode::noSuchMessage, "no such message");
  auto& delivered = found->second;
  if (std::find(delivered.recipients.begin(), delivered.recipients.end(), caller) == delivered.recipients.end())
    return ImError::make(ImErrorCode::permissionDenied, "the message was not sent to this account");
  // insert tells whether the reader is new, so the sender gets one receipt per reader, and a
  // repeated acknowledgement succeeds without another. The receipt is kept for a sender who is
  // away.
  if (delivered.acknowledgedBy.insert(caller).second)
    deliver(delivered.sender, "receipt", Json{{"messageId", found->first.text()}, {"reader", caller.text()}}, true);
  return Json::object();
}

ImResult<Json> ImService::getPushOptions(const ImUserName& caller, const Json&) {
  return Json{{"options", imjson::pushOptionsToWire(state_.accounts[caller].pushOptions)}};
}

ImResult<Json> ImService::setPushOptions(const ImUserName& caller, const Json& params) {
  auto options = imjson::pushOptionsFromWire(params.value("options", Json()));
  if (!options) return imparams::invalid("options");
  // Replaces all the options at once, nickname included; setNickname changes that one field and
  // leaves the others.
  state_.accounts[caller].pushOptions = *options;
  return getPushOptions(caller, params);
}

ImResult<Json> ImService::setNickname(const ImUserName& caller, const Json& params) {
  auto nickname = imparams::text(params, "nickname");
  if (!nickname) return nickname.error();
  state_.accounts[caller].pushOptions.nickname = nickname.value();
  return getPushOptions(caller, params);
}

ImResult<Json> ImService::bindDevice(const ImUserName& caller, const Json& params) {
  std::string token = textAt(params, "token");
  // The token must be 64 lower-case hex digits; upper case is refused, not converted.
  if (token.size() != 64 || !isHex(token)) return imparams::invalid("token");
  deviceTokens_[caller] = token;
  return Json::object();
}

ImResult<Json> ImService::unbindDevice(const ImUserName& caller, const Json&) {
  deviceTokens_.erase(caller);
  return Json::object();
}

ImResult<Json> ImService::buddies(const ImUserName& caller, const Json&) {
  Json list = Json::array();
  for (const auto& [a, b] : state_.buddies) {
    // A link is stored once as a pair, and the caller may stand on either side. For the pair ann
    // and bob, bob's list shows ann.
    if (a != caller && b != caller) continue;
    list.push_back(imjson::buddyToWire(ImBuddy{a == caller ? b : a, ImFollowState::linked, false}));
  }
  // The caller's own unanswered requests are listed too, with no link and the last flag true.
  // Requests from others are not in this list; they arrive as "buddy.request" events.
  for (const auto& [pair, message] : state_.buddyRequests)
    if (pair.first == caller) list.push_back(imjson::buddyToWire(ImBuddy{pair.second, ImFollowState::none, true}));
  return Json{{"buddies", list}};
}

ImResult<Json> ImService::requestBuddy(const ImUserName& caller, const Json& params) {
  auto to = imparams::name(params, "to");
  auto message = imparams::text(params, "message");
  if (!to) return to.error();
  if (!message) return message.error();
  if (!state_.accounts.count(to.value())) return ImError::make(ImErrorCode::noSuchUser, "no such user");
  if (to.value() == caller) return ImError::make(ImErrorCode::invalidInput, "a request to oneself");
  if (state_.isBlockedBetween(caller, to.value())) return ImError::make(ImErrorCode::blocked, "the request is blocked");
  if (state_.areBuddies(caller, to.value())) return ImError::make(ImErrorCode::alreadyExists, "already buddies");
  // The key is asker first, receiver second. Asking again replaces the message text and delivers
  // the request once more, and a request in the other direction is a separate entry.
  state_.buddyRequests[{caller, to.value()}] = message.value();
  deliver(to.value(), "buddy.request", Json{{"from", caller.text()}, {"message", message.value()}}, true);
  return Json::object();
}

ImResult<Json> ImService::acceptBuddy(const ImUserName& caller, const Json& params) {
  auto from = imparams::name(params, "from");
  if (!from) return from.error();
  // The erase is both the check and the removal: a count of zero means that the named account did
  // not ask the caller.
  if (!state_.buddyRequests.erase({from.value(), caller}))
    return ImError::make(ImErrorCode::noSuchRequest, "no request of " + from.value().text());
  // If both had asked each other, the caller's own request is settled by this link as well and
  // would otherwise stay listed as pending.
  state_.buddyRequests.erase({caller, from.value()});
  state_.link(caller, from.value());
  // The event carries no data and is not kept for an absent account, which can read the current
  // list with buddies.get.
  deliver(from.value(), "buddies.changed", Json::object(), false);
  return Json::object();
}

ImResult<Json> ImService::rejectBuddy(const ImUserName& caller, const Json& params) {
  auto from = imparams::name(params, "from");
  if (!from) return from.error();
  // Only the request made to the caller goes; one the caller sent to the same account stays open.
  if (!state_.buddyRequests.erase({from.value(), caller}))
    return ImError::make(ImErrorCode::noSuchRequest, "no request of " + from.value().text());
  deliver(from.value(), "buddies.changed", Json::object(), false);
  return Json::object();
}

ImResult<Json> ImService::removeBuddy(const ImUserName& caller, const Json& params) {
  auto name = imparams::name(params, "name");
  if (!name) return name.error();
  // Pending requests do not count as a link, so they cannot be withdrawn this way.
  if (!state_.areBuddies(caller, name.value())) return ImError::make(ImErrorCode::noSuchUser, "not a buddy");
  state_.unlink(caller, name.value());
  deliver(name.value(), "buddies.changed", Json::object(), false);
  return Json::object();
}

ImResult<Json> ImService::blockBuddy(const ImUserName& caller, const Json& params) {
  auto name = imparams::name(params, "name");
  if (!name) return name.error();
  if (!state_.accounts.count(name.value())) return ImError::make(ImErrorCode::noSuchUser, "no such user");
  if (name.value() == caller) return ImError::make(ImErrorCode::invalidInput, "blocking oneself");
  // Blocking also ends the link and clears the requests in both directions. The requests have to
  // go because acceptBuddy does not look at blocks and could still link the two from an old one.
  // The other side gets the same event as for a removal, which does not mention the block.
  state_.accounts[caller].blocked.insert(name.value());
  state_.unlink(caller, name.value());
  state_.buddyRequests.erase({caller, name.value()});
  state_.buddyRequests.erase({name.value(), caller});
  deliver(name.value(), "buddies.changed", Json::object(), false);
  return Json::object();
}

}  // namespace qzv
