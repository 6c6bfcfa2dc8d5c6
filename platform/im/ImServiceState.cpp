/*
 * Answers who is linked to, blocked by or grouped with whom, and converts the whole service state
 * to JSON and back. toJson and fromJson mirror each other key by key: a field written by one but
 * not read by the other is lost on the next load. Keys read through required must be present, so
 * adding such a key makes state saved without it unreadable. No method here locks; the caller has
 * to hold the service's lock.
 */
#include "platform/im/ImServiceState.h"

#include "platform/im/ImJsonCodec.h"

#include <algorithm>
#include <stdexcept>

namespace qzv {

namespace {

// Gives a pair one fixed order, so that both directions find the same entry: with amy smaller than
// bob, (amy, bob) and (bob, amy) both become (amy, bob).
std::pair<ImUserName, ImUserName> ordered(const ImUserName& a, const ImUserName& b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

template <class Id>
Json setToJson(const std::set<Id>& ids) {
  Json list = Json::array();
  for (const auto& id : ids) list.push_back(id.text());
  return list;
}

// A value that is no array gives an empty set, while an item that is no string throws
// Json::exception, which fromJson translates.
template <class Id>
std::set<Id> setFromJson(const Json& list) {
  std::set<Id> ids;
  if (list.is_array())
    for (const auto& item : list) ids.insert(Id(item.get<std::string>()));
  return ids;
}

// Null counts as an empty list. Any other value that namesFromWire refuses fails the whole load,
// so that no group silently loses its occupants or bans.
std::vector<ImUserName> namesFromJson(const Json& list) {
  auto names = imjson::namesFromWire(list.is_null() ? Json::array() : list);
  if (!names) throw std::invalid_argument("bad name list in the service state");
  return *names;
}

// Returns a reference and not a copy, so the object must outlive its use.
const Json& required(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  if (!value) throw std::invalid_argument("service state lacks " + std::string(key));
  return *value;
}

}  // namespace

// Looks at the occupants alone: an owner counts as a member by being in that list, not by the
// owner field.
bool ImServiceState::Group::has(const ImUserName& name) const {
  return std::find(occupants.begin(), occupants.end(), name) != occupants.end();
}

bool ImServiceState::Group::isBanned(const ImUserName& name) const {
  return std::find(bans.begin(), bans.end(), name) != bans.end();
}

bool ImServiceState::areBuddies(const ImUserName& a, const ImUserName& b) const {
  return buddies.count(ordered(a, b)) > 0;
}

// Pairs must enter and leave through ordered, because areBuddies would not find one stored the
// other way round. Linking twice leaves one entry, as buddies is a set.
void ImServiceState::link(const ImUserName& a, const ImUserName& b) { buddies.insert(ordered(a, b)); }

void ImServiceState::unlink(const ImUserName& a, const ImUserName& b) { buddies.erase(ordered(a, b)); }

bool ImServiceState::isBlockedBetween(const ImUserName& a, const ImUserName& b) const {
  // Each account stores just its own blocks, hence the lookup in both directions. A name without
  // an account has blocked nobody.
  auto blocks = [this](const ImUserName& who, const ImUserName& whom) {
    auto found = accounts.find(who);
    return found != accounts.end() && found->second.blocked.count(whom) > 0;
  };
  return blocks(a, b) || blocks(b, a);
}

Json ImServiceState::toJson() const {
  Json root = Json::object();
  // This list and those below are each filled before the next key is added to root, so no
  // reference has to survive an insertion.
  Json& accountList = root["accounts"] = Json::object();
  for (const auto& [name, account] : accounts) {
    accountList[name.text()] = Json{{"salt", account.salt},
                                    {"passwordHash", account.passwordHash},
                                    {"iterations", account.iterations},
                                    {"pushOptions", imjson::pushOptionsToWire(account.pushOptions)},
                                    {"resumeDigests", account.resumeDigests},
                                    {"blocked", setToJson(account.blocked)},
                                    {"ignoredGroups", setToJson(account.ignoredGroups)},
                                    {"blockedGroups", setToJson(account.blockedGroups)}};
  }
  Json& links = root["buddies"] = Json::array();
  for (const auto& [a, b] : buddies) links.push_back(Json::array({a.text(), b.text()}));
  // The key here is a pair of names, which cannot be a JSON object key, so requests are saved as a
  // list of records.
  Json& requests = root["buddyRequests"] = Json::array();
  for (const auto& [pair, message] : buddyRequests)
    requests.push_back(Json{{"from", pair.first.text()}, {"to", pair.second.text()}, {"message", message}});
  Json& groupList = root["groups"] = Json::array();
  for (const auto& [id, group] : groups) {
    // Starts as an object so that a group without applications is saved as {} and not as null.
    Json applications = Json::object();
    for (const auto& [applicant, message] : group.applications) applications[applicant.text()] = message;
    groupList.push_back(Json{{"id", id.text()},
                             {"subject", group.subject},
                             {"description", group.description},
                             {"owner", group.owner.text()},
                             {"occupants", imjson::idsToWire(group.occupants)},
                             {"bans", imjson::idsToWire(group.bans)},
                             {"style", static_cast<int>(group.style)},
                             {"maxUsers", group.maxUsers},
                             {"applications", applications}});
  }
  Json& keptList = root["kept"] = Json::object();
  for (const auto& [name, events] : kept) {
    Json list = Json::array();
    for (const auto& event : events) list.push_back(Json{{"event", event.event}, {"payload", event.payload}});
    keptList[name.text()] = list;
  }
  Json& deliveredList = root["delivered"] = Json::object();
  for (const auto& [id, entry] : delivered)
    deliveredList[id.text()] = Json{{"sender", entry.sender.text()},
                                    {"recipients", imjson::idsToWire(entry.recipients)},
                                    {"acknowledgedBy", setToJson(entry.acknowledgedBy)},
                                    {"timestamp", entry.timestamp}};
  return root;
}

// Fills a local state and returns it at the end, so a failure part of the way leaves the caller
// with an exception and never with half a state.
ImServiceState ImServiceState::fromJson(const Json& value) {
  if (!value.is_object()) throw std::invalid_argument("service state is no object");
  ImServiceState state;
  try {
    for (const auto& [name, account] : required(value, "accounts").items()) {
      Account entry;
      entry.salt = required(account, "salt").get<std::string>();
      entry.passwordHash = required(account, "passwordHash").get<std::string>();
      entry.iterations = required(account, "iterations").get<int>();
      // Unreadable push options leave the defaults in place and do not fail the load, though the
      // key itself must exist.
      if (auto push = imjson::pushOptionsFromWire(required(account, "pushOptions"))) entry.pushOptions = *push;
      for (const auto& digest : required(account, "resumeDigests")) entry.resumeDigests.insert(digest.get<std::string>());
      entry.blocked = setFromJson<ImUserName>(required(account, "blocked"));
      entry.ignoredGroups = setFromJson<ImGroupId>(required(account, "ignoredGroups"));
      entry.blockedGroups = setFromJson<ImGroupId>(required(account, "blockedGroups"));
      state.accounts.emplace(ImUserName(name), std::move(entry));
    }
    // Goes through link, so a pair listed in either order ends up with the smaller name first.
    for (const auto& pair : required(value, "buddies"))
      state.link(ImUserName(pair.at(0).get<std::string>()), ImUserName(pair.at(1).get<std::string>()));
    for (const auto& request : required(value, "buddyRequests"))
      state.buddyRequests[{ImUserName(textAt(request, "from")), ImUserName(textAt(request, "to"))}] =
          textAt(request, "message");
    for (const auto& item : required(value, "groups")) {
      Group group;
      group.id = ImGroupId(required(item, "id").get<std::string>());
      group.subject = textAt(item, "subject");
      group.description = textAt(item, "description");
      group.owner = ImUserName(required(item, "owner").get<std::string>());
      group.occupants = namesFromJson(required(item, "occupants"));
      group.bans = namesFromJson(required(item, "bans"));
      // Keeps the cast within 0 to 3: a stored 7 becomes 3 and -1 becomes 0. groupDraft refuses
      // such numbers, whereas a load carries on.
      group.style = static_cast<ImGroupStyle>(std::clamp(required(item, "style").get<int>(), 0, 3));
      group.maxUsers = required(item, "maxUsers").get<int>();
      for (const auto& [applicant, message] : required(item, "applications").items())
        group.applications[ImUserName(applicant)] = message.get<std::string>();
      // emplace does not overwrite, so of two groups with the same id the first one listed stays.
      state.groups.emplace(group.id, std::move(group));
    }
    // Events keep their listed order. An account with an empty list gets no entry, since the entry
    // is made by its first event.
    for (const auto& [name, events] : required(value, "kept").items())
      for (const auto& event : events)
        state.kept[ImUserName(name)].push_back(KeptEvent{textAt(event, "event"), required(event, "payload")});
    for (const auto& [id, entry] : required(value, "delivered").items()) {
      Delivered delivered;
      delivered.sender = ImUserName(required(entry, "sender").get<std::string>());
      delivered.recipients = namesFromJson(required(entry, "recipients"));
      delivered.acknowledgedBy = setFromJson<ImUserName>(required(entry, "acknowledgedBy"));
      delivered.timestamp = required(entry, "timestamp").get<std::int64_t>();
      state.delivered.emplace(ImMessageId(id), std::move(delivered));
    }
  } catch (const Json::exception& error) {
    // Wrong JSON types end up here and become the one exception type that callers expect; the
    // invalid_argument thrown by required is no Json::exception and passes by unchanged.
    throw std::invalid_argument(std::string("service state: ") + error.what());
  }
  return state;
}

}  // namespace qzv
