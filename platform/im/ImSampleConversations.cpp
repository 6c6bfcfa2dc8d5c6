/*
 * Plays a scripted set of groups, buddy links, applications and messages into a transport, acting
 * as each account in turn. seed() reads both files, stops early when no message is outstanding,
 * and then works through a Seeder, which holds one open session per account and signs them all out
 * when it goes. Group keys from the script are mapped to the ids the service gave, and
 * applications and messages look their group up there. The first failing step ends the run with
 * its error; what was done before it stays at the service.
 */
#include "platform/im/ImSampleConversations.h"

#include "platform/im/ImPicture.h"
#include "platform/im/ImService.h"
#include "platform/store/Files.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace qzv {

namespace {

// The senders take no events: they only send.
class NoEvents : public ImTransportSink {
 public:
  // What reaches a signed-in sender ends here, so an event meant for the account's own sign-in
  // must find it signed out.
  void deliver(std::string_view, const Json&) override {}
};

// A missing file, broken JSON and JSON that is not an object all give the same fileMissing error.
ImResult<Json> readJson(const std::filesystem::path& file) {
  auto text = readFile(file);
  auto parsed = text ? parseJson(*text) : std::nullopt;
  if (!parsed || !parsed->is_object()) return ImError::make(ImErrorCode::fileMissing, "cannot read " + file.string());
  return *parsed;
}

// Sessions are opened on first use and reused by name. The destructor signs them out, which covers
// every early error return of seed(). The transport is held by reference and must outlive this
// object.
class Seeder {
 public:
  Seeder(ImTransport& service, std::string appKey, std::map<std::string, std::string> passwords)
      : service_(service), appKey_(std::move(appKey)), passwords_(std::move(passwords)) {}
  ~Seeder() { signOutAll(); }

  // Ends every sender's session, so that what is sent to them afterwards is
  // kept for their own next sign-in.
  void signOut(const std::string& name) {
    if (auto found = sessions_.find(name); found != sessions_.end()) {
      // The true revokes the resume token as well, since the seeding does not resume a session and
      // the token would otherwise stay usable.
      service_.signOut(found->second, true);
      sessions_.erase(found);
    }
  }

  void signOutAll() {
    for (const auto& [name, session] : sessions_) service_.signOut(session, true);
    sessions_.clear();
  }

  // Returns the open session of that account or signs in with the password from the accounts file.
  // Reuse matters: a second sign-in of the same account at ImService displaces the first session.
  // A name absent from the accounts file signs in with an empty password, which ImService refuses.
  ImResult<std::string> session(const std::string& name) {
    if (auto found = sessions_.find(name); found != sessions_.end()) return found->second;
    auto ticket = service_.signIn(ImCredentials{appKey_, ImUserName(name), passwords_[name], {}},
                                  std::make_shared<NoEvents>());
    if (!ticket) return ticket.error();
    return sessions_[name] = ticket.value().session;
  }

  // The id of the owner's group of that subject, created with its members when missing.
  ImResult<std::string> group(const Json& entry) {
    auto owner = session(textAt(entry, "owner"));
    if (!owner) return owner.error();
    auto mine = service_.call(owner.value(), "groups.mine", Json::object());
    if (!mine) return mine.error();
    // Looking for the group first lets a repeated run reuse it. Subject and owner must both match,
    // so a group of the same subject under another owner is not taken. A group found here is
    // returned as it is, without applying members or bans again.
    for (const Json& group : mine.value().value("groups", Json::array()))
      if (textAt(group, "subject") == textAt(entry, "subject") && textAt(group, "owner") == textAt(entry, "owner"))
        return textAt(group, "id");
    auto created = service_.call(owner.value(), "group.create",
                                 Json{{"subject", textAt(entry, "subject")}, {"description", textAt(entry, "description")},
                                      {"invitees", entry.value("members", Json::array())}, {"welcome", ""},
                                      {"style", intAt(entry, "style").value_or(1)}});
    if (!created) return created.error();
    const std::string id = textAt(created.value()["group"], "id");
    // Banning is a separate call after the creation because it needs the new group's id.
    if (Json bans = entry.value("bans", Json::array()); !bans.empty()) {
      auto banned = service_.call(owner.value(), "group.ban", Json{{"groupId", id}, {"names", bans}});
      if (!banned) return banned.error();
    }
    return id;
  }

