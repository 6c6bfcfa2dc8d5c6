/*
 * Finds the avatar and nickname for a message's sender by comparing the sender's name with the
 * records at hand. Each entry point tries the member's own record first, then the chat's or the
 * extension's records, and in some cases the extension's own claim. The result is written to the
 * model in one place, so avatar and nickname are set together.
 */
#include "chat/ChatSenderResolver.h"

#include "chat/ChatExtension.h"
#include "chat/ChatMemberSummary.h"

#include <optional>
#include <vector>

namespace qzv {

namespace {

struct Sender {
  std::string avatar;
  std::string nickname;
};

Sender senderOf(const Json& record) { return {ChatMemberSummary::avatarOf(record), textAt(record, "user_nick")}; }

// No value means the message is someone else's; a value with an empty avatar still means it is the
// member's own.
std::optional<Sender> ownCheck(const MessageModel& model, const Json& own) {
  if (!ChatMemberSummary::isNamed(own, model.username)) return std::nullopt;
  return senderOf(own);
}

// The last candidate named like the sender; empty texts when none is.
Sender candidateScan(const MessageModel& model, const Json& own, const std::vector<Json>& others) {
  // The own record is the starting value and a later match overwrites it, so with two entries of
  // the same name the second one wins.
  Sender found;
  if (ChatMemberSummary::isNamed(own, model.username)) found = senderOf(own);
  for (const Json& candidate : others)
    if (ChatMemberSummary::isNamed(candidate, model.username)) found = senderOf(candidate);
  return found;
}

// The extension's "userModel", only when it names the real sender.
void extensionFallback(const MessageModel& model, Sender& sender) {
  // The avatar alone decides: a sender with a nickname but no avatar is still replaced, nickname
  // included, when the extension names the same sender.
  if (!sender.avatar.empty() || !model.message) return;
  Json userModel = ChatExtension::userModel(model.message->ext());
  if (ChatMemberSummary::isNamed(userModel, model.username)) sender = senderOf(userModel);
}

Sender partnerOrNobody(const MessageModel& model, const Json& userData) {
  return ChatMemberSummary::isNamed(userData, model.username) ? senderOf(userData) : Sender{};
}

void apply(MessageModel& model, const Sender& sender) {
  model.headImageURL = sender.avatar.empty() ? std::nullopt : std::optional<std::string>(sender.avatar);
  model.nickName = sender.nickname;
}

}  // namespace

void ChatSenderResolver::resolveLoaded(MessageModel& model, const Json& own, const Json& userData) {
  Sender sender;
  if (auto self = ownCheck(model, own)) {
    sender = *self;
  } else if (userData.is_null()) {
    // Without a chat record both values are cleared and the extension is not consulted.
    apply(model, Sender{});
    return;
  } else if (model.isChatGroup) {
    sender = candidateScan(model, own, ChatExtension::groupMembers(userData));
  } else {
    sender = partnerOrNobody(model, userData);
  }
  // An own message can get here with a null chat record; this check keeps the extension out in
  // that case too.
  if (!userData.is_null()) extensionFallback(model, sender);
  apply(model, sender);
}

void ChatSenderResolver::resolveAdded(MessageModel& model, const Json& own) {
  const Json ext = model.message ? model.message->ext() : Json();
  // Comes before the check for the member's own record, so even an own message without an
  // extension object gets no avatar and an empty nickname.
  if (!ext.is_object()) {
    apply(model, Sender{});
    return;
  }
  Sender sender;
  if (auto self = ownCheck(model, own))
    sender = *self;
  else if (model.isChatGroup)
    sender = candidateScan(model, own, ChatExtension::groupMembers(ChatExtension::groupData(ext)));
  else
    sender = candidateScan(model, own, ChatExtension::userData(ext));
  extensionFallback(model, sender);
  apply(model, sender);
}

void ChatSenderResolver::resolveShown(MessageModel& model, const Json& own, const Json& userData) {
  if (auto self = ownCheck(model, own)) {
    apply(model, *self);
  } else if (userData.is_null()) {
    apply(model, Sender{});
  } else if (!model.isChatGroup) {
    apply(model, partnerOrNobody(model, userData));
  } else {
    Sender sender = candidateScan(model, own, ChatExtension::groupMembers(userData));
    if (!sender.avatar.empty()) {
      apply(model, sender);
    } else if (!model.nickName) {
      // Reached when the group's records give no avatar and no nickname was set before. If one was
      // set, even an empty one, the model keeps its earlier values.
      extensionFallback(model, sender);
      apply(model, sender);
    }
  }
}

}  // namespace qzv
