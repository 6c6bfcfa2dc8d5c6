// The client the payment model tests run on: the fake server and signer, a
// stored member (id 10001), a message settled or the test failed, and the
// business fields of the last request.
#pragma once

#include "tests/support/ApiHarness.h"

#include <string>
#include <utility>
#include <vector>

namespace qzv::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

class PaymentTestApp : public ApiTestApp {
 public:
  PaymentTestApp();
  void settleOrFail(const ApiMessagePtr& message);
  // The fields of the last request after the seven system values.
  Fields lastBusinessFields();
  // Stores the member `id` as the signed-in one.
  void signIn(long long id);
};

}  // namespace qzv::test
