/*
 * Takes each named event of the service and turns it into changes of the signed-in account's store
 * and lists, then into calls to the delegates. handleEvent looks the name up in a table; messages,
 * receipts, read marks and failed deliveries go on to methods of their own, while the remaining
 * handlers act in place. State is changed before delegates_.post, so delegates are told of what is
 * already kept. Between the offline.begin and offline.end events, received messages gather in
 * offlineBatch_ and are reported together at the end. The push options at the end take the other
 * direction: a call to the service, whose reply is kept and handed to the caller.
 */
#include "platform/im/LocalImClient.h"

#include "platform/im/ImJsonCodec.h"
#include "platform/im/LocalImClientParts.h"

namespace qzv {

using namespace localim;

namespace {

// A missing key or a value that is not a boolean counts as false, so "archived": 1 does not mark a
// message as archived.
bool flagOf(const Json& payload, std::string_view key) {
  const Json* value = member(payload, key);
  return value && value->is_boolean() && value->get<bool>();
}

}  // namespace

// ---- Events of the service

void LocalImClient::handleEvent(const std::string& event, const Json& payload) {
  using Handler = void (*)(LocalImClient&, const Json&);
  // The table is static and shared by all clients, so its handlers capture nothing and get the
  // client as an argument.
  static const std::pair<std::string_view, Handler> handlers[] = {
      {"message", [](LocalImClient& c, const Json& p) { c.receiveMessage(p); }},
      {"receipt", [](LocalImClient& c, const Json& p) { c.receiveReceipt(p); }},
      {"message.failed", [](LocalImClient& c, const Json& p) { c.failDelivery(p); }},
      {"read", [](LocalImClient& c, const Json& p) { c.receiveOwnRead(p); }},
      {"offline.begin",
       [](LocalImClient& c, const Json&) {
         // From here receiveMessage holds messages back. Clearing the batch drops what an earlier
         // begin without its end may have left.
         c.receivingOffline_ = true;
         c.offlineBatch_.clear();
         c.delegates_.post([](ImClientDelegate& d) { d.willReceiveOfflineMessages(); });
       }},
      {"offline.end", [](LocalImClient& c, const Json&) { c.finishOfflineMessages(); }},
      {"kicked",
       [](LocalImClient& c, const Json&) {
         c.logLine("signed in on another device");
         c.endSession();
         // queueSession_ belongs to the queue and may only be changed there. Work queued earlier
         // still runs with the old session; work queued later finds none.
         c.queue_->async([&c] { c.queueSession_.clear(); });  // ended by the service
         c.delegates_.post([](ImClientDelegate& d) { d.didLoginFromOtherDevice(); });
       }},
      {"buddy.request",
       [](LocalImClient& c, const Json& p) {
         ImUserName from(textAt(p, "from"));
         std::string message = textAt(p, "message");
         if (from.isValid())
           c.delegates_.post([from, message](ImClientDelegate& d) { d.didReceiveBuddyRequest(from, message); });
       }},
      {"connection",
       [](LocalImClient& c, const Json& p) {
         bool connected = flagOf(p, "connected");
         {
           // The lock covers only the write and is released before the delegates are posted to.
           // Without an account nothing is kept, yet the delegates still hear of the change.
           std::lock_guard lock(c.mutex_);
           if (c.account_) c.account_->connected = connected;
         }
         c.delegates_.post([connected](ImClientDelegate& d) {
           d.didChangeConnectionState(connected ? ImConnectionState::connected : ImConnectionState::disconnected);
         });
       }},
      {"buddies.changed", [](LocalImClient& c, const Json&) { c.refreshBuddies({}); }},
      {"groups.changed", [](LocalImClient& c, const Json&) { c.refreshGroups({}); }},
      {"group.updated",
       [](LocalImClient& c, const Json& p) {
         if (!isSafeImToken(textAt(p, "groupId"))) return;
         // The result is passed on as it is, so delegates also hear of a fetch that failed.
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
         // Keeping the group comes before reading joinedGroups, so that the list reported below
         // already reflects the invitation.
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
         // The number is checked before anything changes, because the cast below accepts any
         // integer. A reason of 3 ends here and the group stays in the list.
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
         // Only the group id and the applicant must be well formed; the group name and the reason
         // are passed on as they came.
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

// Decodes, stores, starts fetching files and then reports, in that order. A message that cannot be
// stored is neither fetched nor reported.
void LocalImClient::receiveMessage(const Json& payload) {
  auto name = currentName();
  auto store = currentStore();
  if (!name || !store) return;
  auto decoded = imjson::messageFromWire(payload, *name);
  // One's own messages come back only from the service's archive (a new install).
  bool own = decoded && decoded->from == *name;
  if (!decoded || (own && !flagOf(payload, "archived"))) {
    app_.log().warning("im: a malformed message was dropped");
    return;
  }
  auto message = std::make_shared<ImMessage>(std::move(*decoded));
  message->deliveryState = ImDeliveryState::delivered;
  // One's own archived messages are stored as read, so they do not add to the unread count.
  message->isRead = own;
  try {
    // A message the store already holds ends here, so a repeated delivery starts no second fetch
    // and no second report.
    if (!store->addMessage(*message)) return;  // delivered before
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: storing a message: ") + error.what());
    return;
  }
  // For a picture only the thumbnail is fetched, for a voice message the clip itself. Neither
  // fetch has a completion, and the report below does not wait for them.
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

// However many messages were gathered, delegates get one batch and one unread change: three
// messages give one call with three entries. The swap empties the member, so the next batch starts
// fresh.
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
    // Only the conversation's other member reads a message: a marker of
    // anyone else names no message of the conversation with them.
    auto message = store->message(ImMessageKey{ImConversationId::withUser(reader), *name, ImMessageId(id)});
    if (!message) return;
    store->setReadAcked(ImMessageKey::of(*message));
    ImReadReceipt receipt{message->id, reader, message->conversation};
    delegates_.post([receipt](ImClientDelegate& d) { d.didReceiveReadReceipt(receipt); });
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: storing a receipt: ") + error.what());
  }
}

// The service kept that this account read a message (on an earlier install).
void LocalImClient::receiveOwnRead(const Json& payload) {
  auto store = currentStore();
  std::string id = textAt(payload, "messageId");
  ImUserName partner(textAt(payload, "partner"));
  if (!store || !isSafeImToken(id) || !partner.isValid()) return;
  try {
    // Here the partner is the sender, the reverse of a receipt. setRead must stay on the left of
    // the condition: during an offline batch the mark is still stored, and only the report is left
    // to finishOfflineMessages.
    if (store->setRead(ImMessageKey{ImConversationId::withUser(partner), partner, ImMessageId(id)}) &&
        !receivingOffline_)
      delegates_.post([](ImClientDelegate& d) { d.didChangeUnreadCount(); });
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: storing a read mark: ") + error.what());
  }
}

// A message the service took but could not deliver after all.
void LocalImClient::failDelivery(const Json& payload) {
  auto store = currentStore();
  auto name = currentName();
  std::string id = textAt(payload, "messageId");
  ImUserName to(textAt(payload, "to"));
  if (!store || !name || !isSafeImToken(id) || !to.isValid()) return;
  try {
    auto message = store->message(ImMessageKey{ImConversationId::withUser(to), *name, ImMessageId(id)});
    // A message already marked as failed is skipped, so a repeated event reports the failure once.
    if (!message || message->deliveryState == ImDeliveryState::failed) return;
    message->deliveryState = ImDeliveryState::failed;
    store->updateDelivery(*message);
    // The code is the same for every failed delivery; nothing in the payload selects another.
    ImError error = ImError::make(ImErrorCode::noSuchUser, "the message could not be delivered");
    error.messageId = id;
    logLine("send failed: " + error.description);
    delegates_.post([message, error](ImClientDelegate& d) {
      d.didSendMessage(message, error);
      d.didFailToSendMessage(message->conversation, error);
    });
  } catch (const ImDatabaseError& failure) {
    app_.log().error(std::string("im: storing a send outcome: ") + failure.what());
  }
}

// ---- Push options

ImPushOptions LocalImClient::pushOptions() const {
  // Returns a copy made under the lock, or default options when no account is held.
  std::lock_guard lock(mutex_);
  return account_ ? account_->pushOptions : ImPushOptions();
}

// Keeps the options parsed from the reply, not those asked for, so the account holds what the
// service settled on. When the call or the parsing fails, the kept options stay as they were and
// `done` gets the failure.
void LocalImClient::changePushOptions(std::string_view method, Json params, Done done) {
  callService(std::string(method), std::move(params), [this, done](const ImResult<Json>& reply) {
    auto kept = parseReply<ImPushOptions>(reply, "options", imjson::pushOptionsFromWire);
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

}  // namespace qzv
