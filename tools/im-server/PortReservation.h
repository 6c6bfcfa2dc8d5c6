// A loopback TCP port held by one owner against every process of this machine
// that reserves ports this way. It is chosen outside the range the system
// takes the local ports of outgoing connections from, so no client socket
// lands on it; nothing is bound to it when it is reserved; and a lock on it
// (in one file under the temporary folder) lasts until the object goes. The
// kernel drops the locks of a process that ends, so no reservation outlives
// its holder. A program that does not reserve can still bind the port. Not
// thread-safe; one owner; movable.
#pragma once

#include <optional>

namespace qzv {

class PortReservation {
 public:
  // Ports `first` to `last`, both included.
  struct Range {
    int first;
    int last;
  };

  // Reserves a port of `candidates`, trying from a random one on and wrapping
  // around; throws std::runtime_error when none can be had.
  static PortReservation any(Range candidates = PortReservation::candidates());
  // Reserves `port`; nullopt when another reservation holds it, a socket is
  // bound to it, or the lock file cannot be opened.
  static std::optional<PortReservation> of(int port);

  // The ports to reserve from on this machine, given the system's range of
  // local ports (/proc/sys/net/ipv4/ip_local_port_range).
  static Range candidates();
  // The ports to reserve from beside the local range `low` to `high`: from
  // 20000 up to below it; above it when too few are left below; from 20000 up
  // when the range leaves too few on either side.
  static Range candidatesOutside(int low, int high);

  PortReservation(PortReservation&& other) noexcept;
  PortReservation& operator=(PortReservation&& other) noexcept;
  ~PortReservation();

  int port() const { return port_; }

 private:
  PortReservation(int lock, int port) : lock_(lock), port_(port) {}

  int lock_ = -1;  // the descriptor whose lock holds the port
  int port_ = 0;
};

}  // namespace qzv
