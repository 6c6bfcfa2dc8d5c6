// This machine's network interfaces, read from the system (getifaddrs) on
// every call. Interface names are the machine's own ("eth0", "wlan0"), so
// the phone's "en0" and "pdp_ip0" are found only where an interface bears
// that name. Owned by the Application; any thread.
#pragma once

#include "platform/device/NetworkInterfaces.h"

namespace qzv {

class Application;

class SystemNetworkInterfaces final : public NetworkInterfaces {
 public:
  explicit SystemNetworkInterfaces(Application&) {}

  AddressMap addresses() const override;
};

}  // namespace qzv
