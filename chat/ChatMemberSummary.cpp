/*
 * Reduces member records to the four keys a chat needs and reads avatars and names from them.
 */
#include "chat/ChatMemberSummary.h"

#include <algorithm>
#include <cctype>

namespace qzv {

Json ChatMemberSummary::from(const Json& record) {
  Json summary = Json::object();
  for (std::string_view key : {"user_nick", "user_hxid", "user_id", "user_imgs"})
    if (const Json* value = member(record, key)) summary[std::string(key)] = *value;
  return summary;
}

std::string ChatMemberSummary::avatarOf(const Json& record) {
  const Json* photos = member(record, "user_imgs");
  // The empty check must come before front(), which is undefined on an empty array.
  if (!photos || !photos->is_array() || photos->empty()) return {};
  return textAt(photos->front(), "img_url");
}

bool ChatMemberSummary::isNamed(const Json& record, std::string_view name) {
  const Json* hxid = member(record, "user_hxid");
  return hxid && !hxid->is_null() && sameName(asText(*hxid), name);
}

bool ChatMemberSummary::sameName(std::string_view a, std::string_view b) {
  // This form of std::equal also compares lengths, so "ab" does not match "abc". Taking unsigned
  // char keeps std::tolower within its allowed range.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace qzv
