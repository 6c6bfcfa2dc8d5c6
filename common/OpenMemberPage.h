// Opening contract: another member's page, owned by profiles; the caller
// pushes it on its stack. Registered once the member page is built.
#pragma once

#include <string>

namespace qzv {

struct OpenMemberPage {
  std::string uid;  // the member's "user_id"
};

}  // namespace qzv
