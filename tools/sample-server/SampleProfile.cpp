#include "tools/sample-server/SampleProfile.h"

namespace qzv {

namespace {

// Edit parameter -> the record's key.
constexpr std::pair<const char*, const char*> editedFields[] = {
    {"nick", "user_nick"}, {"birthday", "user_birthday"}, {"signature", "user_sign"}, {"hobby", "user_hobby"},
    {"addr", "user_addr"}, {"pos", "user_pos"},           {"home", "user_home"},      {"areas", "user_areas"},
};

}  // namespace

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
  if (kept.is_object())
    for (auto it = kept.begin(); it != kept.end(); ++it) body["user"][it.key()] = it.value();
  return toJsonText(body);
}

}  // namespace qzv
