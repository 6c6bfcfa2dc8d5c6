// Opening contract: the trade-notice list of the message centre, owned by
// orders; the caller pushes it on its stack.
#pragma once

namespace qzv {

struct OpenTradeNotices {};

}  // namespace qzv
