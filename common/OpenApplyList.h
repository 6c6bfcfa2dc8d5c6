// Opening contract: the shared list of incoming instant-messaging friend and
// group requests, owned by social; the caller pushes it on its stack.
#pragma once

namespace qzv {

struct OpenApplyList {};

}  // namespace qzv
