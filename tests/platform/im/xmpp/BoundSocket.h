// A TCP socket bound to a port, as another program's would be: listening or
// only bound, on one IPv4 address; closed with the object.
#pragma once

#include <cstdint>

namespace qzv::test {

class BoundSocket {
 public:
  // `address` in host order (INADDR_LOOPBACK, INADDR_ANY). Throws
  // std::runtime_error when the port cannot be bound.
  BoundSocket(std::uint32_t address, int port, bool listening);
  ~BoundSocket();
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;

 private:
  int sock_;
};

}  // namespace qzv::test
