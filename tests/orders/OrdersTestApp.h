// The client the order tests run on: the fake server and signer, a stored
// member (id 10001) and helpers to send a message and read what went out.
#pragma once

#include "tests/support/ApiHarness.h"

#include <string>
#include <utility>
#include <vector>

namespace qzv::test {

using Fields = std::vector<std::pair<std::string, std::string>>;

class OrdersTestApp : public ApiTestApp {
 public:
  OrdersTestApp();
  // Settles `message`, failing the test when it does not settle.
  void settleOrFail(const ApiMessagePtr& message);
  // The fields of the last request after the seven system values.
  Fields lastBusinessFields();
};

}  // namespace qzv::test
