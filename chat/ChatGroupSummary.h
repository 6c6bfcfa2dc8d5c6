// The group summary of a chat extension: "hx_group_id", "group_name" and
// "group_imgs" copied unchanged from a group record (a key the record lacks
// is left out). Stateless; any thread.
#pragma once

#include "platform/core/Json.h"

namespace qzv {

class ChatGroupSummary {
 public:
  static Json from(const Json& groupRecord);
};

}  // namespace qzv
