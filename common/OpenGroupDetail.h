// Opening contract: a group's page, owned by social; the caller pushes it
// on its stack. The caller clears the loaded flag of the shared FindModel
// so that the page fetches the group.
#pragma once

#include "platform/core/Json.h"

namespace qzv {

struct OpenGroupDetail {
  Json groupDetail;  // the group summary (any dictionary with "group_id" and "group_name")
};

}  // namespace qzv
