// An instant-messaging group as the client hands it out (not the server-kept
// member group), its style, and the records of group operations. The flags
// `isPushEnabled` and `isBlocked` are the signed-in member's own settings for
// the group. Plain values, any thread: a change returns a new ImGroup, it
// never alters one the caller holds.
#pragma once

#include "platform/im/ImIds.h"

#include <string>
#include <vector>

namespace qzv {

enum class ImGroupStyle {
  privateOnlyOwnerInvite = 0,   // private; only the owner adds occupants
  privateMemberCanInvite = 1,   // private; occupants may add occupants
  publicJoinNeedApproval = 2,   // public; joining by an application the owner approves
  publicOpenJoin = 3,           // public; anyone joins at once
};

inline bool isPublicStyle(ImGroupStyle style) {
  return style == ImGroupStyle::publicJoinNeedApproval || style == ImGroupStyle::publicOpenJoin;
}

struct ImGroup {
  ImGroupId groupId;
  std::string subject;      // may be empty
  std::string description;
  ImUserName owner;
  std::vector<ImUserName> occupants;  // owner included; empty when fetched without occupants
  std::vector<ImUserName> bans;       // filled for the owner only
  bool isPublic = false;
  ImGroupStyle style = ImGroupStyle::privateOnlyOwnerInvite;
  int maxUsers = 0;
  int occupantsCount = 0;
  bool isPushEnabled = true;
  bool isBlocked = false;
};

// What createGroup takes.
struct ImGroupDraft {
  std::string subject;
  std::string description;
  std::vector<ImUserName> invitees;
  std::string welcomeMessage;  // handed to each invitee with the invitation
  ImGroupStyle style = ImGroupStyle::privateOnlyOwnerInvite;
};

enum class ImGroupLeaveReason {
  left = 0,       // the member left
  removed = 1,    // the owner removed or banned the member
  destroyed = 2,  // the owner destroyed the group
};

// The answer of destroyGroup and leaveGroup: the group as it was, and why the
// member is no longer in it.
struct ImGroupExit {
  ImGroup group;
  ImGroupLeaveReason reason = ImGroupLeaveReason::left;
};

// An application to join one of the member's groups, as the owner receives it.
struct ImGroupApplication {
  ImGroupId groupId;
  std::string groupName;  // the group's subject as the service knows it
  ImUserName applicant;
  std::string reason;     // the applicant's message; may be empty
};

}  // namespace qzv
