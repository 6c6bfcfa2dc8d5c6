// The device's network interfaces and their addresses, for a payment
// request that names the address it comes from. An Application service
// (app.install<NetworkInterfaces>()); any thread may read it.
#pragma once

#include <map>
#include <string>

namespace qzv {

class NetworkInterfaces {
 public:
  // Address texts keyed by the interface name joined with "/ipv4" or
  // "/ipv6" ("en0/ipv4" → "192.168.1.20").
  using AddressMap = std::map<std::string, std::string>;

  virtual ~NetworkInterfaces() = default;

  // The IPv4 and IPv6 address of every interface that is up and not a
  // loopback; a later address of the same interface and family replaces an
  // earlier one. Empty when there is none.
  virtual AddressMap addresses() const = 0;

  // The first address found among "en0/ipv4", "en0/ipv6", "pdp_ip0/ipv4",
  // "pdp_ip0/ipv6", or with each interface's families swapped when
  // `ipv4First` is false; "0.0.0.0" when none is there.
  std::string preferredAddress(bool ipv4First) const;
};

}  // namespace qzv
