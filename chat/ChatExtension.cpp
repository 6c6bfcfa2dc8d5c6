/*
 * Builds the extensions of outgoing messages from the member and group summaries and reads them
 * back. The readers check the type of what they find, because an extension comes from another
 * client: a wrong type gives null or is skipped.
 */
#include "chat/ChatExtension.h"

#include "chat/ChatGroupSummary.h"
#include "chat/ChatMemberSummary.h"

namespace qzv {

Json ChatExtension::oneToOne(const Json& ownRecord, const Json& partnerRecord) {
  // The signed-in member comes first, the partner second.
  return Json{{"userData", Json::array({ChatMemberSummary::from(ownRecord), ChatMemberSummary::from(partnerRecord)})}};
}

Json ChatExtension::group(const Json& groupRecord, const Json& ownRecord) {
  return Json{{"groupData", ChatGroupSummary::from(groupRecord)}, {"userModel", ChatMemberSummary::from(ownRecord)}};
}

Json ChatExtension::userModel(const Json& ext) {
  const Json* model = member(ext, "userModel");
  return model && model->is_object() ? *model : Json();
}

std::vector<Json> ChatExtension::userData(const Json& ext) {
  std::vector<Json> entries;
  const Json* list = member(ext, "userData");
  if (list && list->is_array())
    for (const Json& entry : *list)
      if (entry.is_object()) entries.push_back(entry);
  return entries;
}

Json ChatExtension::groupData(const Json& ext) {
  const Json* data = member(ext, "groupData");
  return data && data->is_object() ? *data : Json();
}

std::vector<Json> ChatExtension::groupMembers(const Json& groupRecord) {
  std::vector<Json> users;
  const Json* list = member(groupRecord, "group_members");
  if (list && list->is_array())
    for (const Json& entry : *list)
      if (const Json* user = member(entry, "user"); user && user->is_object()) users.push_back(*user);
  return users;
}

bool ChatExtension::isPlayed(const Json& ext) {
  const Json* played = member(ext, "isPlayed");
  if (!played) return false;
  if (played->is_boolean()) return played->get<bool>();
  // A value that is not a boolean goes through asInt: 1 is played, while 0 or a value it cannot
  // read is not.
  return asInt(*played).value_or(0) != 0;
}

Json ChatExtension::withPlayed(const Json& ext, bool played) {
  // An `ext` that is not an object is replaced by an empty one, so the key has an object to go
  // into.
  Json copy = ext.is_object() ? ext : Json::object();
  copy["isPlayed"] = played;
  return copy;
}

}  // namespace qzv
