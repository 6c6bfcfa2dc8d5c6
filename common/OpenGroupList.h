// Opening contract: the list of all groups, owned by social; the caller
// pushes it on its stack.
#pragma once

namespace qzv {

struct OpenGroupList {};

}  // namespace qzv
