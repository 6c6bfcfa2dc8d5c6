/*
 * Keeps the account's group chats in step with the rooms of an XMPP conference service. linkUp
 * reads the bookmarks from the server and enters each room found there; the outcome decides
 * whether the group is kept, caught up from its archive, or reported as left. Incoming stanzas
 * pass through the receive methods, which update the state under mutex_ and report changes through
 * deliver_. Network answers arrive in callbacks, so the lock is released before waiting callbacks
 * and events run, as many of them take it again. Read positions, marks and applications survive a
 * restart in a state file.
 */
#include "platform/im/xmpp/XmppGroups.h"

#include "platform/core/OwnerOnlyFolders.h"
#include "platform/im/ImJsonCodec.h"
#include "platform/im/xmpp/XmppMessageCodec.h"
#include "platform/store/Files.h"

#include <strophe.h>

#include <algorithm>
#include <cstring>
#include <future>

namespace qzv {

using namespace xmppxml;
using namespace xmpproom;

namespace {

// The room list is a storage element nested in a private storage query, so reading and writing it
// both name these two namespaces.
constexpr const char* privateNs = "jabber:iq:private";
constexpr const char* bookmarksNs = "storage:bookmarks";
constexpr const char* mamNs = "urn:xmpp:mam:2";

// Decides whether an occupant belongs to the group or merely visits the room. The affiliations
// none and outcast fail, and so does an empty string, as left by an item without the attribute.
bool isMemberAffiliation(const std::string& affiliation) {
  return affiliation == "member" || affiliation == "owner" || affiliation == "admin";
}

// One presence can carry several codes at once, for example 110 together with 201 when the
// account's own entry created the room, so the callers test for membership in a set.
std::set<std::string> statusCodes(Stanza* x) {
  std::set<std::string> codes;
  eachChild(x, "status", [&](Stanza* status) { codes.insert(attribute(status, "code")); });
  return codes;
}

}  // namespace

// Restores what saveState wrote. The file is optional: when it cannot be read, is no JSON or holds
// no object, the object starts with empty sets and maps. The conference host is derived from the
// domain, so a domain of im.test gives conference.im.test, and stanzas from other hosts are not
// taken as room traffic.
XmppGroups::XmppGroups(XmppLink& link, const XmppSettings& settings, ImUserName account,
                       std::filesystem::path stateFile, const std::filesystem::path& outboxFile, Deliver deliver,
                       Ask ask, Blocks blocks)
    : link_(link),
      settings_(settings),
      account_(std::move(account)),
      conference_("conference." + settings.domain),
      stateFile_(std::move(stateFile)),
      deliver_(std::move(deliver)),
      ask_(std::move(ask)),
      blocks_(std::move(blocks)),
      outbox_(outboxFile) {
  auto text = readFile(stateFile_);
  auto state = text ? parseJson(*text) : std::nullopt;
  if (!state || !state->is_object()) return;
  // A missing key reads as an empty array, and a list that does not convert is left out without
  // touching the other parts of the state.
  auto ids = [&](const char* key, std::set<ImGroupId>& into) {
    if (auto list = imjson::groupIdsFromWire(state->value(key, Json::array()))) into.insert(list->begin(), list->end());
  };
  ids("ignored", ignored_);
  ids("blocked", blocked_);
  // Named: a loop over items() of a temporary would read it after its end.
  Json positions = state->value("positions", Json::object());
  // Entries are checked one by one, so a bad room name or a position that is no string costs only
  // that entry.
  for (const auto& [room, position] : positions.items())
    if (isSafeImToken(room) && position.is_string()) positions_[ImGroupId(room)] = position.get<std::string>();
  for (const auto& item : state->value("applications", Json::array())) {
    ImGroupId group(textAt(item, "groupId"));
    ImUserName applicant(textAt(item, "applicant"));
    if (isSafeImToken(group.text()) && applicant.isValid())
      applications_[{group, applicant}] = Application{textAt(item, "groupName"), textAt(item, "reason")};
  }
  // Maps a room to the owner who was asked for admission. receiveNotice compares a refusal's
  // sender with this name, so an entry without a valid owner is of no use and is skipped.
  Json applied = state->value("applied", Json::object());
  for (const auto& [room, owner] : applied.items())
    if (isSafeImToken(room) && owner.is_string() && ImUserName(owner.get<std::string>()).isValid())
      applied_[ImGroupId(room)] = ImUserName(owner.get<std::string>());
}

// Writes the whole state each time, not just the change. It takes no lock itself: callers hold
// mutex_, so the sets and maps cannot change while they are copied. Bookmarks are left out because
// the server keeps them.
void XmppGroups::saveState() {
  Json positions = Json::object(), applications = Json::array(), applied = Json::object();
  for (const auto& [room, position] : positions_) positions[room.text()] = position;
  for (const auto& [key, application] : applications_)
    applications.push_back(Json{{"groupId", key.first.text()},
                                {"applicant", key.second.text()},
                                {"groupName", application.groupName},
                                {"reason", application.reason}});
  for (const auto& [room, owner] : applied_) applied[room.text()] = owner.text();
  Json state{{"ignored", imjson::idsToWire(std::vector<ImGroupId>(ignored_.begin(), ignored_.end()))},
             {"blocked", imjson::idsToWire(std::vector<ImGroupId>(blocked_.begin(), blocked_.end()))},
             {"positions", positions},
             {"applications", applications},
             {"applied", applied}};
  std::error_code ignored;
  // The folder has to exist before the atomic write, which puts the file into it.
  ignored = createOwnerOnlyFolders(stateFile_.parent_path());
  writeFileAtomically(stateFile_, toJsonText(state), FileAccess::ownerOnly);
}

// Belonging to a group means having its bookmark; being present in the room is not enough. Takes
// mutex_, so it is called before or after a locked block, not inside one.
bool XmppGroups::isKnown(const ImGroupId& id) const {
  std::lock_guard lock(mutex_);
  return bookmarks_.count(id) > 0;
}

// ---- Bookmarks: the rooms the account belongs to, in the server's private storage

void XmppGroups::saveBookmarks() {
  // Private storage replaces the stored element as a whole, so the request names every bookmarked
  // room, even when only one was added or dropped. The caller holds mutex_.
  std::string xml = "<iq type='set' id='" + link_.newId() + "'><query xmlns='" + privateNs + "'><storage xmlns='" +
                    bookmarksNs + "'>";
  for (const auto& id : bookmarks_)
    xml += "<conference jid='" + escape(roomJid(id)) + "' autojoin='true'><nick>" + escape(account_.text()) +
           "</nick></conference>";
  link_.send(xml + "</storage></query></iq>");
}

void XmppGroups::addBookmark(const ImGroupId& id) {
  // The lock is kept while the list is sent, so lists leave in the order of the changes and the
  // last one sent is the newest. A room already bookmarked causes no traffic.
  std::lock_guard lock(mutex_);
  if (bookmarks_.insert(id).second) saveBookmarks();
}

void XmppGroups::dropBookmark(const ImGroupId& id) {
  std::lock_guard lock(mutex_);
  // The server hears of it only if the bookmark existed, while the local marks are cleared in
  // either case. Erasing the position means that a later return to the group reads its archive
  // from the start.
  if (bookmarks_.erase(id)) saveBookmarks();
  ignored_.erase(id);
  blocked_.erase(id);
  positions_.erase(id);
  saveState();
}

// ---- The connection

void XmppGroups::linkUp(std::function<void()> ready) {
  // Asks for the bookmarks and enters the rooms once they are known. The callback ready runs
  // whatever the answer was, so a failed read does not hold up the connection.
  std::string id = link_.newId();
  link_.ask(id, "<iq type='get' id='" + id + "'><query xmlns='" + privateNs + "'><storage xmlns='" + bookmarksNs +
                    "'/></query></iq>",
            [this, ready = std::move(ready)](Stanza* reply) {
              std::set<ImGroupId> rooms;
              Stanza* storage = child(child(reply, "query", privateNs), "storage", bookmarksNs);
              eachChild(storage, "conference", [&](Stanza* conference) {
                std::string jid = attribute(conference, "jid");
                ImGroupId room(node(jid));
                // Bookmarks may also name rooms of other services or rooms with unusable names;
                // these are not treated as groups.
                if (domain(jid) == conference_ && isSafeImToken(room.text())) rooms.insert(room);
              });
              if (reply && attribute(reply, "type") == "result") {
                // Only a proper result replaces the set, so after an error or no answer the
                // bookmarks of the previous connection stay. They must be in place before
                // enterKnown runs, because lost does nothing for a room without a bookmark.
                std::lock_guard lock(mutex_);
                bookmarks_ = rooms;
              }
              ready();
              for (const auto& room : rooms) enterKnown(room);
            });
}

void XmppGroups::linkDown() {
  // The callbacks are collected under the lock and called after it, since they may enter methods
  // that lock mutex_ themselves. Clearing present makes the next own presence count as a new
  // entry, which sends the outbox again. Views and affiliations stay for use while offline.
  std::vector<std::function<void(const Entered&)>> waiting;
  {
    std::lock_guard lock(mutex_);
    for (auto& [id, room] : rooms_) {
      room.present = false;
      room.nicks.clear();
      for (auto& done : room.waiting) waiting.push_back(std::move(done));
      room.waiting.clear();
    }
  }
  for (auto& done : waiting) done(Entered{});
}

// Joins the room with the account name as nick and asks for no history, as missed messages come
// from the archive. The callback is queued before the presence is sent, so even an immediate
// answer finds it. If sending fails, it is settled at once with the default outcome.
void XmppGroups::enter(const ImGroupId& id, std::function<void(const Entered&)> done) {
  {
    std::lock_guard lock(mutex_);
    rooms_[id].waiting.push_back(std::move(done));
  }
  if (!link_.send("<presence to='" + escape(roomJid(id) + "/" + account_.text()) + "'><x xmlns='" + mucNs +
                  "'><history maxstanzas='0'/></x></presence>"))
    settleEntry(id, Entered{});
}

XmppGroups::Entered XmppGroups::enterAndWait(const ImGroupId& id) {
  // The promise is shared with the callback, because an answer can still come after the wait has
  // timed out and this method has returned. The answer arrives through receivePresence, so the
  // thread that handles stanzas must not wait here.
  auto outcome = std::make_shared<std::promise<Entered>>();
  auto future = outcome->get_future();
  enter(id, [outcome](const Entered& entered) { outcome->set_value(entered); });
  if (future.wait_for(settings_.answerTimeout) != std::future_status::ready) return Entered{};
  return future.get();
}

void XmppGroups::settleEntry(const ImGroupId& id, const Entered& outcome) {
  std::vector<std::function<void(const Entered&)>> waiting;
  {
    std::lock_guard lock(mutex_);
    // The swap empties the list under the lock, so each callback runs once. Everyone waiting for
    // the same room gets the same outcome, and a callback may call enter again without its new
    // entry being settled here.
    waiting.swap(rooms_[id].waiting);
  }
  for (auto& done : waiting) done(outcome);
}

// The room handles the account's stanzas in order: once it answers a ping
// sent after the messages (an error answer too), it has taken them.
void XmppGroups::confirmOutbox(const ImGroupId& id) {
  // Sequence 0 stands for nothing pending. With entries 5 and 7 for this room, upTo becomes 7; an
  // entry 8 queued while the ping is under way is not covered by it and needs another round.
  std::uint64_t upTo = 0;
  {
    std::lock_guard lock(mutex_);
    for (const auto& entry : outbox_.entries())
      if (entry.to == id.text()) upTo = entry.sequence;
    // The order of the two tests matters: a room with nothing pending must not be put into
    // confirming_, since no answer would take it out again. The set allows one ping at a time for
    // a room.
    if (upTo == 0 || !confirming_.insert(id).second) return;
  }
  std::string ask = link_.newId();
  link_.ask(ask, "<iq type='get' id='" + ask + "' to='" + escape(roomJid(id)) + "'><ping xmlns='urn:xmpp:ping'/></iq>",
            [this, id, upTo](Stanza* reply) {
              bool more = false;
              {
                std::lock_guard lock(mutex_);
                confirming_.erase(id);
                // No answer proves nothing about the messages, so they stay in the outbox for the
                // next entry. The mark in confirming_ is already gone, so a later call can ping
                // again.
                if (!reply) return;
                outbox_.confirmUpTo(upTo, id.text());
                auto room = rooms_.find(id);
                more = room != rooms_.end() && room->second.present &&
                       std::any_of(outbox_.entries().begin(), outbox_.entries().end(),
                                   [&](const XmppOutbox::Entry& e) { return e.to == id.text(); });
              }
              // Called after the lock is released, as confirmOutbox takes it again. Without the
              // test for present, it would go on pinging a room that the account has left.
              if (more) confirmOutbox(id);
            });
}

// Leaves the room and forgets its occupants, affiliations and view. The bookmark is untouched; a
// caller that gives up the group as well calls lost afterwards.
void XmppGroups::exitRoom(const ImGroupId& id) {
  link_.send("<presence type='unavailable' to='" + escape(roomJid(id) + "/" + account_.text()) + "'/>");
  std::lock_guard lock(mutex_);
  rooms_.erase(id);
}

// A room of a bookmark, entered again after a connection.
void XmppGroups::enterKnown(const ImGroupId& id) {
  enter(id, [this, id](const Entered& entered) {
    switch (entered.entry) {
      case Entry::entered:
        // Entry can succeed for a mere visitor, for instance in an open room after the membership
        // was taken away. The group then counts as lost, even though the room let the account in.
        if (!isMemberAffiliation(entered.affiliation)) {
          exitRoom(id);
          return lost(id, ImGroupLeaveReason::removed);
        }
        fetchRoom(id, true, [this, id](const ImResult<View>& view) {
          if (view) keepView(id, view.value());
        });
        {
          std::string after;
          {
            std::lock_guard lock(mutex_);
            after = positions_[id];
          }
          fetchArchive(id, after);
        }
        return;
      // A room that had to be created by this entry no longer existed, so the group is gone. The
      // new, empty room is destroyed again.
      case Entry::created:
        discardRoom(id);
        return lost(id, ImGroupLeaveReason::destroyed);
      case Entry::gone:
        return lost(id, ImGroupLeaveReason::destroyed);
      case Entry::refused:
      case Entry::banned:
        return lost(id, ImGroupLeaveReason::removed);
      // A failure with no clear cause keeps the bookmark, so the group is tried again at the next
      // linkUp.
      case Entry::failed:
        return;
    }
  });
}

void XmppGroups::discardRoom(const ImGroupId& id) {
  std::string ask = link_.newId();
  link_.ask(ask, "<iq type='set' id='" + ask + "' to='" + escape(roomJid(id)) + "'><query xmlns='" + ownerNs +
                     "'><destroy/></query></iq>",
            [](Stanza*) {});
  std::lock_guard lock(mutex_);
  rooms_.erase(id);
}

// Ends the membership locally and reports it. The test for a bookmark comes first, so a second
// call for the same group sends no second event.
void XmppGroups::lost(const ImGroupId& id, ImGroupLeaveReason reason) {
  if (!isKnown(id)) return;
  // Taken before dropBookmark, which erases the ignored and blocked marks that this JSON reports.
  Json group = lastWire(id);
  dropBookmark(id);
  {
    std::lock_guard lock(mutex_);
    rooms_.erase(id);
    // Nothing more can go to the group.
    outbox_.confirmUpTo(outbox_.lastSequence(), id.text());
  }
  deliver_("group.left", Json{{"group", group}, {"reason", static_cast<int>(reason)}});
}

void XmppGroups::keepView(const ImGroupId& id, const View& view) {
  std::lock_guard lock(mutex_);
  rooms_[id].view = view;
}

// Builds the JSON form of a group from a view and the local marks. The count comes from the view
// even when the names are left out, and bans are shown to the owner alone. It locks mutex_ for the
// marks, so callers must not hold it.
Json XmppGroups::wire(const ImGroupId& id, const View& view, bool withOccupants) const {
  ImGroup shown;
  shown.groupId = id;
  shown.subject = view.info.subject;
  shown.description = view.info.description;
  shown.owner = view.info.owner;
  if (withOccupants) shown.occupants = view.occupants;
  if (view.info.owner == account_) shown.bans = view.bans;
  shown.style = view.info.style;
  shown.isPublic = isPublicStyle(view.info.style);
  shown.maxUsers = view.info.maxUsers;
  shown.occupantsCount = static_cast<int>(view.occupants.size());
  std::lock_guard lock(mutex_);
  shown.isPushEnabled = ignored_.count(id) == 0;
  shown.isBlocked = blocked_.count(id) > 0;
  return imjson::groupToWire(shown);
}

std::optional<XmppGroups::View> XmppGroups::cachedView(const ImGroupId& id) const {
  std::lock_guard lock(mutex_);
  auto room = rooms_.find(id);
  // Two cases give no view: a room without an entry, and an entry made by enter or a presence
  // whose view has not been read yet.
  if (room == rooms_.end()) return std::nullopt;
  return room->second.view;
}

ImResult<XmppGroups::View> XmppGroups::knownView(const ImGroupId& id) {
  if (auto view = cachedView(id)) return *view;
  return fetchRoomAndWait(id, true);
}

Json XmppGroups::lastWire(const ImGroupId& id) const {
  // A group not read in this session goes by its id alone.
  return wire(id, cachedView(id).value_or(View{}), true);
}

// ---- Reading a room

void XmppGroups::fetchRoom(const ImGroupId& id, bool members, std::function<void(ImResult<View>)> done) {
  std::string ask = link_.newId();
  std::string room = escape(roomJid(id));
  // Copied into the callbacks below, which run after fetchRoom has returned; that is why it holds
  // its own copy of the escaped address. An empty optional means that the room gave no list, which
  // differs from an empty list.
  auto list = [this, room](const char* affiliation, std::function<void(std::optional<std::vector<ImUserName>>)> then) {
    std::string ask = link_.newId();
    link_.ask(ask, "<iq type='get' id='" + ask + "' to='" + room + "'><query xmlns='" + adminNs +
                       "'><item affiliation='" + affiliation + "'/></query></iq>",
              [this, then = std::move(then)](Stanza* reply) {
                if (!reply || attribute(reply, "type") != "result") return then(std::nullopt);
                std::vector<ImUserName> names;
                eachChild(child(reply, "query", adminNs), "item", [&](Stanza* item) {
                  std::string jid = attribute(item, "jid");
                  ImUserName name(node(jid));
                  if (domain(jid) == settings_.domain && name.isValid()) names.push_back(name);
                });
                then(names);
              });
  };
  link_.ask(ask, "<iq type='get' id='" + ask + "' to='" + room + "'><query xmlns='" + discoInfoNs + "'/></iq>",
            [this, id, members, list, done = std::move(done)](Stanza* reply) {
              if (!reply || attribute(reply, "type") != "result") return done(roomError(reply));
              auto info = readDiscoInfo(child(reply, "query", discoInfoNs));
              if (!info) return done(ImError::make(ImErrorCode::noSuchGroup, "no group of this client"));
              auto view = std::make_shared<View>();
              view->info = *info;
              // The owner is not on the list of affiliation member, so it is put in first; the
              // loops below skip its name to avoid a duplicate.
              view->occupants = {info->owner};
              if (!members) return done(*view);
              list("member", [this, id, view, list, done](std::optional<std::vector<ImUserName>> names) {
                if (names) {
                  view->listed = true;
                  for (const auto& name : *names)
                    if (name != view->info.owner) view->occupants.push_back(name);
                } else {
                  // Open rooms list their members to the owner only: those seen present, and oneself.
                  std::lock_guard lock(mutex_);
                  auto room = rooms_.find(id);
                  if (room != rooms_.end())
                    for (const auto& [name, affiliation] : room->second.affiliations)
                      if (affiliation == "member" && name != view->info.owner) view->occupants.push_back(name);
                  // The account may be missing among those seen, so a bookmark adds it. When it
                  // owns the room, it is already there as the first occupant.
                  bool self = std::find(view->occupants.begin(), view->occupants.end(), account_) != view->occupants.end();
                  if (!self && bookmarks_.count(id)) view->occupants.push_back(account_);
                }
                // A room that refuses the member list is not asked for its bans. If only the ban
                // list fails, the view is still returned, with no bans.
                if (!names) return done(*view);
                list("outcast", [view, done](std::optional<std::vector<ImUserName>> outcasts) {
                  if (outcasts) view->bans = *outcasts;
                  done(*view);
                });
              });
            });
}

// The blocking form of fetchRoom. Its queries run one after another, so the wait is a multiple of
// a single answer's timeout. The shared promise outlives this call if the answer comes late.
ImResult<XmppGroups::View> XmppGroups::fetchRoomAndWait(const ImGroupId& id, bool members) {
  auto outcome = std::make_shared<std::promise<ImResult<View>>>();
  auto future = outcome->get_future();
  fetchRoom(id, members, [outcome](ImResult<View> view) { outcome->set_value(std::move(view)); });
  // The link answers every ask by its own deadline; this only guards against a stopped link.
  if (future.wait_for(settings_.answerTimeout * 4) != std::future_status::ready)
    return ImError::make(ImErrorCode::transferFailed, "the server did not answer");
  auto view = future.get();
  // A view read without members lists only the owner and would overwrite a fuller one in the
  // cache, so it is not kept.
  if (view && members) keepView(id, view.value());
  return view;
}

// ---- What rooms send

bool XmppGroups::receivePresence(Stanza* presence) {
  std::string from = attribute(presence, "from");
  if (domain(from) != conference_) return false;
  ImGroupId id(node(from));
  // The nick is everything after the first slash: an address ending in /anna gives anna, and one
  // ending in /a/b gives a/b. Without a slash the start is the string's end, so the nick is empty
  // and the next test ends the method.
  std::string nick = from.substr(std::min(from.size(), from.find('/') == std::string::npos ? from.size() : from.find('/') + 1));
  if (!isSafeImToken(id.text()) || nick.empty()) return true;
  std::string type = attribute(presence, "type");
  if (type == "error") {
    std::string cause = errorCondition(presence);
    // The choice matters to enterKnown: banned, refused and gone make it drop the group, while any
    // other cause becomes failed and keeps it.
    Entry entry = cause == "forbidden"               ? Entry::banned
                  : cause == "registration-required" ? Entry::refused
                  : cause == "gone" || cause == "item-not-found" ? Entry::gone
                                                     : Entry::failed;
    settleEntry(id, Entered{entry, ""});
    return true;
  }
  Stanza* x = child(presence, "x", userNs);
  Stanza* item = child(x, "item");
  if (!x || !item) return true;
  auto codes = statusCodes(x);
  std::string affiliation = attribute(item, "affiliation");
  bool unavailable = type == "unavailable";
  // Code 110 marks the account's own presence, the only one that settles an entry, starts the
  // outbox or ends the membership.
  if (codes.count("110")) {
    if (unavailable) {
      if (child(x, "destroy")) return lost(id, ImGroupLeaveReason::destroyed), true;
      if (codes.count("301") || codes.count("307") || codes.count("321") || codes.count("322"))
        return lost(id, ImGroupLeaveReason::removed), true;
      // A departure without a destroy element or one of the codes above is no removal. The
      // bookmark stays, and the next own presence counts as a new entry.
      std::lock_guard lock(mutex_);
      rooms_[id].present = false;
      return true;
    }
    bool waited = false;
    bool flushed = false;
    {
      std::lock_guard lock(mutex_);
      Room& room = rooms_[id];
      // Own presences also arrive during a stay, for example when the affiliation changes. Only
      // the first after an absence counts as entering, so the outbox is not sent again with each
      // of them.
      bool entering = !room.present;
      room.present = true;
      room.nicks[nick] = account_;
      room.affiliations[account_] = affiliation;
      waited = !room.waiting.empty();
      // The messages the room has not confirmed go now, once a stay.
      if (entering && isMemberAffiliation(affiliation))
        for (const auto& entry : outbox_.entries())
          if (entry.to == id.text()) flushed = link_.send(entry.stanza);
    }
    // Outside the block, because confirmOutbox locks mutex_. flushed holds the result of the last
    // send, so no ping follows if that one failed.
    if (flushed) confirmOutbox(id);
    // When someone waits for the entry, judging the affiliation is left to the callbacks;
    // enterKnown and receiveInvitation both check it. The test below serves own presences that no
    // one waited for.
    if (waited) return settleEntry(id, Entered{codes.count("201") ? Entry::created : Entry::entered, affiliation}), true;
    // The own affiliation taken away while present.
    if (!isMemberAffiliation(affiliation)) {
      exitRoom(id);
      lost(id, ImGroupLeaveReason::removed);
    }
    return true;
  }
  std::string jid = attribute(item, "jid");
  ImUserName real(node(jid));
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    Room& room = rooms_[id];
    if (unavailable) {
      room.nicks.erase(nick);
    } else if (domain(jid) == settings_.domain && real.isValid()) {
      room.nicks[nick] = real;
    } else {
      // A nick with no known account must not keep its former owner, or receiveGroupchat would
      // credit messages to the wrong sender.
      room.nicks.erase(nick);
    }
    if (domain(jid) == settings_.domain && real.isValid()) {
      auto known = room.affiliations.find(real);
      // The first sight of an account only records its affiliation. A later change, say from
      // member to none, is reported, also when it comes with a departure.
      changed = known != room.affiliations.end() && known->second != affiliation;
      room.affiliations[real] = affiliation;
    }
  }
  if (changed && isKnown(id)) deliver_("group.updated", Json{{"groupId", id.text()}});
  return true;
}

