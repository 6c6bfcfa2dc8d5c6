// Opening contract: the member's orders ("我的订单"), opened with its loaded
// flag cleared, owned by orders; the caller pushes it on its stack. A titled
// placeholder stands in until it is built.
#pragma once

namespace qzv {

struct OpenOrderList {};

}  // namespace qzv
