// What the gift-quantity popup tells the board that opened it: the count
// chosen for a gift ({"num": the count text, "gid": the gift's id}), or
// that it was cancelled. A touch beside the popup tells it nothing.
#pragma once

#include "platform/core/Json.h"

namespace qzv {

class PopDelegate {
 public:
  virtual void commitGiftInfo(const Json& info) = 0;
  virtual void cancelGiftPop() = 0;

 protected:
  ~PopDelegate() = default;
};

}  // namespace qzv
