// Reads what a child process reports on a pipe as it starts (a port, a
// display number). One thread; the caller owns `fd`.
#pragma once

#include <chrono>
#include <string>

namespace qzv::test {

// The first line `fd` gives within `limit` (without its '\n'); empty when
// the writer closed it or took too long.
std::string firstLine(int fd, std::chrono::milliseconds limit);

}  // namespace qzv::test