bool XmppGroups::receiveMessage(Stanza* message, bool fromArchive) {
  std::string from = attribute(message, "from");
  if (domain(from) != conference_) return false;
  if (attribute(message, "type") == "error") return true;
  if (Stanza* invite = child(child(message, "x", userNs), "invite")) {
    // A real invitation comes from the room's bare address. With a slash the stanza comes from an
    // occupant, and it is consumed without effect.
    if (from.find('/') == std::string::npos) receiveInvitation(message, invite);
    return true;
  }
  if (!fromArchive && attribute(message, "type") == "groupchat") receiveGroupchat(message);
  return true;
}

// Enters the room first and bookmarks it only if the account turns out to be a member there. An
// invitation to a group already known is ignored, so a repeated one causes no second event.
void XmppGroups::receiveInvitation(Stanza* message, Stanza* invite) {
  ImGroupId id(node(attribute(message, "from")));
  std::string inviterJid = attribute(invite, "from");
  ImUserName inviter(node(inviterJid));
  if (!isSafeImToken(id.text()) || domain(inviterJid) != settings_.domain || !inviter.isValid()) return;
  bool accepted = child(message, "accepted", groupNs) != nullptr;
  std::string reason = text(child(invite, "reason"));
  if (isKnown(id)) return;
  enter(id, [this, id, inviter, reason, accepted](const Entered& entered) {
    if (entered.entry == Entry::created) return discardRoom(id);
    if (entered.entry != Entry::entered) return;
    if (!isMemberAffiliation(entered.affiliation)) return exitRoom(id);
    // The bookmark must come before the archive is read, since receiveArchived and
    // receiveGroupchat pass over messages of rooms without one.
    addBookmark(id);
    {
      std::lock_guard lock(mutex_);
      // Membership settles an application still open for this group, so a refusal that arrives
      // later finds no entry and is ignored.
      applied_.erase(id);
      saveState();
    }
    fetchRoom(id, true, [this, id, inviter, reason, accepted](const ImResult<View>& view) {
      if (!view) return;
      keepView(id, view.value());
      if (accepted)
        deliver_("groups.changed", Json::object());
      else
        deliver_("group.invited", Json{{"group", wire(id, view.value(), true)}, {"inviter", inviter.text()},
                                       {"message", reason}});
      std::string after;
      {
        std::lock_guard lock(mutex_);
        after = positions_[id];
      }
      fetchArchive(id, after);
    });
  });
}

