/*
 * Gathers what a descriptor delivers, piece by piece, until a newline arrives or one deadline for
 * the whole wait passes.
 */
#include "tests/support/FirstLine.h"

#include <poll.h>
#include <unistd.h>

namespace qzv::test {

std::string firstLine(int fd, std::chrono::milliseconds limit) {
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (line.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    // Each wait gets just the time left, so a slow trickle can't stretch the total.
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[256];
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) return {};
    line.append(buffer, static_cast<std::size_t>(got));
  }
  // Bytes read after the newline are dropped.
  return line.substr(0, line.find('\n'));
}

}  // namespace qzv::test
