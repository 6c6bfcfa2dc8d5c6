/*
 * Checks which address is preferred when several interfaces have one, and then what the machine's
 * real interfaces report. The first test feeds address maps to a fake, so its results do not
 * depend on the network. The second goes through installDeviceServices and checks form and not
 * values, since these differ between machines. Both rely on keys of the form interface/family.
 */
#include "platform/device/DeviceServices.h"
#include "platform/device/SystemNetworkInterfaces.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/FakeNetworkInterfaces.h"

#include <arpa/inet.h>
#include <net/if.h>

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(NetworkInterfacesTest, PreferredAddressFollowsTheInterfaceAndFamilyOrder) {
  using Map = NetworkInterfaces::AddressMap;
  const Map both = {{"en0/ipv4", "192.168.1.20"},
                    {"en0/ipv6", "fe80::1"},
                    {"pdp_ip0/ipv4", "10.1.2.3"},
                    {"pdp_ip0/ipv6", "2001:db8::7"}};
  struct Case {
    const char* name;
    Map interfaces;
    // The flag orders the two families within one interface; the interface still comes first. With
    // IPv4 preferred and just en0/ipv6 and pdp_ip0/ipv4 present, the answer is the en0 address.
    bool ipv4First;
    const char* address;
  } cases[] = {
      {"wi-fi first, IPv4", both, true, "192.168.1.20"},
      {"wi-fi first, IPv6", both, false, "fe80::1"},
      {"only a cellular IPv4", {{"pdp_ip0/ipv4", "10.1.2.3"}}, true, "10.1.2.3"},
      {"only a cellular IPv4, IPv6 preferred", {{"pdp_ip0/ipv4", "10.1.2.3"}}, false, "10.1.2.3"},
      {"wi-fi IPv6 beats cellular IPv4", {{"en0/ipv6", "fe80::1"}, {"pdp_ip0/ipv4", "10.1.2.3"}}, true, "fe80::1"},
      {"cellular IPv6 after cellular IPv4",
       {{"pdp_ip0/ipv6", "2001:db8::7"}, {"pdp_ip0/ipv4", "10.1.2.3"}},
       false,
       "2001:db8::7"},
      {"other interfaces do not count", {{"eth0/ipv4", "172.16.0.5"}, {"wlan0/ipv6", "fe80::2"}}, true, "0.0.0.0"},
      {"no address at all", {}, true, "0.0.0.0"},
  };
  test::TestApp app;
  test::FakeNetworkInterfaces network(app.app());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network.interfaces = c.interfaces;
    EXPECT_EQ(network.preferredAddress(c.ipv4First), c.address);
  }
}

TEST(NetworkInterfacesTest, ThisMachinesInterfacesAreUpNonLoopbackAndWellFormed) {
  test::TestApp app;
  installDeviceServices(app.app());
  NetworkInterfaces* network = app->find<NetworkInterfaces>();
  ASSERT_NE(network, nullptr);
  ASSERT_NE(dynamic_cast<SystemNetworkInterfaces*>(network), nullptr);

  NetworkInterfaces::AddressMap addresses = network->addresses();
  // A machine with nothing but a loopback has no entries to check, so the test is skipped and not
  // failed.
  if (addresses.empty()) GTEST_SKIP() << "no interface but the loopback is up";
  for (const auto& [key, address] : addresses) {
    SCOPED_TRACE(key + " = " + address);
    std::size_t slash = key.rfind('/');
    ASSERT_NE(slash, std::string::npos);
    // if_nametoindex gives 0 for a name that the system does not know as an interface.
    EXPECT_NE(if_nametoindex(key.substr(0, slash).c_str()), 0u);
    EXPECT_NE(key.substr(0, slash), "lo");
    std::string family = key.substr(slash + 1);
    // Sixteen bytes hold an IPv6 address, the larger of the two forms that inet_pton writes.
    unsigned char parsed[16];
    if (family == "ipv4") {
      EXPECT_EQ(inet_pton(AF_INET, address.c_str(), parsed), 1);
      // A search that may begin at position 0 alone is a prefix test: a result of 0 means the
      // address starts with "127.".
      EXPECT_NE(address.rfind("127.", 0), 0u);
    } else {
      EXPECT_EQ(family, "ipv6");
      // inet_pton rejects a zone suffix such as "%eth0", so link-local addresses have to come
      // without one.
      EXPECT_EQ(inet_pton(AF_INET6, address.c_str(), parsed), 1);
      EXPECT_NE(address, "::1");
    }
  }
}

}  // namespace
}  // namespace qzv
