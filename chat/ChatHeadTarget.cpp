/*
 * Finds the sender's member id by trying one record after another, each matched by name through
 * ChatMemberSummary::isNamed before idOf reads its id.
 */
#include "chat/ChatHeadTarget.h"

#include "chat/ChatExtension.h"
#include "chat/ChatMemberSummary.h"

namespace qzv {

namespace {

std::optional<std::string> idOf(const Json& record) {
  std::string id = textAt(record, "user_id");
  if (id.empty()) return std::nullopt;
  return id;
}

}  // namespace

std::optional<std::string> ChatHeadTarget::memberId(const MessageModel& model, const Json& own,
                                                    const Json& userData, bool isGroup) {
  const std::string& sender = model.username;
  std::optional<std::string> found;
  if (ChatMemberSummary::isNamed(own, sender)) {
    found = idOf(own);
  } else if (userData.is_object() && isGroup) {
    // The loop runs on after a match, so a later entry of the same name replaces an earlier one,
    // even when it has no id.
    for (const Json& member : ChatExtension::groupMembers(userData))
      if (ChatMemberSummary::isNamed(member, sender)) found = idOf(member);
  } else if (userData.is_object() && ChatMemberSummary::isNamed(userData, sender)) {
    found = idOf(userData);
  }
  // A sender matched without an id counts as not found, so a group chat still tries the extension.
  if (found || !isGroup || !model.message) return found;
  Json userModel = ChatExtension::userModel(model.message->ext());
  if (ChatMemberSummary::isNamed(userModel, sender)) return idOf(userModel);
  return std::nullopt;
}

}  // namespace qzv
