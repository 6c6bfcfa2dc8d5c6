// Opening contract: the member's rights claims ("我的维权"), owned by orders;
// the caller pushes it on its stack. A titled placeholder stands in until it is
// built.
#pragma once

namespace qzv {

struct OpenClaimList {};

}  // namespace qzv
