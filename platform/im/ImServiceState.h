// Everything the in-process instant-messaging service keeps: accounts with
// their hashed passwords and settings, buddy links and requests, groups,
// events kept for accounts that are away, and the delivered messages that
// read receipts refer to. Plain data with its JSON form for the service's
// state file; the service guards it.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImGroup.h"
#include "platform/im/ImIds.h"
#include "platform/im/ImPushOptions.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qzv {

struct ImServiceState {
  struct Account {
    std::string salt;
    std::string passwordHash;
    int iterations = 0;
    ImPushOptions pushOptions;
    std::set<std::string> resumeDigests;  // SHA-256 of each live resume token
    std::set<ImUserName> blocked;         // accounts this one blocked
    std::set<ImGroupId> ignoredGroups;    // groups whose pushes it ignores
    std::set<ImGroupId> blockedGroups;    // groups it receives nothing from
  };

  struct Group {
    ImGroupId id;
    std::string subject;
    std::string description;
    ImUserName owner;
    std::vector<ImUserName> occupants;  // owner first
    std::vector<ImUserName> bans;
    ImGroupStyle style = ImGroupStyle::privateOnlyOwnerInvite;
    int maxUsers = 0;
    std::map<ImUserName, std::string> applications;  // applicant -> message

    bool has(const ImUserName& name) const;
    bool isBanned(const ImUserName& name) const;
  };

  struct Delivered {
    ImUserName sender;
    std::vector<ImUserName> recipients;
    std::set<ImUserName> acknowledgedBy;
    std::int64_t timestamp = 0;
  };

  // An event kept for an account that is away.
  struct KeptEvent {
    std::string event;
    Json payload;
  };

  std::map<ImUserName, Account> accounts;
  std::set<std::pair<ImUserName, ImUserName>> buddies;                   // smaller name first
  std::map<std::pair<ImUserName, ImUserName>, std::string> buddyRequests; // (from, to) -> message
  std::map<ImGroupId, Group> groups;
  std::map<ImUserName, std::vector<KeptEvent>> kept;
  std::map<ImMessageId, Delivered> delivered;

  bool areBuddies(const ImUserName& a, const ImUserName& b) const;
  void link(const ImUserName& a, const ImUserName& b);
  void unlink(const ImUserName& a, const ImUserName& b);
  // Either blocked the other.
  bool isBlockedBetween(const ImUserName& a, const ImUserName& b) const;

  Json toJson() const;
  // Throws std::invalid_argument for a file that is not a saved state.
  static ImServiceState fromJson(const Json& value);
};

}  // namespace qzv
