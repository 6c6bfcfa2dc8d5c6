/*
 * Picks one address by walking a fixed list of interface and family keys over a single result of
 * addresses(), so list order alone decides which wins.
 */
#include "platform/device/NetworkInterfaces.h"

namespace qzv {

std::string NetworkInterfaces::preferredAddress(bool ipv4First) const {
  static const char* const kIpv4First[] = {"en0/ipv4", "en0/ipv6", "pdp_ip0/ipv4", "pdp_ip0/ipv6"};
  static const char* const kIpv6First[] = {"en0/ipv6", "en0/ipv4", "pdp_ip0/ipv6", "pdp_ip0/ipv4"};
  const AddressMap found = addresses();
  for (const char* key : ipv4First ? kIpv4First : kIpv6First)
    if (auto address = found.find(key); address != found.end()) return address->second;
  return "0.0.0.0";
}

}  // namespace qzv
