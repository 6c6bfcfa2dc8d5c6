/*
 * Keeps a member's profile changes apart from the data folder and lays them over its record on
 * each read. answer() first offers the call to introduction(), which handles voice and video
 * files, and then deals with the profile edit and read. Both paths change one "profile" entry per
 * member, holding just the edited keys, and take the lock around reading and writing it. A nullopt
 * passes the call on to the server's next source.
 */
#include "tools/sample-server/SampleProfile.h"

namespace qzv {

namespace {

// Edit parameter -> the record's key.
constexpr std::pair<const char*, const char*> editedFields[] = {
    {"nick", "user_nick"}, {"birthday", "user_birthday"}, {"signature", "user_sign"}, {"hobby", "user_hobby"},
    {"addr", "user_addr"}, {"pos", "user_pos"},           {"home", "user_home"},      {"areas", "user_areas"},
};

// Edit parameter -> the record's choice object, found by its id in a list reply.
struct EditedChoice {
  const char* param;
  const char* key;
  const char* listMethod;
  const char* listKey;
  const char* idKey;
};
// The edit sends an id, but the record holds the whole list entry, so choice() looks it up in the
// reply of the named list call.
constexpr EditedChoice editedChoices[] = {
    {"eid", "user_emotion", "qzv.user.emotion.get", "userEmotionArray", "em_id"},
    {"iid", "user_industry", "qzv.user.industry.get", "userIndustryArray", "in_id"},
};


// The introduction calls: method, record key, file part, file name (none for a delete).
struct Introduction {
  const char* method;
  const char* key;
  const char* part;
  const char* fileName;
};
// A null part marks a delete, and introduction() tests it before it uses the file name.
constexpr Introduction introductions[] = {
    {"qzv.user.audio.upload", "user_audio", "audio", "userAudio.mp3"},
    {"qzv.user.video.upload", "user_vedio", "video", "capturedvideo.mp4"},
    {"qzv.user.audio.del", "user_audio", nullptr, nullptr},
    {"qzv.user.video.del", "user_vedio", nullptr, nullptr},
};

// The number becomes part of a file path, so only 1 to 20 digits pass.
bool isMemberNumber(const std::string& uid) {
  return !uid.empty() && uid.size() <= 20 && uid.find_first_not_of("0123456789") == std::string::npos;
}

bool accepted(const Json& body) {
  return body.is_object() && textAt(body.value("msgInfo", Json::object()), "msg") == "Success";
}

}  // namespace

std::optional<Json> SampleProfile::choice(const char* listMethod, const char* listKey, const char* idKey,
                                          const std::string& id) const {
  const auto body = parseJson(replies_.replyFor(listMethod, {}).value_or("")).value_or(Json());
  const Json* list = member(body, listKey);
  // A missing or unreadable list is treated like an unknown id.
  if (!list || !list->is_array()) return std::nullopt;
  for (const Json& entry : *list)
    if (textAt(entry, idKey) == id) return entry;
  return std::nullopt;
}


std::optional<std::string> SampleProfile::introduction(const std::string& method, const std::string& uid,
                                                       const Files& files) {
  for (const Introduction& call : introductions) {
    if (method != call.method) continue;
    auto body = parseJson(replies_.replyFor(method, {{"uid", uid}}).value_or("")).value_or(Json());
    if (!accepted(body)) return std::nullopt;
    // editsOf() and put() must share one lock, or two calls for the same member could lose an
    // edit.
    std::lock_guard lock(mutex_);
    Json edits = editsOf(uid);
    if (!call.part) {
      // Stored as empty text rather than erased, since without the key the folder's own address
      // would show again.
      edits[call.key] = "";
      store_.put("profile", uid, edits);
      return toJsonText(body);
    }
    auto file = files.find(call.part);
    if (file == files.end()) return toJsonText(Json{{"msgInfo", {{"msg", "Failure"}, {"msgdetail", "没有文件"}}}});
    // Fixed per member and kind: the voice file of "10001" is "/uploads/10001/userAudio.mp3".
    const std::string path = std::string(uploadsPath) + uid + "/" + call.fileName;
    store_.keepFile(path, file->second);
    edits[call.key] = "{{server}}" + path;
    store_.put("profile", uid, edits);
    body["url"] = "{{server}}" + path;
    return toJsonText(body);
  }
  return std::nullopt;
}

// A kept value that is not an object counts as no edits, so callers can set keys on the result.
Json SampleProfile::editsOf(const std::string& uid) {
  Json edits = store_.get("profile", uid).value_or(Json::object());
  return edits.is_object() ? edits : Json::object();
}

std::optional<std::string> SampleProfile::answer(const std::string& method, const Params& params, const Files& files) {
  // Only a member number names a kept file; any other "uid" gets the folder's reply.
  const auto owner = params.find("uid");
  // For methods outside the introduction table this yields nullopt and the call goes on below.
  if (owner != params.end() && isMemberNumber(owner->second))
    if (auto answered = introduction(method, owner->second, files)) return answered;
  const bool edit = method == "qzv.user.info.edit";
  if (!edit && method != "qzv.user.info.get") return std::nullopt;
  const auto uid = params.find("uid");
  // A read that names "hxid" is left to the folder even when "uid" is there too.
  if (uid == params.end() || params.count("hxid")) return std::nullopt;
  auto body = parseJson(replies_.replyFor(method, params).value_or("")).value_or(Json());
  if (!accepted(body) || !body.contains("user")) return std::nullopt;
  std::lock_guard lock(mutex_);
  Json kept = editsOf(uid->second);
  // Only parameters that were sent replace kept values; the others stay as they were.
  if (edit)
    for (const auto& [param, key] : editedFields)
      if (auto value = params.find(param); value != params.end()) kept[key] = value->second;
  // An id that is not in its list leaves the earlier choice standing.
  if (edit)
    for (const EditedChoice& edited : editedChoices)
      if (auto value = params.find(edited.param); value != params.end())
        if (auto entry = choice(edited.listMethod, edited.listKey, edited.idKey, value->second)) kept[edited.key] = *entry;
  // Put before the merge below, so the store holds the edits alone and unedited fields still
  // follow the folder.
  if (edit) store_.put("profile", uid->second, kept);
  for (auto it = kept.begin(); it != kept.end(); ++it) body["user"][it.key()] = it.value();
  return toJsonText(body);
}

}  // namespace qzv
