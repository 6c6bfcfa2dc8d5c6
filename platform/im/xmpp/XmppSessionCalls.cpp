/*
 * Answers the calls of one account: each is picked by its method name, checks its parameters, then
 * reads or changes the session's maps under mutex_ and hands stanzas to link_. The lock is
 * released before a stanza is sent and taken again to record the change. Buddy calls record it
 * once the link has taken the stanza, without waiting for the server's answer, so success means
 * sent and not confirmed. A chat message goes the other way round: it enters outbox_ first and is
 * sent afterwards.
 */
#include "platform/im/ImJsonCodec.h"
#include "platform/im/ImServiceParams.h"
#include "platform/im/xmpp/XmppMessageCodec.h"
#include "platform/im/xmpp/XmppSession.h"

#include <chrono>

namespace qzv {

using xmppxml::escape;

namespace {

ImError noSuchUser(std::string what) { return ImError::make(ImErrorCode::noSuchUser, std::move(what)); }

}  // namespace

ImResult<Json> XmppSession::call(std::string_view method, const Json& params) {
  // A new method needs an entry here and a handler of the same signature. Names in this table win
  // over those of groups_, which is asked only when none matches.
  static const std::pair<std::string_view, Calls> calls[] = {
      {"message.send", &XmppSession::sendMessage},
      {"message.ack", &XmppSession::acknowledge},
      {"push.get", &XmppSession::pushOptions},
      {"push.set", &XmppSession::setPushOptions},
      {"push.nickname", &XmppSession::setNickname},
      {"device.bind", &XmppSession::bindDevice},
      {"device.unbind", &XmppSession::unbindDevice},
      {"buddies.get", &XmppSession::buddies},
      {"buddy.request", &XmppSession::requestBuddy},
      {"buddy.accept", &XmppSession::acceptBuddy},
      {"buddy.reject", &XmppSession::rejectBuddy},
      {"buddy.remove", &XmppSession::removeBuddy},
      {"buddy.block", &XmppSession::blockBuddy},
  };
  {
    // Held for this check alone: the handlers lock mutex_ themselves, and one thread may not lock
    // a std::mutex twice.
    std::lock_guard lock(mutex_);
    if (closed_) return ImError::make(ImErrorCode::sessionEnded, "the session has ended");
  }
  // Anything but an object, such as null or an array, counts as no parameters, so handlers can
  // look up keys by name.
  const Json& given = params.is_object() ? params : Json::object();
  for (const auto& [name, handler] : calls)
    if (name == method) return (this->*handler)(given);
  if (XmppGroups::handles(method)) return groups_.call(method, given);
  return ImError::make(ImErrorCode::invalidInput, "unknown method " + std::string(method));
}

// Refuses the account's own name as well as a malformed one, so the calls that use it never
// address a stanza to the account itself or enter it in roster_ or blocked_.
ImResult<ImUserName> XmppSession::otherName(const Json& params, std::string_view key) const {
  auto name = imparams::name(params, key);
  if (!name) return name.error();
  if (name.value() == account_) return ImError::make(ImErrorCode::invalidInput, "oneself");
  return name;
}

// ---- Messages

ImResult<Json> XmppSession::sendMessage(const Json& params) {
  // All checks come before the message is stored, so a refused one leaves nothing in outbox_.
  if (!isSafeImToken(textAt(params, "id"))) return imparams::invalid("id");
  if (!imjson::bodyFromWire(params.value("body", Json()))) return imparams::invalid("body");
  // An absent or null ext passes; an array, text or number does not.
  const Json* ext = member(params, "ext");
  if (ext && !ext->is_object() && !ext->is_null()) return imparams::invalid("ext");
  auto isGroup = imparams::flag(params, "isGroup");
  if (!isGroup) return isGroup.error();
  // The sender's time travels with the message, so every store keeps one time.
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Works on a copy because params is const; a timestamp the caller supplied is overwritten.
  Json sent = params;
  sent["timestamp"] = now.count();
  if (isGroup.value()) return groups_.sendMessage(sent);
  // Read only now, because a group message has left for groups_ above and its recipient is not
  // checked here as an account name.
  auto to = otherName(params, "to");
  if (!to) return to.error();
  std::string stanza = xmppcodec::chatStanza(jidOf(to.value()), sent);
  {
    // The block check and the outbox entry share one lock, so blockBuddy cannot record a block
    // between them. Storing before sending keeps the message if the connection drops in between.
    std::lock_guard lock(mutex_);
    if (blocked_.count(to.value())) return ImError::make(ImErrorCode::blocked, "the message is blocked");
    outbox_.add(stanza);
  }
  // Sent now when connected; otherwise the outbox sends it after the next connection.
  if (link_.send(stanza)) confirmOutbox();
  // Also returned when the link did not take the stanza: the caller learns the message's time, not
  // that it was delivered.
  return Json{{"timestamp", now.count()}};
}

// Sends a read marker, but only for a message found in received_ under both its sender and its id.
// The marker does not enter outbox_, so when the link is down the call fails and the caller has to
// repeat it. The entry stays in received_, which makes repeating possible.
ImResult<Json> XmppSession::acknowledge(const Json& params) {
  std::string id = textAt(params, "id");
  ImUserName sender(textAt(params, "from"));
  {
    std::lock_guard lock(mutex_);
    if (!received_.count({sender, id})) return ImError::make(ImErrorCode::noSuchMessage, "no such message");
  }
  // The outer id names the marker itself, the inner one the message that was read. The store hint
  // asks the server to archive the marker although it has no body.
  std::string marker = "<message type='chat' to='" + escape(jidOf(sender)) + "' id='" + link_.newId() +
                       "'><displayed xmlns='urn:xmpp:chat-markers:0' id='" + escape(id) +
                       "'/><store xmlns='urn:xmpp:hints'/></message>";
  if (!link_.send(marker)) return ImError::make(ImErrorCode::transferFailed, "not connected");
  return Json::object();
}

// ---- Push options and the device: kept by the client; there is no push service.

ImResult<Json> XmppSession::pushOptions(const Json&) {
  std::lock_guard lock(mutex_);
  return Json{{"options", pushOptions_}};
}

ImResult<Json> XmppSession::setPushOptions(const Json& params) {
  auto options = imjson::pushOptionsFromWire(params.value("options", Json()));
  if (!options) return imparams::invalid("options");
  std::lock_guard lock(mutex_);
  // Replaces the whole value instead of merging, so a nickname set earlier lasts only if the new
  // options carry it. Storing the parsed form written back keeps one layout, whatever the caller
  // passed.
  pushOptions_ = imjson::pushOptionsToWire(*options);
  return Json{{"options", pushOptions_}};
}

ImResult<Json> XmppSession::setNickname(const Json& params) {
  auto nickname = imparams::text(params, "nickname");
  if (!nickname) return nickname.error();
  std::lock_guard lock(mutex_);
  // Changes this one key and leaves the other options as they are.
  pushOptions_["nickname"] = nickname.value();
  return Json{{"options", pushOptions_}};
}

ImResult<Json> XmppSession::bindDevice(const Json& params) {
  std::string token = textAt(params, "token");
  // Exactly 64 lowercase hexadecimal digits: 63 digits or an uppercase "A" are refused. The token
  // is checked but not kept.
  if (token.size() != 64 || token.find_first_not_of("0123456789abcdef") != std::string::npos)
    return imparams::invalid("token");
  return Json::object();
}

ImResult<Json> XmppSession::unbindDevice(const Json&) { return Json::object(); }

// ---- Buddies: the roster, subscriptions both ways, and the block list

ImResult<Json> XmppSession::buddies(const Json&) {
  Json list = Json::array();
  std::lock_guard lock(mutex_);
  for (const auto& [name, contact] : roster_) {
    // A mutual subscription wins over a waiting request, so a contact with "both" and asked set is
    // listed once, as linked. One with "to" or "from" and no waiting request is left out.
    if (contact.subscription == "both")
      list.push_back(imjson::buddyToWire(ImBuddy{name, ImFollowState::linked, false}));
    else if (contact.asked)
      list.push_back(imjson::buddyToWire(ImBuddy{name, ImFollowState::none, true}));
  }
  return Json{{"buddies", list}};
}

ImResult<Json> XmppSession::requestBuddy(const Json& params) {
  auto to = otherName(params, "to");
  auto message = imparams::text(params, "message");
  if (!to) return to.error();
  if (!message) return message.error();
  {
    std::lock_guard lock(mutex_);
    if (blocked_.count(to.value())) return ImError::make(ImErrorCode::blocked, "the request is blocked");
    // Only "both" stops the request; a one-sided contact, or one already asked, is sent another.
    auto contact = roster_.find(to.value());
    if (contact != roster_.end() && contact->second.subscription == "both")
      return ImError::make(ImErrorCode::alreadyExists, "already buddies");
  }
  if (!link_.send("<presence type='subscribe' to='" + escape(jidOf(to.value())) + "'><status>" +
                  escape(message.value()) + "</status></presence>"))
    return ImError::make(ImErrorCode::transferFailed, "not connected");
  std::lock_guard lock(mutex_);
  // Set after the send, so a failed request never shows as waiting. A name not yet in roster_ gets
  // a new entry with an empty subscription; an existing one keeps its subscription.
  roster_[to.value()].asked = true;
  return Json::object();
}

// Takes mutex_ itself, so the caller must not hold it, and must lock again to erase the request
// after answering it.
ImFailure XmppSession::awaitedRequest(const ImUserName& from) const {
  std::lock_guard lock(mutex_);
  if (requests_.count(from)) return std::nullopt;
  return ImError::make(ImErrorCode::noSuchRequest, "no request of " + from.text());
}

ImResult<Json> XmppSession::acceptBuddy(const Json& params) {
  auto from = otherName(params, "from");
  if (!from) return from.error();
  if (auto error = awaitedRequest(from.value())) return *error;
  std::string jid = escape(jidOf(from.value()));
  // Subscribing back makes the link mutual; the other side answers it by itself.
  if (!link_.send("<presence type='subscribed' to='" + jid + "'/>") ||
      !link_.send("<presence type='subscribe' to='" + jid + "'/>"))
    return ImError::make(ImErrorCode::transferFailed, "not connected");
  // The request is dropped only after both stanzas were taken; if either send fails it stays, and
  // accepting can be tried again.
  std::lock_guard lock(mutex_);
  requests_.erase(from.value());
  return Json::object();
}

ImResult<Json> XmppSession::rejectBuddy(const Json& params) {
  auto from = otherName(params, "from");
  if (!from) return from.error();
  if (auto error = awaitedRequest(from.value())) return *error;
  // In XMPP "unsubscribed" is also the refusal of a subscription request that was never granted.
  if (!link_.send("<presence type='unsubscribed' to='" + escape(jidOf(from.value())) + "'/>"))
    return ImError::make(ImErrorCode::transferFailed, "not connected");
  std::lock_guard lock(mutex_);
  requests_.erase(from.value());
  return Json::object();
}

ImResult<Json> XmppSession::removeBuddy(const Json& params) {
  auto name = otherName(params, "name");
  if (!name) return name.error();
  {
    std::lock_guard lock(mutex_);
    auto contact = roster_.find(name.value());
    // A contact with only a waiting request or a one-sided subscription is no buddy here and gives
    // noSuchUser.
    if (contact == roster_.end() || contact->second.subscription != "both") return noSuchUser("not a buddy");
  }
  std::string id = link_.newId();
  // Removing the roster item ends the subscriptions of both sides.
  if (!link_.send("<iq type='set' id='" + id + "'><query xmlns='jabber:iq:roster'><item jid='" +
                  escape(jidOf(name.value())) + "' subscription='remove'/></query></iq>"))
    return ImError::make(ImErrorCode::transferFailed, "not connected");
  std::lock_guard lock(mutex_);
  roster_.erase(name.value());
  return Json::object();
}

ImResult<Json> XmppSession::blockBuddy(const Json& params) {
  auto name = otherName(params, "name");
  if (!name) return name.error();
  std::string jid = escape(jidOf(name.value()));
  // No roster entry is needed, so a stranger can be blocked too. The block goes first, and if the
  // link refuses it the roster removal is not tried; the local maps change only when both were
  // taken.
  if (!link_.send("<iq type='set' id='" + link_.newId() + "'><block xmlns='urn:xmpp:blocking'><item jid='" + jid +
                  "'/></block></iq>") ||
      !link_.send("<iq type='set' id='" + link_.newId() + "'><query xmlns='jabber:iq:roster'><item jid='" + jid +
                  "' subscription='remove'/></query></iq>"))
    return ImError::make(ImErrorCode::transferFailed, "not connected");
  std::lock_guard lock(mutex_);
  // From here sendMessage and requestBuddy refuse this name, and with its request gone acceptBuddy
  // reports noSuchRequest.
  blocked_.insert(name.value());
  roster_.erase(name.value());
  requests_.erase(name.value());
  return Json::object();
}

}  // namespace qzv
