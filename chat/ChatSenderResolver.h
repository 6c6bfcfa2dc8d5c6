// Who the avatar and nickname beside a chat message belong to. The sender is
// always the name the instant-messaging service gave the message (the
// model's `username`); the records only supply the avatar and nickname of
// that name: the signed-in member's own record, the chat's `userData` (the
// partner's record, or the group's with its "group_members"), and the
// message's extension, whose "userModel" counts only when its "user_hxid"
// is the sender. Names are compared in lower case.
//
// Three moments, each with its own rule: a batch of loaded messages turned
// into rows, one added message (sent or received) turned into a row, and a
// row being shown again. Each sets the model's headImageURL (none for an
// empty avatar) and nickName.
//
// Stateless; any thread. `own` is the signed-in member's record (null when
// there is none), `userData` the chat's record (null when the chat has none).
#pragma once

#include "chat/MessageModel.h"
#include "platform/core/Json.h"

namespace qzv {

class ChatSenderResolver {
 public:
  // A message of a batch loaded from the store.
  static void resolveLoaded(MessageModel& model, const Json& own, const Json& userData);
  // One message added to the chat, from its own extension.
  static void resolveAdded(MessageModel& model, const Json& own);
  // A row shown again: replaces what the earlier rules found.
  static void resolveShown(MessageModel& model, const Json& own, const Json& userData);
};

}  // namespace qzv
