/*
 * Collects the numeric IPv4 and IPv6 addresses of the interfaces that are up, loopback left out,
 * and gives back an empty map when the system cannot list them.
 */
#include "platform/device/SystemNetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <memory>

namespace qzv {

NetworkInterfaces::AddressMap SystemNetworkInterfaces::addresses() const {
  AddressMap found;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return found;
  std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, &freeifaddrs);

  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // getifaddrs gives a null ifa_addr for an interface that has no address.
    if (!entry->ifa_addr || !entry->ifa_name) continue;
    if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    char text[INET6_ADDRSTRLEN] = {};
    const char* family = nullptr;
    if (entry->ifa_addr->sa_family == AF_INET) {
      const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
      if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) family = "ipv4";
    } else if (entry->ifa_addr->sa_family == AF_INET6) {
      const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
      if (inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text)) family = "ipv6";
    }
    // Keys look like "eth0/ipv4", so an interface keeps one entry per family; a further address of
    // the same family replaces the earlier one.
    if (family) found[std::string(entry->ifa_name) + "/" + family] = text;
  }
  return found;
}

}  // namespace qzv
