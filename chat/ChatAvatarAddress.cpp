/*
 * Moves an avatar address onto the server's loopback origin by cutting both strings at the length
 * loopbackOrigin finds; an address that does not qualify is returned unchanged.
 */
#include "chat/ChatAvatarAddress.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace qzv {

namespace {

// The length of the "http://127.0.0.1:PORT" that `address` starts with,
// when a path or nothing follows it.
std::optional<std::size_t> loopbackOrigin(std::string_view address) {
  constexpr std::string_view host = "http://127.0.0.1:";
  if (!address.starts_with(host)) return std::nullopt;
  std::size_t end = host.size();
  while (end < address.size() && std::isdigit(static_cast<unsigned char>(address[end]))) ++end;
  // At least one port digit is required, and only "/" may follow: ":80x" is no origin.
  if (end == host.size() || (end < address.size() && address[end] != '/')) return std::nullopt;
  return end;
}

}  // namespace

std::string ChatAvatarAddress::shown(const std::string& address, const std::string& server) {
  const auto own = loopbackOrigin(server);
  if (!own) return address;
  const std::string base = server.substr(0, *own);
  // A leading "//" names a host of its own, so it is not a bare path.
  if (address.starts_with('/') && !address.starts_with("//")) return base + address;
  const auto origin = loopbackOrigin(address);
  // With the server on port 9000, "/a.png" on port 8000 becomes "/a.png" on port 9000.
  if (origin && *origin < address.size()) return base + address.substr(*origin);
  return address;
}

}  // namespace qzv
