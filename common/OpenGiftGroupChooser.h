// Opening contract: the gift picker's group chooser, a group's member list
// owned by social; the caller presents it on a stack of its own.
#pragma once

#include <string>

namespace qzv {

struct OpenGiftGroupChooser {
  // The group as the gift sheet knows it: its chat's `chatter`.
  std::string gid;
};

}  // namespace qzv
