/*
 * Picks three fixed keys out of a group record; with none of them present the result is an empty
 * object, not null.
 */
#include "chat/ChatGroupSummary.h"

#include <string_view>

namespace qzv {

Json ChatGroupSummary::from(const Json& groupRecord) {
  Json summary = Json::object();
  for (std::string_view key : {"hx_group_id", "group_name", "group_imgs"})
    if (const Json* value = member(groupRecord, key)) summary[std::string(key)] = *value;
  return summary;
}

}  // namespace qzv
