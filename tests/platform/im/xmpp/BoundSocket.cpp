/*
 * Binds in the constructor and closes in the destructor, so an object that exists holds its port.
 */
#include "tests/platform/im/xmpp/BoundSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace qzv::test {

BoundSocket::BoundSocket(std::uint32_t address, int port, bool listening)
    : sock_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(address);
  where.sin_port = htons(static_cast<std::uint16_t>(port));
  // As servers do: connections of an earlier holder that linger do not stop it.
  int on = 1;
  ::setsockopt(sock_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Tests the descriptor first, so a failed ::socket ends in the same exception as a failed bind.
  if (sock_ < 0 || ::bind(sock_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
      (listening && ::listen(sock_, 4) != 0)) {
    // A constructor that throws gets no destructor call, so the socket is closed here.
    if (sock_ >= 0) ::close(sock_);
    throw std::runtime_error("cannot bind port " + std::to_string(port));
  }
}

BoundSocket::~BoundSocket() { ::close(sock_); }

}  // namespace qzv::test
