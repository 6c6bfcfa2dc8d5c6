// The JSON forms of the instant-messaging records: on the wire between client
// and service, and in the local store. Readers of wire forms treat the input
// as outside input: a value of the wrong kind or range gives nullopt, never a
// half-read record. Stateless; any thread.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImBuddy.h"
#include "platform/im/ImError.h"
#include "platform/im/ImGroup.h"
#include "platform/im/ImMessage.h"
#include "platform/im/ImPushOptions.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace qzv::imjson {

// A body as it travels: content and the service's file ids, no local paths.
Json bodyToWire(const ImMessageBody& body);
std::optional<ImMessageBody> bodyFromWire(const Json& value);

// A body as the store keeps it: the wire form with the local file names (in
// `filesFolder`) and download states.
Json bodyToStore(const ImMessageBody& body);
std::optional<ImMessageBody> bodyFromStore(const Json& value, const std::filesystem::path& filesFolder);

// A delivered message: {"id", "from", "to", "isGroup", "timestamp", "body",
// "ext"}. "to" is the receiver's name or the group id; the conversation is
// worked out for the receiving account `self`.
Json messageToWire(const ImMessage& message, const std::string& to);
std::optional<ImMessage> messageFromWire(const Json& value, const ImUserName& self);

Json groupToWire(const ImGroup& group);
std::optional<ImGroup> groupFromWire(const Json& value);
std::optional<std::vector<ImGroup>> groupsFromWire(const Json& value);

Json buddyToWire(const ImBuddy& buddy);
std::optional<std::vector<ImBuddy>> buddiesFromWire(const Json& value);

Json pushOptionsToWire(const ImPushOptions& options);
std::optional<ImPushOptions> pushOptionsFromWire(const Json& value);

Json errorToWire(const ImError& error);
ImError errorFromWire(const Json& value);

// A list of names or ids.
template <class Id>
Json idsToWire(const std::vector<Id>& ids) {
  Json list = Json::array();
  for (const auto& id : ids) list.push_back(id.text());
  return list;
}
std::optional<std::vector<ImUserName>> namesFromWire(const Json& value);
std::optional<std::vector<ImGroupId>> groupIdsFromWire(const Json& value);

}  // namespace qzv::imjson
