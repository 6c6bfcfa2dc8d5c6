// Network interfaces for tests: the address map the test sets, read as the
// real service's would be.
#pragma once

#include "platform/device/NetworkInterfaces.h"

namespace qzv {
class Application;
}

namespace qzv::test {

class FakeNetworkInterfaces final : public NetworkInterfaces {
 public:
  explicit FakeNetworkInterfaces(Application&) {}
  AddressMap interfaces;

  AddressMap addresses() const override { return interfaces; }
};

}  // namespace qzv::test
