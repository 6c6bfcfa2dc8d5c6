// Opening contract: the e-mail page of the signed-in member, owned by
// accounts: the bound address when there is one, else binding an address.
// The caller pushes it on its stack.
#pragma once

#include <string>

namespace qzv {

struct OpenEmailBinding {
  bool bound = false;  // whether an address is bound
  std::string email;   // the bound address
};

}  // namespace qzv
