/*
 * Builds and reads the JSON of messages, groups, buddies, push options and errors. The readers
 * fetch members through small checking helpers and hand out a record only when the required ones
 * are usable, so one bad list element rejects the whole list; flags are more lenient and fall back
 * to a default. Both forms of a body share one decoder: the stored form is the wire form plus
 * local file names and states, read with a looser rule for the file id. errorFromWire differs from
 * the other readers in that it answers an error whatever it is given.
 */
#include "platform/im/ImJsonCodec.h"

#include <cmath>
#include <limits>

namespace qzv::imjson {

namespace {

// An absent member and one of another kind both give nullopt, which suits required text; an empty
// string still passes.
std::optional<std::string> stringAt(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// A string member, or "" when absent; nullopt when present but not a string.
std::optional<std::string> optionalStringAt(const Json& object, std::string_view key) {
  const Json* value = member(object, key);
  // A JSON null counts as absent here, whereas stringAt refuses it.
  if (!value || value->is_null()) return std::string();
  if (!value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// Both bounds are inclusive. A number written with a fraction, even 3.0, is not an integer to the
// JSON library and is refused.
std::optional<long long> integerAt(const Json& object, std::string_view key, long long low, long long high) {
  const Json* value = member(object, key);
  if (!value || !value->is_number_integer()) return std::nullopt;
  long long number = value->get<long long>();
  if (number < low || number > high) return std::nullopt;
  return number;
}

std::optional<double> numberAt(const Json& object, std::string_view key, double low, double high) {
  const Json* value = member(object, key);
  if (!value || !value->is_number()) return std::nullopt;
  double number = value->get<double>();
  // A NaN would slip through both range comparisons, since each is false for it, so finiteness is
  // tested as well.
  if (!std::isfinite(number) || number < low || number > high) return std::nullopt;
  return number;
}

bool boolAt(const Json& object, std::string_view key, bool fallback) {
  const Json* value = member(object, key);
  // A flag of the wrong kind does not reject the record: 1 or "true" reads as the fallback.
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}

// A file id: absent or empty when the file was not uploaded.
std::optional<std::string> fileIdAt(const Json& object, std::string_view key) {
  auto id = optionalStringAt(object, key);
  // isSafeImToken refuses empty text, so an empty id has to be let through before it is asked.
  if (!id || (!id->empty() && !isSafeImToken(*id))) return std::nullopt;
  return id;
}

// 65536 pixels a side, which fits an int, so the casts in decodeBody lose nothing.
constexpr long long maxPixels = 1 << 16;

// A name of a file inside the store's folder (or none).
bool isPlainFileName(const std::string& name) {
  // A slash or one of the two dot names would make the joined path point at something other than
  // an entry of the folder.
  return name.empty() || (name.find('/') == std::string::npos && name != "." && name != "..");
}

}  // namespace

// The type decides which members are written, and decodeBody expects the same set for that type. A
// member added here needs its counterpart there, or it is lost on reading.
Json bodyToWire(const ImMessageBody& body) {
  Json wire = {{"type", static_cast<int>(body.type)}};
  switch (body.type) {
    case ImBodyType::text:
      wire["text"] = body.text;
      break;
    case ImBodyType::image:
      wire["file"] = body.remotePath;
      wire["thumbnail"] = body.thumbnailRemotePath;
      wire["name"] = body.displayName;
      wire["width"] = body.size.width;
      wire["height"] = body.size.height;
      wire["thumbnailWidth"] = body.thumbnailSize.width;
      wire["thumbnailHeight"] = body.thumbnailSize.height;
      break;
    case ImBodyType::video:
      wire["file"] = body.remotePath;
      wire["name"] = body.displayName;
      break;
    case ImBodyType::location:
      wire["latitude"] = body.coordinate.latitude;
      wire["longitude"] = body.coordinate.longitude;
      wire["address"] = body.address;
      break;
    case ImBodyType::voice:
      wire["file"] = body.remotePath;
      wire["name"] = body.displayName;
      wire["duration"] = body.duration;
      break;
  }
  return wire;
}

namespace {

// A body's content; a file id is required of a body that travels, while a
// stored own body may not have been uploaded yet.
std::optional<ImMessageBody> decodeBody(const Json& value, bool requireFileId) {
  if (!value.is_object()) return std::nullopt;
  // 1 to 5 are exactly the ImBodyType values, so the cast below yields a real enumerator and the
  // switch covers it.
  auto type = integerAt(value, "type", 1, 5);
  if (!type) return std::nullopt;
  ImMessageBody body;
  body.type = static_cast<ImBodyType>(*type);
  switch (body.type) {
    case ImBodyType::text: {
      auto text = stringAt(value, "text");
      // Empty text rejects the body, while an empty or absent address of a location is accepted.
      if (!text || text->empty()) return std::nullopt;
      body.text = *text;
      return body;
    }
    case ImBodyType::location: {
      auto latitude = numberAt(value, "latitude", -90, 90);
      auto longitude = numberAt(value, "longitude", -180, 180);
      auto address = optionalStringAt(value, "address");
      if (!latitude || !longitude || !address) return std::nullopt;
      body.coordinate = ImCoordinate{*latitude, *longitude};
      body.address = *address;
      return body;
    }
    // The three file types leave the switch because they share the members read after it.
    case ImBodyType::image:
    case ImBodyType::video:
    case ImBodyType::voice:
      break;
  }
  auto file = fileIdAt(value, "file");
  auto name = optionalStringAt(value, "name");
  // An absent id arrives as an empty string, not as nullopt. A voice body without "file" therefore
  // fails here for bodyFromWire, which passes true, and goes on for bodyFromStore, which passes
  // false.
  if (!file || (requireFileId && file->empty()) || !name) return std::nullopt;
  body.remotePath = *file;
  body.displayName = *name;
  // A body from the wire has no file on the device yet, so it starts as waiting to be fetched.
  // bodyFromStore replaces this with the stored state.
  body.downloadState = ImDownloadState::downloading;
  if (body.type == ImBodyType::image) {
    auto thumbnail = fileIdAt(value, "thumbnail");
    auto width = integerAt(value, "width", 0, maxPixels);
    auto height = integerAt(value, "height", 0, maxPixels);
    auto thumbnailWidth = integerAt(value, "thumbnailWidth", 0, maxPixels);
    auto thumbnailHeight = integerAt(value, "thumbnailHeight", 0, maxPixels);
    // The four sizes must be present even when they are 0; one missing number rejects the picture.
    // An empty thumbnail id does not.
    if (!thumbnail || !width || !height || !thumbnailWidth || !thumbnailHeight) return std::nullopt;
    body.thumbnailRemotePath = *thumbnail;
    body.size = ImSize{static_cast<int>(*width), static_cast<int>(*height)};
    body.thumbnailSize = ImSize{static_cast<int>(*thumbnailWidth), static_cast<int>(*thumbnailHeight)};
    // Without an id there is no thumbnail to fetch, so the state is failed from the start and not
    // waiting.
    body.thumbnailDownloadState =
        body.thumbnailRemotePath.empty() ? ImDownloadState::failed : ImDownloadState::downloading;
  }
  if (body.type == ImBodyType::voice) {
    // From 0 to 86400 seconds, which is one day.
    auto duration = integerAt(value, "duration", 0, 24 * 3600);
    if (!duration) return std::nullopt;
    body.duration = static_cast<int>(*duration);
  }
  return body;
}

}  // namespace

std::optional<ImMessageBody> bodyFromWire(const Json& value) { return decodeBody(value, true); }

Json bodyToStore(const ImMessageBody& body) {
  // Starting from the wire form lets decodeBody read the stored form too.
  Json stored = bodyToWire(body);
  if (body.hasFile()) {
    // Just the last path component is kept: "/a/files/x.jpg" is stored as "x.jpg", and
    // bodyFromStore joins that to the folder it is given. The folder may thus move between runs,
    // but the file has to lie directly in it to be found again.
    stored["local"] = body.localPath.filename().string();
    stored["state"] = static_cast<int>(body.downloadState);
  }
  if (body.type == ImBodyType::image) {
    stored["thumbnailLocal"] = body.thumbnailLocalPath.filename().string();
    stored["thumbnailState"] = static_cast<int>(body.thumbnailDownloadState);
  }
  return stored;
}

std::optional<ImMessageBody> bodyFromStore(const Json& value, const std::filesystem::path& filesFolder) {
  auto body = decodeBody(value, false);
  if (!body) return std::nullopt;
  if (body->hasFile()) {
    auto local = optionalStringAt(value, "local");
    // 0 to 2 are the ImDownloadState values; the same range guards the thumbnail's state below.
    auto state = integerAt(value, "state", 0, 2);
    if (!local || !isPlainFileName(*local) || !state) return std::nullopt;
    // Joining an empty name would give the folder's own path, so a body without a local file keeps
    // an empty path.
    if (!local->empty()) body->localPath = filesFolder / *local;
    body->downloadState = static_cast<ImDownloadState>(*state);
  }
  // A picture passes through both blocks, because hasFile() is true for it as well.
  if (body->type == ImBodyType::image) {
    auto local = optionalStringAt(value, "thumbnailLocal");
    auto state = integerAt(value, "thumbnailState", 0, 2);
    if (!local || !isPlainFileName(*local) || !state) return std::nullopt;
    if (!local->empty()) body->thumbnailLocalPath = filesFolder / *local;
    body->thumbnailDownloadState = static_cast<ImDownloadState>(*state);
  }
  return body;
}

// The receiver is passed in because the conversation names the partner, who can also be the
// sender. The message must have a body. Read and delivery states do not travel, and a message
// without an extension writes a null "ext", which messageFromWire accepts.
Json messageToWire(const ImMessage& message, const std::string& to) {
  return Json{{"id", message.id.text()},
              {"from", message.from.text()},
              {"to", to},
              {"isGroup", message.isGroup()},
              {"timestamp", message.timestamp},
              {"body", bodyToWire(message.body())},
              {"ext", message.ext()}};
}

std::optional<ImMessage> messageFromWire(const Json& value, const ImUserName& self) {
  if (!value.is_object()) return std::nullopt;
  auto id = stringAt(value, "id");
  auto from = stringAt(value, "from");
  auto to = stringAt(value, "to");
  auto timestamp = integerAt(value, "timestamp", 0, std::numeric_limits<long long>::max());
  const Json* body = member(value, "body");
  const Json* ext = member(value, "ext");
  if (!id || !isSafeImToken(*id) || !from || !to || !timestamp || !body) return std::nullopt;
  // The extension is optional, but an array, string or number in its place rejects the message.
  if (ext && !ext->is_object() && !ext->is_null()) return std::nullopt;
  auto decoded = bodyFromWire(*body);
  if (!decoded) return std::nullopt;
  ImMessage message;
  message.id = ImMessageId(*id);
  message.from = ImUserName(*from);
  // The constructor has already lower-cased the name, so "Alice" passes and still equals an own
  // name "alice" in the comparison below.
  if (!message.from.isValid()) return std::nullopt;
  bool isGroup = boolAt(value, "isGroup", false);
  if (isGroup) {
    // A group id is checked as a token because it keeps its case and follows other rules than a
    // user name.
    if (!isSafeImToken(*to)) return std::nullopt;
    message.conversation = ImConversationId::withGroup(ImGroupId(*to));
  } else {
    // For the account "bob", a message from "alice" to "bob" and one from "bob" to "alice" both
    // end up in the conversation with "alice".
    ImUserName receiver(*to);
    // One's own message seen from the receiving side names the receiver; a
    // message for this account names its sender as the partner.
    message.conversation = ImConversationId::withUser(message.from == self ? receiver : message.from);
  }
  message.timestamp = *timestamp;
  if (ext) message.setExt(*ext);
  message.bodies.push_back(std::move(*decoded));
  return message;
}

// isPublic is not written, since groupFromWire derives it from the style and the two cannot
// disagree.
Json groupToWire(const ImGroup& group) {
  return Json{{"id", group.groupId.text()},
              {"subject", group.subject},
              {"description", group.description},
              {"owner", group.owner.text()},
              {"occupants", idsToWire(group.occupants)},
              {"bans", idsToWire(group.bans)},
              {"style", static_cast<int>(group.style)},
              {"maxUsers", group.maxUsers},
              {"occupantsCount", group.occupantsCount},
              {"pushEnabled", group.isPushEnabled},
              {"blocked", group.isBlocked}};
}

std::optional<ImGroup> groupFromWire(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  auto id = stringAt(value, "id");
  auto subject = optionalStringAt(value, "subject");
  auto description = optionalStringAt(value, "description");
  auto owner = stringAt(value, "owner");
  // 0 to 3 are the ImGroupStyle values. The limit of a million on the two counts below keeps them
  // within an int.
  auto style = integerAt(value, "style", 0, 3);
  auto maxUsers = integerAt(value, "maxUsers", 0, 1'000'000);
  auto count = integerAt(value, "occupantsCount", 0, 1'000'000);
  const Json* occupants = member(value, "occupants");
  const Json* bans = member(value, "bans");
  // The two lists are not required: when absent they stay empty. Absent subject and description
  // read as empty text.
  if (!id || !isSafeImToken(*id) || !subject || !description || !owner || !style || !maxUsers || !count)
    return std::nullopt;
  ImGroup group;
  group.groupId = ImGroupId(*id);
  group.subject = *subject;
  group.description = *description;
  group.owner = ImUserName(*owner);
  group.style = static_cast<ImGroupStyle>(*style);
  group.isPublic = isPublicStyle(group.style);
  group.maxUsers = static_cast<int>(*maxUsers);
  // The count is taken as sent and not from the list, which is empty for a group fetched without
  // its occupants.
  group.occupantsCount = static_cast<int>(*count);
  group.isPushEnabled = boolAt(value, "pushEnabled", true);
  group.isBlocked = boolAt(value, "blocked", false);
  if (occupants) {
    auto names = namesFromWire(*occupants);
    if (!names) return std::nullopt;
    group.occupants = std::move(*names);
  }
  if (bans) {
    auto names = namesFromWire(*bans);
    if (!names) return std::nullopt;
    group.bans = std::move(*names);
  }
  return group;
}

// One unreadable group discards the whole list, so a caller does not mistake a partial list for a
// full one. An empty array gives an empty list, which is distinct from nullopt.
std::optional<std::vector<ImGroup>> groupsFromWire(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<ImGroup> groups;
  for (const auto& item : value) {
    auto group = groupFromWire(item);
    if (!group) return std::nullopt;
    groups.push_back(std::move(*group));
  }
  return groups;
}

Json buddyToWire(const ImBuddy& buddy) {
  return Json{{"username", buddy.username.text()},
              {"followState", static_cast<int>(buddy.followState)},
              {"pendingApproval", buddy.isPendingApproval}};
}

// Fails as a whole, like groupsFromWire. Name and follow state are required of each entry, while a
// missing "pendingApproval" reads as false.
std::optional<std::vector<ImBuddy>> buddiesFromWire(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<ImBuddy> buddies;
  for (const auto& item : value) {
    auto name = stringAt(item, "username");
    auto state = integerAt(item, "followState", 0, 1);
    if (!name || !state) return std::nullopt;
    buddies.push_back(ImBuddy{ImUserName(*name), static_cast<ImFollowState>(*state),
                              boolAt(item, "pendingApproval", false)});
  }
  return buddies;
}

Json pushOptionsToWire(const ImPushOptions& options) {
  return Json{{"noDisturbing", options.noDisturbing},
              {"noDisturbStartHour", options.noDisturbStartHour},
              {"noDisturbEndHour", options.noDisturbEndHour},
              {"displayStyle", static_cast<int>(options.displayStyle)},
              {"nickname", options.nickname}};
}

std::optional<ImPushOptions> pushOptionsFromWire(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  // Each hour is checked on its own, with -1 and 24 included. The start may lie after the end, so
  // 22 to 7 is accepted.
  auto start = integerAt(value, "noDisturbStartHour", -1, 24);
  auto end = integerAt(value, "noDisturbEndHour", -1, 24);
  auto style = integerAt(value, "displayStyle", 0, 1);
  auto nickname = optionalStringAt(value, "nickname");
  if (!start || !end || !style || !nickname) return std::nullopt;
  ImPushOptions options;
  options.noDisturbing = boolAt(value, "noDisturbing", false);
  options.noDisturbStartHour = static_cast<int>(*start);
  options.noDisturbEndHour = static_cast<int>(*end);
  options.displayStyle = static_cast<ImPushDisplayStyle>(*style);
  options.nickname = *nickname;
  return options;
}

Json errorToWire(const ImError& error) {
  return Json{{"code", static_cast<int>(error.code)}, {"description", error.description}};
}

// A failure report that cannot be read must still count as a failure, so a missing code becomes
// transferFailed. A code number without an enumerator is carried along unchanged.
ImError errorFromWire(const Json& value) {
  auto code = intAt(value, "code");
  return ImError::make(code ? static_cast<ImErrorCode>(*code) : ImErrorCode::transferFailed,
                       textAt(value, "description"));
}

// Names are lower-cased before they are checked, and order and duplicates are kept: ["Bob",
// "alice"] gives "bob", "alice". One invalid name rejects the list.
std::optional<std::vector<ImUserName>> namesFromWire(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<ImUserName> names;
  for (const auto& item : value) {
    if (!item.is_string()) return std::nullopt;
    ImUserName name(item.get<std::string>());
    if (!name.isValid()) return std::nullopt;
    names.push_back(std::move(name));
  }
  return names;
}

// Ids keep their case, unlike names, so "G1" and "g1" remain two groups.
std::optional<std::vector<ImGroupId>> groupIdsFromWire(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<ImGroupId> ids;
  for (const auto& item : value) {
    if (!item.is_string() || !isSafeImToken(item.get<std::string>())) return std::nullopt;
    ids.emplace_back(item.get<std::string>());
  }
  return ids;
}

}  // namespace qzv::imjson
