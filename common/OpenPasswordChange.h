// Opening contract: the password change page, owned by accounts; the caller
// pushes it on its stack.
#pragma once

namespace qzv {

struct OpenPasswordChange {};

}  // namespace qzv