// Applications to the account's groups and answers to its own, between
// accounts; the session checked that the sender is an account of the domain.
bool XmppGroups::receiveNotice(Stanza* message) {
  ImUserName sender(node(attribute(message, "from")));
  if (Stanza* application = child(message, "apply", groupNs)) {
    ImGroupId id(attribute(application, "group"));
    if (!isSafeImToken(id.text()) || !isKnown(id)) return true;
    std::string reason = text(application);
    // The owner is read afresh from the room, and the info alone is enough, so no members are
    // fetched.
    fetchRoom(id, false, [this, id, sender, reason](const ImResult<View>& view) {
      // Only the owner takes applications; the group's name is its own, not the applicant's.
      if (!view || view.value().info.owner != account_) return;
      std::string groupName = view.value().info.subject;
      {
        std::lock_guard lock(mutex_);
        // Keyed by group and applicant, so a repeated application replaces the earlier reason
        // instead of adding an entry.
        applications_[{id, sender}] = Application{groupName, reason};
        saveState();
      }
      deliver_("group.application",
               Json{{"groupId", id.text()}, {"groupName", groupName}, {"applicant", sender.text()}, {"reason", reason}});
    });
    return true;
  }
  if (Stanza* refusal = child(message, "refused", groupNs)) {
    ImGroupId id(attribute(refusal, "group"));
    {
      std::lock_guard lock(mutex_);
      auto asked = applied_.find(id);
      // Only the owner asked may refuse.
      if (asked == applied_.end() || asked->second != sender) return true;
      // Removing the entry makes a second refusal of the same application fail the test above, so
      // it is reported once.
      applied_.erase(asked);
      saveState();
    }
    deliver_("group.refused", Json{{"groupId", id.text()}, {"groupName", attribute(refusal, "name")},
                                   {"reason", text(refusal)}});
    return true;
  }
  return false;
}

