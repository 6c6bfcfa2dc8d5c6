// The row heights of the two member pages (the own profile page and another
// member's page), one table for both, and the one test of a record's
// optional text that their cells share.
//
// Stateless. Any thread.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <string_view>

namespace qzv {

class MemberRows {
 public:
  // Whether `key` of `record` is present, not null and not the empty text.
  static bool hasText(const Json& record, std::string_view key);

  // The photo row: 320 with a background picture, else 80 for fewer than 5
  // photos and 160 for 5 or more.
  static Points photoRow(bool hasBackground, std::size_t photos);
  // The own page's groups strip: 50 a group plus 30.
  static Points ownGroupsRow(std::size_t groups);
  // Another member's products strip for `max_num` n: 40 below 1, 50n + 40
  // for 1 and 2, 140 from 3.
  static Points productsRow(long long count);
  // Another member's groups strip for `max_num` n: on the own page 50, 50n + 30,
  // 130; on another member's page 92, 50n + 60, 160.
  static Points groupsRow(long long count, bool isMe);

  static constexpr Points ownInfoRow = 370;
  static constexpr Points ownBottomRow = 230;
  static constexpr Points infoRow = 325;
  static constexpr Points bottomRow = 240;
  // One product or group row of a strip.
  static constexpr Points stripRow = 50;
  // A strip shows at most this many rows.
  static constexpr std::size_t stripRows = 2;
};

}  // namespace qzv
