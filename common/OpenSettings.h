// Opening contract: the settings page of the signed-in member, owned by the
// shell; the caller pushes it on its stack.
#pragma once

namespace qzv {

struct OpenSettings {};

}  // namespace qzv
