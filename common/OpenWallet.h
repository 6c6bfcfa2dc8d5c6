// Opening contract: the member's wallet ("我的钱包"), owned by payment; the
// caller pushes it on its stack. A titled placeholder stands in until it is
// built.
#pragma once

namespace qzv {

struct OpenWallet {};

}  // namespace qzv
