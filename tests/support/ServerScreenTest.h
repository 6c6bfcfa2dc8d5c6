// A ScreenTest whose client talks to the fake server, with the readers of
// what went to it.
#pragma once

#include "tests/support/ApiHarness.h"
#include "tests/support/FakeServer.h"
#include "tests/support/ui/ScreenTest.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qzv::test {

class ServerScreenTest : public ScreenTest {
 protected:
  explicit ServerScreenTest(double settleSeconds = 0.5) : ScreenTest(settleSeconds), server(installFakeServer(app())) {}

  // How many requests of server method `method` went out so far.
  std::size_t sent(std::string_view method) const { return server.requestsFor(method).size(); }
  // The requests of `method`, oldest first.
  std::vector<RecordedRequest> requests(std::string_view method) const { return server.requestsFor(method); }
  // The field `key` of the last request of `method`, or "(none)".
  std::string lastField(std::string_view method, std::string_view key) const { return server.lastField(method, key); }

  FakeServer& server;
};

}  // namespace qzv::test
