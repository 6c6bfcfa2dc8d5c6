// Opening contract: the groups of one member ("群组"), owned by social; the
// caller pushes it on its stack. A titled placeholder stands in until it is
// built.
#pragma once

#include <string>

namespace qzv {

struct OpenMemberGroups {
  std::string uid;  // the member's "user_id"
};

}  // namespace qzv