void XmppGroups::receiveGroupchat(Stanza* message) {
  std::string from = attribute(message, "from");
  ImGroupId id(node(from));
  auto slash = from.find('/');
  if (!isSafeImToken(id.text())) return;
  // A subject without a body changes the group's name, while with a body it is an ordinary
  // message. The change goes into the cached view; when none has been read there is nothing to
  // update, and no event is sent.
  if (Stanza* subject = child(message, "subject"); subject && !child(message, "body")) {
    bool changed = false;
    {
      std::lock_guard lock(mutex_);
      auto room = rooms_.find(id);
      if (room == rooms_.end() || !room->second.view) return;
      changed = room->second.view->info.subject != text(subject);
      room->second.view->info.subject = text(subject);
    }
    if (changed) deliver_("group.updated", Json{{"groupId", id.text()}});
    return;
  }
  if (slash == std::string::npos) return;
  ImUserName sender;
  {
    std::lock_guard lock(mutex_);
    auto room = rooms_.find(id);
    if (room == rooms_.end() || !bookmarks_.count(id)) return;
    // Messages name only the nick; the account behind it comes from the presences that
    // receivePresence recorded.
    auto known = room->second.nicks.find(from.substr(slash + 1));
    if (known == room->second.nicks.end()) return;  // an occupant whose address the room did not tell
    sender = known->second;
    // Visitors of an open room are present but no occupants of the group.
    auto affiliation = room->second.affiliations.find(sender);
    if (affiliation == room->second.affiliations.end() || !isMemberAffiliation(affiliation->second)) return;
    Stanza* stanzaId = child(message, "stanza-id", "urn:xmpp:sid:0");
    // Only an id given by the room itself is a place in the room's archive. Storing it lets
    // fetchArchive start behind this message after a reconnection.
    if (stanzaId && attribute(stanzaId, "by") == roomJid(id) && !attribute(stanzaId, "id").empty()) {
      positions_[id] = attribute(stanzaId, "id");
      saveState();
    }
  }
  // The room sends the account's own messages back to it. This test follows the position update,
  // so they move the position forward without being delivered.
  if (sender == account_) return;
  deliverGroupMessage(id, message, sender, false, 0);
}

