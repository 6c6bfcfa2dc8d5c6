/*
 * Holds a port by a write lock on the byte at the port's own offset in a shared file; the open
 * descriptor is the reservation, and closing it gives the port up. any() walks a range and asks
 * of() port by port until one is granted. candidates() supplies the default range from the
 * kernel's setting by way of candidatesOutside(). Moves hand the descriptor on, so that one object
 * closes it.
 */
#include "tools/im-server/PortReservation.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace qzv {

namespace {

constexpr int lowest = 20000;
constexpr int highest = 65535;
constexpr int enough = 1000;

// Zero or negative for an empty range, which the comparisons below rely on: 20000 to 1023 has size
// -18976.
int size(PortReservation::Range range) { return range.last - range.first + 1; }

// Nothing is bound to the port on the loopback address or on all addresses.
bool unbound(int port) {
  int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (sock < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  bool free = ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(sock);
  return free;
}

}  // namespace

// With the default 32768 to 60999, the 12768 ports from 20000 to 32767 are taken. With 1024 to
// 60999 nothing is left below, so the answer is 61000 to 65535, 4536 ports.
PortReservation::Range PortReservation::candidatesOutside(int low, int high) {
  Range below{lowest, low - 1};
  Range above{high + 1, highest};
  if (size(below) >= enough) return below;
  if (size(above) >= enough) return above;
  return {lowest, highest};
}

PortReservation::Range PortReservation::candidates() {
  int low = 32768, high = 60999;  // the kernel's default
  std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
  int readLow = 0, readHigh = 0;
  if (range >> readLow >> readHigh && 0 < readLow && readLow <= readHigh && readHigh <= highest) {
    low = readLow;
    high = readHigh;
  }
  return candidatesOutside(low, high);
}

std::optional<PortReservation> PortReservation::of(int port) {
  if (port < 1 || port > highest) return std::nullopt;
  // One byte of the file per port, locked through this descriptor alone: a
  // lock of another descriptor, in this process or another, conflicts.
  auto file = std::filesystem::temp_directory_path() / "qzv-port-reservations";
  int lock = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (lock < 0) return std::nullopt;
  // Zeroed as a whole because open file description locks require l_pid to be 0.
  struct flock byte{};
  byte.l_type = F_WRLCK;
  byte.l_whence = SEEK_SET;
  byte.l_start = port;
  byte.l_len = 1;
  // The lock comes before the probe because the probe itself binds the port for a moment: two
  // reservers probing at once could make each other see it as taken. F_OFD_SETLK does not wait, so
  // a port held elsewhere fails at once.
  if (::fcntl(lock, F_OFD_SETLK, &byte) != 0 || !unbound(port)) {
    ::close(lock);
    return std::nullopt;
  }
  return PortReservation(lock, port);
}

PortReservation PortReservation::any(Range candidates) {
  if (candidates.first < 1 || candidates.last > highest || size(candidates) < 1)
    throw std::runtime_error("no ports to reserve from");
  std::random_device seed;
  int start = std::uniform_int_distribution<int>(0, size(candidates) - 1)(seed);
  for (int step = 0; step < size(candidates); ++step) {
    // With candidates 20000 to 20004 and start 3 the order is 20003, 20004, 20000, 20001, 20002:
    // each port once.
    int port = candidates.first + (start + step) % size(candidates);
    if (auto reserved = of(port)) return std::move(*reserved);
  }
  throw std::runtime_error("no free loopback port from " + std::to_string(candidates.first) + " to " +
                           std::to_string(candidates.last));
}

PortReservation::PortReservation(PortReservation&& other) noexcept
    : lock_(std::exchange(other.lock_, -1)), port_(std::exchange(other.port_, 0)) {}

PortReservation& PortReservation::operator=(PortReservation&& other) noexcept {
  if (this != &other) {
    // The old port is given up only here, when its replacement is already locked, so a new one
    // from any() is a different port.
    if (lock_ >= 0) ::close(lock_);
    lock_ = std::exchange(other.lock_, -1);
    port_ = std::exchange(other.port_, 0);
  }
  return *this;
}

PortReservation::~PortReservation() {
  if (lock_ >= 0) ::close(lock_);
}

}  // namespace qzv
