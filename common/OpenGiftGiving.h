// Opening contract: the gift catalogue for giving to another member ("礼物"),
// owned by payment; the caller pushes it on its stack. A titled placeholder
// stands in until it is built.
#pragma once

#include <string>

namespace qzv {

struct OpenGiftGiving {
  std::string receiveId;  // the receiver's "user_id"
};

}  // namespace qzv
