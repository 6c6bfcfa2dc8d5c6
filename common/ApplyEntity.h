// One incoming instant-messaging request as the request store keeps it: a
// friend request or an application to join one of the member's groups.
// Archived as a dictionary whose keys are the field names. Plain value; any
// thread.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

struct ApplyEntity {
  // The kinds of request: a friend request, an invitation into an
  // instant-messaging group, an application to join one of the member's groups.
  enum Style : int { friendRequest = 0, groupInvitation = 1, joinApplication = 2 };

  std::string applicantUsername;  // who sent it
  std::string applicantNick;      // never filled by the client
  std::string reason;             // the text shown with it
  std::string receiverUsername;   // the signed-in member who received it
  std::string receiverNick;       // never filled by the client
  int style = friendRequest;
  std::string groupId;            // empty for a friend request
  std::string groupSubject;       // empty for a friend request

  // The archived form: all eight fields under their names.
  Json toArchive() const;
  // Reads an archived dictionary; a missing field reads as empty (style 0).
  static ApplyEntity fromArchive(const Json& archived);

  // The same request: equal applicant, group id and receiver.
  bool sameRequestAs(const ApplyEntity& other) const;
  bool operator==(const ApplyEntity&) const = default;
};

}  // namespace qzv