void XmppGroups::deliverGroupMessage(const ImGroupId& id, Stanza* message, const ImUserName& sender, bool archived,
                                     std::int64_t stampMs) {
  {
    std::lock_guard lock(mutex_);
    // The position has already moved on at this point for live messages, so those held back here
    // are not fetched again from the archive later.
    if (blocked_.count(id)) return;
  }
  using namespace std::chrono;
  // The archive's stamp (none: the arrival), never later than now.
  const std::int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  if (!stampMs || stampMs > now) stampMs = now;
  auto wire = xmppcodec::messageContent(message, stampMs);
  if (!wire) return;
  (*wire)["from"] = sender.text();
  (*wire)["to"] = id.text();
  (*wire)["isGroup"] = true;
  if (archived) (*wire)["archived"] = true;
  deliver_("message", *wire);
}

// ---- A room's archive

void XmppGroups::fetchArchive(const ImGroupId& id, const std::string& after) {
  std::string ask = link_.newId();
  std::string xml = "<iq type='set' id='" + ask + "' to='" + escape(roomJid(id)) + "'><query xmlns='" + mamNs +
                    "' queryid='" + ask + "'><set xmlns='http://jabber.org/protocol/rsm'><max>100</max>" +
                    (after.empty() ? "" : "<after>" + escape(after) + "</after>") + "</set></query></iq>";
  link_.ask(ask, xml, [this, id](Stanza* reply) {
    Stanza* fin = child(reply, "fin", mamNs);
    if (!reply || attribute(reply, "type") != "result" || !fin) return;
    std::string last = text(child(child(fin, "set", "http://jabber.org/protocol/rsm"), "last"));
    // An empty page names no last message, and the old position stays. Saving after each page
    // means that an interrupted catch-up resumes behind the last finished one.
    if (!last.empty()) {
      std::lock_guard lock(mutex_);
      positions_[id] = last;
      saveState();
    }
    // With 250 messages waiting, the pages hold 100, 100 and 50, and the third is marked complete.
    // The test for an empty last prevents a request that would begin at the start again.
    if (attribute(fin, "complete") != "true" && !last.empty()) fetchArchive(id, last);
  });
}

