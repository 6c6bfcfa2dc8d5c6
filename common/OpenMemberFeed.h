// Opening contract: one member's feed page, opened with the feed's loaded flag
// cleared, owned by feed; the caller pushes it on its stack. A titled
// placeholder stands in until it is built.
#pragma once

#include <string>

#include "platform/core/Json.h"

namespace qzv {

struct OpenMemberFeed {
  std::string pid;     // the member's "user_id"; empty for the signed-in member's own feed
  Json user = Json();  // the member's record; null for the own feed
};

}  // namespace qzv
