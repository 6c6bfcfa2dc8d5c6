// The address at which a chat shows an avatar that a message's extension
// carries. An extension keeps the address its sender had when the message
// was sent: an address of a loopback development server
// ("http://127.0.0.1:PORT/path") or a bare path ("/path") names the server
// of the run that sent it, whose port is gone in a later run. While this
// client talks to such a loopback server too, the path is shown from this
// client's server; any other address, or any address while the server is
// not a loopback one, is shown as it came.
// Stateless; any thread.
#pragma once

#include <string>

namespace qzv {

class ChatAvatarAddress {
 public:
  // `address` as this client shows it, given its "server" setting.
  static std::string shown(const std::string& address, const std::string& server);
};

}  // namespace qzv
