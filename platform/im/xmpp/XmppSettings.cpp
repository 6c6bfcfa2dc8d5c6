/*
 * Turns the build settings into an XmppSettings value, or into nothing when the host is missing or
 * the port unusable, and decides which hosts count as this machine. That one loopback test serves
 * both the server's host and plain http share addresses.
 */
#include "platform/im/xmpp/XmppSettings.h"

#include "platform/core/BuildSettings.h"

#include <arpa/inet.h>
#include <charconv>

namespace qzv {

std::optional<XmppSettings> XmppSettings::fromSettings(const BuildSettings& settings) {
  XmppSettings xmpp;
  xmpp.host = settings.textOr("im_xmpp_host", "");
  if (xmpp.host.empty()) return std::nullopt;
  std::string port = settings.textOr("im_xmpp_port", "5222");
  int value = 0;
  auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  // The whole text must be a number from 1 to 65535: "5222x" leaves a rest, and "0" and "65536"
  // are out of range.
  if (error != std::errc() || end != port.data() + port.size() || value <= 0 || value > 65535) return std::nullopt;
  xmpp.port = value;
  xmpp.domain = settings.textOr("im_xmpp_domain", xmpp.host);
  xmpp.shareDomain = settings.textOr("im_xmpp_share", "");
  xmpp.shareUrl = settings.textOr("im_xmpp_files", "");
  if (!xmpp.shareUrl.empty() && xmpp.shareUrl.back() != '/') xmpp.shareUrl += '/';
  // A refused address only turns file sharing off; the other settings stay usable.
  if (!isAllowedShareAddress(xmpp.shareUrl)) xmpp.shareUrl.clear();
  return xmpp;
}

bool XmppSettings::isLoopback() const { return isLoopbackHost(host); }

bool isAllowedShareAddress(std::string_view url) {
  const bool secure = url.rfind("https://", 0) == 0;
  if (!secure && url.rfind("http://", 0) != 0) return false;
  const std::size_t start = secure ? 8 : 7;
  // Without a path the count reaches past the end, and substr stops there.
  std::string_view host = url.substr(start, url.find_first_of("/?#", start) - start);
  if (host.empty() || host.find('@') != std::string_view::npos) return false;
  if (secure) return true;
  // An IPv6 host has colons of its own, so "[::1]:8080" is cut at the bracket, giving "::1".
  if (host.front() == '[') {
    std::size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    host = host.substr(1, close - 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return isLoopbackHost(std::string(host));
}

bool isLoopbackHost(const std::string& host) {
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

}  // namespace qzv
