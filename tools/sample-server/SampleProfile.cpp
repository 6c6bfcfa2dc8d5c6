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
constexpr EditedChoice editedChoices[] = {
    {"eid", "user_emotion", "qzv.user.emotion.get", "userEmotionArray", "em_id"},
    {"iid", "user_industry", "qzv.user.industry.get", "userIndustryArray", "in_id"},
};

}  // namespace

std::optional<Json> SampleProfile::choice(const char* listMethod, const char* listKey, const char* idKey,
                                          const std::string& id) const {
  const auto body = parseJson(replies_.replyFor(listMethod, {}).value_or("")).value_or(Json());
  const Json* list = member(body, listKey);
  if (!list || !list->is_array()) return std::nullopt;
  for (const Json& entry : *list)
    if (textAt(entry, idKey) == id) return entry;
  return std::nullopt;
}

std::optional<std::string> SampleProfile::answer(const std::string& method, const Params& params) {
  const bool edit = method == "qzv.user.info.edit";
  if (!edit && method != "qzv.user.info.get") return std::nullopt;
  const auto uid = params.find("uid");
  if (uid == params.end() || params.count("hxid")) return std::nullopt;
  auto body = parseJson(replies_.replyFor(method, params).value_or("")).value_or(Json());
  if (!body.is_object() || !body.contains("user") || textAt(body.value("msgInfo", Json::object()), "msg") != "Success")
    return std::nullopt;
  std::lock_guard lock(mutex_);
  Json& kept = edits_[uid->second];
  if (edit)
    for (const auto& [param, key] : editedFields)
      if (auto value = params.find(param); value != params.end()) kept[key] = value->second;
  if (edit)
    for (const EditedChoice& edited : editedChoices)
      if (auto value = params.find(edited.param); value != params.end())
        if (auto entry = choice(edited.listMethod, edited.listKey, edited.idKey, value->second)) kept[edited.key] = *entry;
  if (kept.is_object())
    for (auto it = kept.begin(); it != kept.end(); ++it) body["user"][it.key()] = it.value();
  return toJsonText(body);
}

}  // namespace qzv
