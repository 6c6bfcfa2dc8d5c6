// Small helpers of the WeChat payment: hex digests of a text's UTF-8 bytes
// and the device's addresses (the Application's NetworkInterfaces).
// Stateless; main-loop thread (the addresses), any thread (the digests).
#pragma once

#include "platform/device/NetworkInterfaces.h"

#include <string>

namespace qzv {

class Application;

class CommonUtil {
 public:
  // MD5 as 32 lower-case hexadecimal characters; empty when the digest is
  // unavailable (libcrypto not loaded), as for SHA-1.
  static std::string md5(const std::string& text);
  // SHA-1 as 40 lower-case hexadecimal characters.
  static std::string sha1(const std::string& text);
  // Every "<interface>/ipv4" and "<interface>/ipv6" address of an interface
  // that is up and not a loopback; empty when none (or no interfaces service).
  static NetworkInterfaces::AddressMap getIPAddresses(Application& app);
  // The first of "en0" and "pdp_ip0"'s addresses, IPv4 before IPv6 when
  // `ipv4First`; "0.0.0.0" when none.
  static std::string getIPAddress(Application& app, bool ipv4First);
};

}  // namespace qzv
