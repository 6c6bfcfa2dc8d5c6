// The extension dictionary every instant message of the client carries, so
// that a receiver can show names and avatars without asking the server:
//   one-to-one  {"userData": [sender summary, partner summary]}
//   group       {"groupData": group summary, "userModel": sender summary}
// and the local key "isPlayed" a voice message gets on the device only.
// The one place that builds and reads it; who sent a message is never taken
// from here but from the instant-messaging service.
// Stateless; any thread.
#pragma once

#include "platform/core/Json.h"

#include <vector>

namespace qzv {

class ChatExtension {
 public:
  // One-to-one: the signed-in member's record and the partner's.
  static Json oneToOne(const Json& ownRecord, const Json& partnerRecord);
  // Group: the group's record (a GroupRecord or an extension's "groupData")
  // and the signed-in member's record.
  static Json group(const Json& groupRecord, const Json& ownRecord);

  // "userModel" of a group extension, or null.
  static Json userModel(const Json& ext);
  // The entries of "userData" that it has (at most the two written).
  static std::vector<Json> userData(const Json& ext);
  // "groupData", or null.
  static Json groupData(const Json& ext);
  // The "user" record of each entry of a group record's "group_members"
  // (an extension's "groupData" or the chat's group); entries without one are skipped.
  static std::vector<Json> groupMembers(const Json& groupRecord);

  // Whether a voice message was played: "isPlayed" as a boolean, NO when absent.
  static bool isPlayed(const Json& ext);
  // A copy of `ext` (an object or null) with "isPlayed" set.
  static Json withPlayed(const Json& ext, bool played);
};

}  // namespace qzv
