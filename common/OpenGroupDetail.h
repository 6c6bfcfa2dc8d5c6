// Opening contract: a group's page, owned by social; the caller pushes it
// on its stack. The opener clears the shared social model's loaded flag, so
// the page fetches its group when it comes on screen. What it opens is of
// the kind BoardKinds::groupDetail.
#pragma once

#include "common/BoardKinds.h"
#include "platform/core/Json.h"

namespace qzv {

struct OpenGroupDetail {
  static constexpr std::string_view kind = BoardKinds::groupDetail;
  // The group summary: a group record or its "user_group" part, with
  // "group_id" (or only "hx_group_id", from a group chat) and "group_name".
  Json groupDetail;
  // Opened from the group's own chat: sending a message goes back to it.
  bool fromGroupChat = false;
};

}  // namespace qzv
