// The client the order and payment model tests run on: the fake server and
// signer, a stored member (id 10001, "小青") and the business fields of the
// last request.
#pragma once

#include "tests/support/ApiHarness.h"

#include <string>
#include <utility>
#include <vector>

namespace qzv::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

class MemberTestApp : public ApiTestApp {
 public:
  MemberTestApp();
  // Stores the member `id` as the signed-in one.
  void signIn(long long id);
  // The fields of the last request after the seven system values.
  Fields lastBusinessFields();
};

}  // namespace qzv::test
