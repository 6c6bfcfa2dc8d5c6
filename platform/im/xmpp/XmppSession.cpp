/*
 * Runs one account's session on top of the link. After each connection linkUp asks for the roster,
 * then the block list, then lets the groups start, and only then announces presence, resends the
 * outbox and fetches the archive from the saved position. Incoming stanzas are sorted by kind in
 * received, offered to the groups first where they may be theirs, and reach the sink as events
 * through deliver. The mutex guards what callers and the link's thread share, and is released
 * before deliver, which takes it itself.
 */
#include "platform/im/xmpp/XmppSession.h"

#include "platform/core/OwnerOnlyFolders.h"
#include "platform/im/ImJsonCodec.h"
#include "platform/im/xmpp/StropheLibrary.h"
#include "platform/im/xmpp/XmppMessageCodec.h"
#include "platform/store/Files.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <cstring>

namespace qzv {

using namespace xmppxml;

namespace {

constexpr const char* rosterNs = "jabber:iq:roster";
constexpr const char* blockingNs = "urn:xmpp:blocking";
constexpr const char* mamNs = "urn:xmpp:mam:2";
constexpr const char* markersNs = "urn:xmpp:chat-markers:0";
constexpr const char* receiptsNs = "urn:xmpp:receipts";

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The initializers read settings_ and account_, not the parameters, which have been moved from by
// then; those members must therefore be declared before the ones built from them. The callbacks
// capture `this`, so the link must be closed before the session goes away.
XmppSession::XmppSession(XmppSettings settings, ImUserName account, std::string password,
                         std::shared_ptr<ImTransportSink> sink, const std::filesystem::path& folder,
                         bool archiveFromTheStart)
    : settings_(std::move(settings)),
      account_(std::move(account)),
      sink_(std::move(sink)),
      stateFile_(folder / (account_.text() + ".state.json")),
      link_(settings_, account_.text() + "@" + settings_.domain, std::move(password),
            XmppLink::Events{[this] { linkUp(); }, [this](XmppLink::End end) { linkDown(end); },
                             [this](Stanza* stanza) { received(stanza); }}),
      share_(settings_.shareUrl, settings_.answerTimeout * 6),
      groups_(link_, settings_, account_, folder / (account_.text() + ".groups.json"),
              folder / (account_.text() + ".groups.outbox.json"),
              [this](std::string_view event, const Json& payload) { deliver(event, payload); },
              [this](const std::string& id, std::string xml, std::function<ImFailure(Stanza*)> read) {
                return askAndWait(id, std::move(xml), std::move(read));
              },
              [this](const ImUserName& name) {
                std::lock_guard lock(mutex_);
                return blocked_.count(name) > 0;
              }),
      outbox_(folder / (account_.text() + ".outbox.json")),
      pushOptions_(imjson::pushOptionsToWire(ImPushOptions{})) {
  // With archiveFromTheStart the saved position is not read, and a missing or damaged file has the
  // same effect: the position stays empty and the archive is fetched from its beginning.
  auto text = archiveFromTheStart ? std::nullopt : readFile(stateFile_);
  auto state = text ? parseJson(*text) : std::nullopt;
  if (state) archivePosition_ = textAt(*state, "archive");
}

// Ends the link's thread before the members that its callbacks use are destroyed.
XmppSession::~XmppSession() { close(); }

ImFailure XmppSession::open() {
  if (auto failure = link_.open()) return failure;
  std::unique_lock lock(mutex_);
  // Being signed in is not enough: the wait lasts until linkUp's chain has read the roster and the
  // groups have started, so callers find both after open.
  if (!rosterReady_.wait_for(lock, settings_.answerTimeout, [this] { return rosterRead_; })) {
    // close takes the mutex itself.
    lock.unlock();
    close();
    return ImError::make(ImErrorCode::transferFailed, "the instant-messaging server does not answer");
  }
  return std::nullopt;
}

void XmppSession::close() {
  {
    // Set before the link closes, so events that its thread still raises are dropped. The lock
    // ends before link_.close, which waits for that thread: the thread may itself be waiting for
    // the mutex in a callback, and neither would go on.
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  link_.close();
}

void XmppSession::deliver(std::string_view event, const Json& payload) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
  }
  // Called without the mutex, so that a sink that calls back into the session does not block on
  // it.
  sink_->deliver(event, payload);
}

// Blocks the caller until the answer is in, so it must not run on the link's thread, which brings
// that answer. `read` runs on the link's thread while the stanza is alive, and its result becomes
// the outcome.
ImFailure XmppSession::askAndWait(const std::string& id, std::string xml, std::function<ImFailure(Stanza*)> read) {
  // Shared because the answer may come after the wait has given up, and because std::function
  // needs a copyable callable, which a promise alone is not.
  auto answered = std::make_shared<std::promise<ImFailure>>();
  auto outcome = answered->get_future();
  link_.ask(id, std::move(xml), [answered, read = std::move(read)](Stanza* reply) {
    answered->set_value(reply ? read(reply)
                              : ImFailure(ImError::make(ImErrorCode::transferFailed, "the server did not answer")));
  });
  // The link answers every ask by its own deadline; this one only guards against a stopped link.
  if (outcome.wait_for(settings_.answerTimeout * 2) != std::future_status::ready)
    return ImError::make(ImErrorCode::transferFailed, "the server did not answer");
  return outcome.get();
}

// Works in two steps: an iq obtains a place for a file of this size, then the file goes there by a
// separate transfer. The id is returned only once the transfer has succeeded.
ImResult<std::string> XmppSession::upload(const std::filesystem::path& file) {
  if (settings_.shareUrl.empty()) return ImError::make(ImErrorCode::transferFailed, "the server keeps no files");
  std::error_code error;
  auto size = std::filesystem::file_size(file, error);
  if (error || !std::filesystem::is_regular_file(file, error))
    return ImError::make(ImErrorCode::fileMissing, "no file " + file.filename().string());
  std::string id = link_.newId();
  // Shared with the reader: a late answer must find it alive.
  struct Slot {
    std::string put, fileId;
    XmppFileShare::Headers headers;
  };
  auto slot = std::make_shared<Slot>();
  auto refused = askAndWait(
      id,
      "<iq type='get' id='" + id + "' to='" + escape(settings_.share()) + "'><request xmlns='urn:xmpp:http:upload:0' "
          "filename='" + XmppFileShare::fileName + "' size='" + std::to_string(size) +
          "' content-type='application/octet-stream'/></iq>",
      [this, slot](Stanza* reply) -> ImFailure {
        Stanza* given = child(reply, "slot", "urn:xmpp:http:upload:0");
        if (attribute(reply, "type") != "result" || !given)
          return ImError::make(ImErrorCode::transferFailed, "the server gave no place for the file");
        // The transfer must carry the headers that the server names beside the address, so both
        // are kept.
        Stanza* putElement = child(given, "put");
        slot->put = attribute(putElement, "url");
        for (Stanza* header = putElement ? strophe().xmpp_stanza_get_children(putElement) : nullptr; header;
             header = strophe().xmpp_stanza_get_next(header))
          if (named(header, "header")) slot->headers.emplace_back(attribute(header, "name"), text(header));
        // The download address is reduced to an id, the form that download takes. An address
        // outside the configured share is refused before anything is sent.
        auto known = share_.fileIdOf(attribute(child(given, "get"), "url"));
        if (!known) return ImError::make(ImErrorCode::transferFailed, "the server's file address is not its share");
        slot->fileId = *known;
        return std::nullopt;
      });
  if (refused) return *refused;
  if (auto failure = share_.put(slot->put, slot->headers, file)) return *failure;
  return slot->fileId;
}

ImFailure XmppSession::download(const std::string& fileId, const std::filesystem::path& destination) {
  if (settings_.shareUrl.empty()) return ImError::make(ImErrorCode::transferFailed, "the server keeps no files");
  return share_.get(fileId, destination);
}

// ---- The connection

void XmppSession::linkUp() {
  // Read before it is set and captured by value: when the answers arrive everUp_ is already true,
  // and the first connection could not be told from a later one.
  bool again = everUp_;
  everUp_ = true;
  std::string id = link_.newId();
  link_.ask(id, "<iq type='get' id='" + id + "'><query xmlns='" + rosterNs + "'/></iq>", [this, again](Stanza* reply) {
    // Without a roster the chain stops: no presence goes out and rosterRead_ stays as it was, so a
    // first open runs into its timeout.
    if (!reply || attribute(reply, "type") != "result") return;
    readRosterItems(child(reply, "query", rosterNs), true);
    std::string blocks = link_.newId();
    link_.ask(blocks, "<iq type='get' id='" + blocks + "'><blocklist xmlns='" + blockingNs + "'/></iq>",
              [this, again](Stanza* list) {
                // A refused block list does not stop the chain; the names known so far stay
                // blocked.
                if (list && attribute(list, "type") == "result")
                  readBlockItems(child(list, "blocklist", blockingNs), true, true);
                groups_.linkUp([this, again] {
                  {
                    std::lock_guard lock(mutex_);
                    rosterRead_ = true;
                  }
                  rosterReady_.notify_all();
                  // Presence makes the server start delivering messages, so it follows the roster,
                  // the blocks and the groups, which are needed to judge them.
                  link_.send("<presence/>");
                  // The first connection is reported by open returning; only later ones need
                  // events.
                  if (again) {
                    deliver("connection", Json{{"connected", true}});
                    deliver("buddies.changed", Json::object());
                  }
                  flushOutbox();
                  std::string after;
                  {
                    std::lock_guard lock(mutex_);
                    after = archivePosition_;
                  }
                  fetchArchive(after);
                });
              });
  });
}

void XmppSession::linkDown(XmppLink::End end) {
  // Forgets a batch cut off by the loss, so that the first archived message after reconnecting
  // opens a new one.
  archiveBatch_ = false;
  groups_.linkDown();
  // A sign-in elsewhere is reported as "kicked" alone, without a "connection" event, and a closed
  // link reports nothing.
  if (end == XmppLink::End::replaced) return deliver("kicked", Json::object());
  if (end == XmppLink::End::closed) return;
  deliver("connection", Json{{"connected", false}});
}

void XmppSession::flushOutbox() {
  {
    std::lock_guard lock(mutex_);
    // Sent in sequence order under the mutex, so an addition cannot change the list during the
    // loop. Entries stay in the outbox until confirmed, whatever send returns.
    for (const auto& entry : outbox_.entries()) link_.send(entry.stanza);
  }
  confirmOutbox();
}

// The server handles a connection's stanzas in order: once it answers a ping
// sent after the messages, it has taken them. One ping is out at a time.
void XmppSession::confirmOutbox() {
  std::uint64_t upTo = 0;
  {
    std::lock_guard lock(mutex_);
    if (outbox_.entries().empty() || confirming_) return;
    confirming_ = true;
    // Fixed before the ping goes out, as the answer proves nothing about later messages. With 1 to
    // 3 waiting and 4 added meanwhile, the answer confirms up to 3, and the entry left over causes
    // another ping.
    upTo = outbox_.lastSequence();
  }
  std::string id = link_.newId();
  link_.ask(id, "<iq type='get' id='" + id + "' to='" + escape(settings_.domain) + "'><ping xmlns='urn:xmpp:ping'/></iq>",
            [this, upTo](Stanza* reply) {
              bool more = false;
              {
                std::lock_guard lock(mutex_);
                // Cleared on failure too, or no ping would ever follow; the entries then wait for
                // the next attempt.
                confirming_ = false;
                if (!reply || attribute(reply, "type") != "result") return;
                outbox_.confirmUpTo(upTo);
                more = !outbox_.entries().empty();
              }
              // Outside the lock, since confirmOutbox takes it again.
              if (more && link_.isUp()) confirmOutbox();
            });
}

// Fetches the archive in pages of up to 100 messages after the given position, or from the
// beginning when it is empty. The messages come as stanzas of their own through received; the
// answer handled here only closes the page and names its last entry. 250 messages take three
// requests.
void XmppSession::fetchArchive(const std::string& after) {
  std::string id = link_.newId();
  std::string xml = "<iq type='set' id='" + id + "'><query xmlns='" + mamNs + "' queryid='" + id +
                    "'><set xmlns='http://jabber.org/protocol/rsm'><max>100</max>" +
                    (after.empty() ? "" : "<after>" + escape(after) + "</after>") + "</set></query></iq>";
  link_.ask(id, xml, [this](Stanza* reply) {
    Stanza* fin = child(reply, "fin", mamNs);
    // Also reached when the connection is lost or the server has no archive. An opened batch is
    // still ended, and the position stays at the last finished page.
    if (!reply || attribute(reply, "type") != "result" || !fin) {
      if (archiveBatch_) deliver("offline.end", Json::object());
      archiveBatch_ = false;
      return;
    }
    std::string last = text(child(child(fin, "set", "http://jabber.org/protocol/rsm"), "last"));
    if (!last.empty()) {
      std::lock_guard lock(mutex_);
      // Saved page by page, after the page's messages have arrived, so an interrupted fetch
      // resumes there. An empty page names no last entry and leaves the position alone.
      archivePosition_ = last;
      saveArchivePosition();
    }
    // An empty `last` ends the fetch even if the server does not say complete, as asking again
    // from nowhere would start over.
    if (attribute(fin, "complete") != "true" && !last.empty()) return fetchArchive(last);
    if (archiveBatch_) deliver("offline.end", Json::object());
    archiveBatch_ = false;
  });
}

// The caller holds the mutex, which guards archivePosition_.
void XmppSession::saveArchivePosition() {
  std::error_code ignored;
  ignored = createOwnerOnlyFolders(stateFile_.parent_path());
  writeFileAtomically(stateFile_, toJsonText(Json{{"archive", archivePosition_}}), FileAccess::ownerOnly);
}

// ---- What the server sends

void XmppSession::received(Stanza* stanza) {
  if (named(stanza, "message")) {
    if (Stanza* result = child(stanza, "result", mamNs)) {
      if (groups_.receiveArchived(stanza)) return;
      // Only the account's own archive may hand over archived messages.
      std::string from = attribute(stanza, "from");
      // An absent "from" stands for the account itself.
      if (!from.empty() && bare(from) != link_.jid()) return;
      Stanza* forwarded = child(result, "forwarded", "urn:xmpp:forward:0");
      Stanza* inner = child(forwarded, "message");
      if (!inner) return;
      // The archive's stamp, never later than now.
      auto stamp = xmppcodec::parseStamp(attribute(child(forwarded, "delay", "urn:xmpp:delay"), "stamp"));
      return receiveMessage(inner, true, std::min(stamp.value_or(nowMs()), nowMs()));
    }
    return receiveMessage(stanza, false, nowMs());
  }
  if (named(stanza, "presence")) return receivePresence(stanza);
  if (named(stanza, "iq")) return receiveRequest(stanza);
}

// Sorts a message by successive tests, and the order matters: groups take theirs first, errors are
// handled before the sender is checked because they may come from the server itself, and markers
// and receipts are removed before the rest is read as content.
void XmppSession::receiveMessage(Stanza* message, bool fromArchive, std::int64_t stampMs) {
  if (groups_.receiveMessage(message, fromArchive)) return;
  std::string from = attribute(message, "from");
  if (attribute(message, "type") == "error") {
    // The server hands back what it cannot deliver: no such account, or one that blocked us.
    std::string id = attribute(message, "id");
    // Only a live error counts; the id must be well formed because it is passed on to name the
    // failed message.
    if (!fromArchive && domain(from) == settings_.domain && isSafeImToken(id))
      deliver("message.failed", Json{{"messageId", id}, {"to", node(from)}});
    return;
  }
  ImUserName sender(node(from));
  bool own = bare(from) == link_.jid();
  if (domain(from) != settings_.domain || !sender.isValid()) return;
  if (!own && groups_.receiveNotice(message)) return;
  if (Stanza* displayed = child(message, "displayed", markersNs)) {
    std::string id = attribute(displayed, "id");
    if (!isSafeImToken(id)) return;
    // Someone else's marker says that they have read our message; our own, handled below, says
    // what we have read.
    if (!own) return deliver("receipt", Json{{"messageId", id}, {"reader", sender.text()}});
    // The archive keeps the markers this account sent: what it read on an earlier install.
    std::string to = attribute(message, "to");
    ImUserName partner(node(to));
    if (fromArchive && domain(to) == settings_.domain && partner.isValid() && partner != account_)
      deliver("read", Json{{"messageId", id}, {"partner", partner.text()}});
    return;
  }
  // Delivery receipts raise no event; "receipt" stands for read markers alone.
  if (child(message, "received", receiptsNs)) return;
  auto wire = xmppcodec::wireMessage(message, settings_.domain, stampMs);
  if (!wire) return;
  if (own) {
    // Only the archive hands back the account's own messages (a reinstall).
    if (!fromArchive) return;
    (*wire)["archived"] = true;
  } else {
    {
      std::lock_guard lock(mutex_);
      received_.emplace(sender, textAt(*wire, "id"));
    }
    // Only live messages that ask for a receipt get one, so going through the archive does not
    // send receipts for old messages.
    if (!fromArchive && child(message, "request", receiptsNs))
      link_.send("<message to='" + escape(from) + "' id='" + link_.newId() + "'><received xmlns='" + receiptsNs +
                 "' id='" + escape(textAt(*wire, "id")) + "'/></message>");
  }
  // The batch opens with the first archived message to be delivered, not with the request, so a
  // fetch that brings none raises neither offline.begin nor offline.end. It stays open across
  // pages.
  if (fromArchive && !archiveBatch_) {
    archiveBatch_ = true;
    deliver("offline.begin", Json::object());
  }
  deliver("message", *wire);
}

void XmppSession::receivePresence(Stanza* presence) {
  if (groups_.receivePresence(presence)) return;
  std::string from = attribute(presence, "from");
  ImUserName name(node(from));
  if (domain(from) != settings_.domain || !name.isValid() || name == account_) return;
  std::string type = attribute(presence, "type");
  if (type == "subscribe") {
    std::string message = text(child(presence, "status"));
    bool known = false;
    {
      std::lock_guard lock(mutex_);
      // A contact that we asked, or whose presence we already receive, is approved without a
      // question to the user. Others are kept as requests, a repeated one replacing the earlier
      // text.
      auto contact = roster_.find(name);
      // The answer to our own request: the link is mutual.
      known = contact != roster_.end() && (contact->second.asked || contact->second.subscription == "to" ||
                                           contact->second.subscription == "both");
      if (!known) requests_[name] = message;
    }
    if (known) {
      link_.send("<presence type='subscribed' to='" + escape(jidOf(name)) + "'/>");
      return;
    }
    deliver("buddy.request", Json{{"from", name.text()}, {"message", message}});
    return;
  }
  // The other side has withdrawn, so its request is no longer open.
  if (type == "unsubscribe") {
    std::lock_guard lock(mutex_);
    requests_.erase(name);
  }
}

void XmppSession::receiveRequest(Stanza* iq) {
  std::string id = attribute(iq, "id");
  std::string from = attribute(iq, "from");
  // Roster and block changes are accepted only from the server or the account itself; otherwise
  // any other user could rewrite the contact list by sending such a request.
  bool fromServer = from.empty() || from == settings_.domain || bare(from) == link_.jid();
  std::string to = from.empty() ? "" : " to='" + escape(from) + "'";
  bool set = attribute(iq, "type") == "set";
  if (fromServer && set) {
    if (Stanza* query = child(iq, "query", rosterNs)) {
      readRosterItems(query, false);
      link_.send("<iq type='result' id='" + escape(id) + "'" + to + "/>");
      deliver("buddies.changed", Json::object());
      return;
    }
    Stanza* block = child(iq, "block", blockingNs);
    Stanza* unblock = child(iq, "unblock", blockingNs);
    if (block || unblock) {
      // The same reader serves both: a block adds the listed names, an unblock removes them, and
      // neither replaces the list.
      readBlockItems(block ? block : unblock, block != nullptr, false);
      link_.send("<iq type='result' id='" + escape(id) + "'" + to + "/>");
      return;
    }
  }
  // XMPP requires an answer to every get or set, so whatever was not handled above is refused
  // instead of ignored.
  link_.send("<iq type='error' id='" + escape(id) + "'" + to +
             "><error type='cancel'><service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
}

void XmppSession::readRosterItems(Stanza* query, bool replaceAll) {
  std::lock_guard lock(mutex_);
  // A full answer replaces the roster, so contacts deleted while offline disappear; a push carries
  // only what changed and is merged.
  if (replaceAll) roster_.clear();
  eachChild(query, "item", [&](Stanza* item) {
    std::string jid = attribute(item, "jid");
    ImUserName name(node(jid));
    if (domain(jid) != settings_.domain || !name.isValid()) return;
    std::string subscription = attribute(item, "subscription");
    // In a push this value means deletion and is not a state to store.
    if (subscription == "remove") {
      roster_.erase(name);
      return;
    }
    roster_[name] = Contact{subscription.empty() ? "none" : subscription, attribute(item, "ask") == "subscribe"};
    // Once both sides are subscribed, an open request from this contact is settled.
    if (subscription == "both") requests_.erase(name);
  });
}

void XmppSession::readBlockItems(Stanza* parent, bool blocking, bool replaceAll) {
  std::lock_guard lock(mutex_);
  if (replaceAll) blocked_.clear();
  bool any = false;
  eachChild(parent, "item", [&](Stanza* item) {
    // Set before the name is checked, so an unblock whose only item is unusable is not taken for
    // an empty one.
    any = true;
    ImUserName name(node(attribute(item, "jid")));
    if (!name.isValid()) return;
    if (blocking) blocked_.insert(name);
    else blocked_.erase(name);
  });
  // An unblock without items means that everyone is unblocked. An empty block changes nothing.
  if (!blocking && !any) blocked_.clear();
}

}  // namespace qzv
