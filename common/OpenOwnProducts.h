// Opening contract: the member's own products ("我的商品"), owned by market;
// the caller pushes it on its stack. A titled placeholder stands in until it is
// built.
#pragma once

namespace qzv {

struct OpenOwnProducts {};

}  // namespace qzv