bool XmppGroups::receiveArchived(Stanza* message) {
  std::string from = attribute(message, "from");
  if (domain(from) != conference_) return false;
  ImGroupId id(node(from));
  // Archive results must come from the room's bare address; one sent under an occupant's address
  // is passed over, as is one for a group without a bookmark.
  if (from != roomJid(id) || !isKnown(id)) return true;
  Stanza* forwarded = child(child(message, "result", mamNs), "forwarded", "urn:xmpp:forward:0");
  Stanza* inner = child(forwarded, "message");
  if (!inner || attribute(inner, "type") != "groupchat" || child(inner, "subject")) return true;
  // The room adds the sender's real address last (the sender's own are removed).
  std::string real, affiliation;
  // Each match overwrites the one before, so after the loop the last element stands.
  eachChild(inner, "x", [&](Stanza* x) {
    if (attribute(x, "xmlns") != userNs) return;
    real = attribute(child(x, "item"), "jid");
    affiliation = attribute(child(x, "item"), "affiliation");
  });
  ImUserName sender(node(real));
  if (domain(real) != settings_.domain || !sender.isValid() || !isMemberAffiliation(affiliation)) return true;
  auto stamp = xmppcodec::parseStamp(attribute(child(forwarded, "delay", "urn:xmpp:delay"), "stamp"));
  // Only the account's own messages get the archived mark; those of others go out like live ones,
  // with the time from the archive. A missing stamp becomes 0, which deliverGroupMessage replaces
  // with the current time.
  deliverGroupMessage(id, inner, sender, sender == account_, stamp.value_or(0));
  return true;
}

}  // namespace qzv