  // A friend request with its message, answered by its receiver when
  // "accept" is set; a link or request there already is kept.
  ImFailure befriend(const Json& entry) {
    const std::string from = textAt(entry, "from"), to = textAt(entry, "to");
    const bool accept = entry.value("accept", false);
    // A request left pending must wait for the receiver's own sign-in.
    if (!accept) signOut(to);
    auto asker = session(from);
    if (!asker) return asker.error();
    auto asked = service_.call(asker.value(), "buddy.request", Json{{"to", to}, {"message", textAt(entry, "message")}});
    // alreadyExists counts as success: ImService gives it when the two are linked already, and
    // then there is nothing left to accept.
    if (!asked && asked.error().code != ImErrorCode::alreadyExists) return asked.error();
    if (!asked || !accept) return std::nullopt;
    auto receiver = session(to);
    if (!receiver) return receiver.error();
    auto accepted = service_.call(receiver.value(), "buddy.accept", Json{{"from", from}});
    // An accept that finds no request is passed over, so only other errors stop the run.
    if (!accepted && accepted.error().code != ImErrorCode::noSuchRequest) return accepted.error();
    return std::nullopt;
  }

  // Uploads the message's file into its body: a picture with its thumbnail and sizes.
  ImFailure attach(const std::string& sender, const std::filesystem::path& file, Json& body) {
    auto from = session(sender);
    if (!from) return from.error();
    // Pictures are converted and sent as two files; other types are uploaded unchanged below. A
    // body without a type counts as 0.
    if (intAt(body, "type").value_or(0) == static_cast<int>(ImBodyType::image)) {
      std::filesystem::path picture = scratch() / "picture.jpg", thumbnail = scratch() / "thumbnail.jpg";
      // The same two scratch names serve each picture in turn, which works because both files are
      // uploaded before the next one is prepared. An 800 x 400 source reports 800 and 400 as its
      // size and 200 and 100 as its thumbnail's.
      auto prepared = ImPicture::prepare(file, 0.8, picture, thumbnail);
      if (!prepared) return prepared.error();
      auto thumb = service_.upload(from.value(), thumbnail);
      if (!thumb) return thumb.error();
      body["thumbnail"] = thumb.value();
      body["width"] = prepared.value().size.width;
      body["height"] = prepared.value().size.height;
      body["thumbnailWidth"] = prepared.value().thumbnailSize.width;
      body["thumbnailHeight"] = prepared.value().thumbnailSize.height;
      auto uploaded = service_.upload(from.value(), picture);
      if (!uploaded) return uploaded.error();
      body["file"] = uploaded.value();
      return std::nullopt;
    }
    auto uploaded = service_.upload(from.value(), file);
    if (!uploaded) return uploaded.error();
    body["file"] = uploaded.value();
    return std::nullopt;
  }

 private:
  // The folder is made at the first picture, so a run without pictures leaves the disk alone, and
  // it lasts as long as the Seeder.
  const std::filesystem::path& scratch() {
    if (!scratch_) scratch_ = std::make_unique<TemporaryFolder>();
    return scratch_->path();
  }
  struct TemporaryFolder {
    TemporaryFolder() {
      std::string pattern = (std::filesystem::temp_directory_path() / "qzv-im-seed-XXXXXX").string();
      // mkdtemp replaces the X's inside the buffer it is given, so pattern holds the real folder
      // name afterwards. folder is set only on success, and the destructor removes nothing when it
      // is empty.
      if (::mkdtemp(pattern.data())) folder = pattern;
    }
    ~TemporaryFolder() {
      std::error_code ignored;
      if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    const std::filesystem::path& path() const { return folder; }
    std::filesystem::path folder;
  };

