// The member summary of a chat extension: "user_nick", "user_hxid",
// "user_id" and "user_imgs" copied unchanged from a member record (a key the
// record lacks is left out), and the readers every chat screen uses on such
// records: the avatar and the comparison of instant-messaging names.
// Stateless; any thread.
#pragma once

#include "platform/core/Json.h"

#include <string>
#include <string_view>

namespace qzv {

class ChatMemberSummary {
 public:
  // The summary of a member record (whole records and summaries alike).
  static Json from(const Json& record);
  // "img_url" of the first "user_imgs" item; "" when there is none.
  static std::string avatarOf(const Json& record);
  // Whether the record's "user_hxid" names `name`, compared in lower case; a
  // record without one matches nothing.
  static bool isNamed(const Json& record, std::string_view name);
  // Instant-messaging names are compared in lower case.
  static bool sameName(std::string_view a, std::string_view b);
};

}  // namespace qzv
