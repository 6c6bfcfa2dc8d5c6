/*
 * Computes row heights from counts and flags alone, so the same input gives the same height on
 * both pages.
 */
#include "profiles/MemberRows.h"

namespace qzv {

bool MemberRows::hasText(const Json& record, std::string_view key) {
  const Json* value = member(record, key);
  return value && !value->is_null() && !asText(*value).empty();
}

Points MemberRows::photoRow(bool hasBackground, std::size_t photos) {
  if (hasBackground) return 320;
  return photos < 5 ? 80 : 160;
}

Points MemberRows::ownGroupsRow(std::size_t groups) { return stripRow * static_cast<Points>(groups) + 30; }

Points MemberRows::productsRow(long long count) {
  if (count < 1) return 40;
  // Two rows already reach 50 * 2 + 40 = 140, the height kept for larger counts.
  if (count <= 2) return stripRow * static_cast<Points>(count) + 40;
  return 140;
}

Points MemberRows::groupsRow(long long count, bool isMe) {
  const Points base = isMe ? 30 : 60;
  if (count < 1) return isMe ? 50 : 92;
  // Two rows give 130 or 160, matching the fixed heights below.
  if (count <= 2) return stripRow * static_cast<Points>(count) + base;
  return isMe ? 130 : 160;
}

}  // namespace qzv
