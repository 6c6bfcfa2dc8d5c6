// Opening contract: a group's page, owned by social; the caller pushes it
// on its stack. Registered once the group page is built.
#pragma once

#include "platform/core/Json.h"

namespace qzv {

struct OpenGroupDetail {
  Json groupDetail;  // the group summary (a group record or its "user_group" part)
};

}  // namespace qzv