  ImTransport& service_;
  std::string appKey_;
  std::map<std::string, std::string> passwords_;
  std::map<std::string, std::string> sessions_;
  std::unique_ptr<TemporaryFolder> scratch_;
};

}  // namespace

ImResult<int> ImSampleConversations::seed(ImService& service, const std::string& appKey,
                                           const std::filesystem::path& accounts,
                                           const std::filesystem::path& conversations) {
  ImSampleTarget target;
  // Messages are recognised by the ids the service has recorded as delivered. The lambda refers to
  // service, which is fine because target is used only during this call.
  target.holds = [&service](const ImMessageId& id) { return service.hasMessage(id); };
  return seed(service, appKey, accounts, conversations, target);
}

ImResult<int> ImSampleConversations::seed(ImTransport& service, const std::string& appKey,
                                           const std::filesystem::path& accounts,
                                           const std::filesystem::path& conversations, const ImSampleTarget& target) {
  auto accountList = readJson(accounts);
  if (!accountList) return accountList.error();
  auto plan = readJson(conversations);
  if (!plan) return plan.error();
  std::map<std::string, std::string> passwords;
  for (const Json& account : accountList.value().value("accounts", Json::array()))
    passwords[textAt(account, "username")] = textAt(account, "password");

  // A target without a holds function counts every message as outstanding.
  auto holds = [&target](const Json& message) {
    return target.holds && target.holds(ImMessageId(textAt(message, "id")));
  };
  Json messages = Json::array();
  for (const Json& message : plan.value().value("messages", Json::array()))
    if (target.groups || !message.contains("group")) messages.push_back(message);
  // With nothing outstanding the run ends before any sign-in, so a later start costs only the
  // reading of the two files. A plan without messages ends here too, and its groups and buddies
  // are then not touched.
  bool pending = false;
  for (const Json& message : messages) pending = pending || !holds(message);
  if (!pending) return 0;

  Seeder seeder(service, appKey, std::move(passwords));
  std::map<std::string, std::string> groups;
  const Json noGroups = Json::array();
  for (const Json& entry : target.groups ? plan.value().value("groups", Json::array()) : noGroups) {
    auto id = seeder.group(entry);
    if (!id) return id.error();
    // Remembers the service's id under the script's key; the applications and messages below name
    // their groups by that key.
    groups[textAt(entry, "key")] = id.value();
  }
  for (const Json& entry : plan.value().value("buddies", Json::array()))
    if (auto error = seeder.befriend(entry)) return *error;
  // Owners and buddies are still signed in from the steps above. An application reaching such a
  // session would go to NoEvents instead of waiting for the owner.
  seeder.signOutAll();
  // The join applications waiting for the groups' owners.
  for (const Json& application : target.groups ? plan.value().value("applications", Json::array()) : noGroups) {
    auto from = seeder.session(textAt(application, "from"));
    if (!from) return from.error();
    auto result = service.call(from.value(), "group.apply",
                               Json{{"groupId", groups[textAt(application, "group")]},
                                    {"message", textAt(application, "message")}});
    if (!result) return result.error();
  }
  int sent = 0;
  for (const Json& message : messages) {
    std::string id = textAt(message, "id"), sender = textAt(message, "from");
    // Checked for each message, so a run that broke off halfway sends only the rest: with three
    // messages and the first one held, two are sent and 2 is returned.
    if (holds(message)) continue;
    Json body = message.value("body", Json::object());
    // File names are relative to the folder of the conversations file. The upload comes before the
    // send because the body must carry the ids it returns.
    if (std::string file = textAt(message, "file"); !file.empty())
      if (auto error = seeder.attach(sender, conversations.parent_path() / file, body)) return *error;
    Json ext = message.value("ext", Json());
    std::string to = textAt(message, "to");
    bool isGroup = message.contains("group");
    if (isGroup) {
      // The real group id exists only now, so it replaces the script's key both as the receiver
      // and inside the extension.
      to = groups[textAt(message, "group")];
      if (ext.is_object() && ext.contains("groupData")) ext["groupData"]["hx_group_id"] = to;
    }
    auto from = seeder.session(sender);
    if (!from) return from.error();
    auto result = service.call(from.value(), "message.send",
                               Json{{"id", id}, {"to", to}, {"isGroup", isGroup}, {"body", body}, {"ext", ext}});
    if (!result) return result.error();
    ++sent;
  }
  return sent;
}

}  // namespace qzv
