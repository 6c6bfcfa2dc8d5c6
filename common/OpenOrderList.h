// Opening contract: the member's orders ("我的订单"), opened with its loaded
// flag cleared, owned by orders; the caller pushes it on its stack. A titled
// placeholder stands in until it is built.
// What it opens is of the kind BoardKinds::orderList.
#pragma once

#include "common/BoardKinds.h"

namespace qzv {

struct OpenOrderList {
  static constexpr std::string_view kind = BoardKinds::orderList;
};

}  // namespace qzv
