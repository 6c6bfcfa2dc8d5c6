// Opening contract: the member's black list, owned by social; the caller
// pushes it on its stack.
#pragma once

namespace qzv {

struct OpenBlacklist {};

}  // namespace qzv
