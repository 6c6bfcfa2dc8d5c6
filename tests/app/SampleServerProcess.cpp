#include "tests/app/SampleServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>

extern char** environ;

namespace qzv::test {

namespace {

constexpr auto listenLimit = std::chrono::seconds(10);

// The first line `fd` gives within the limit (without its '\n'); empty when
// the writer closed it or took too long.
std::string firstLine(int fd) {
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + listenLimit;
  while (line.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[256];
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) return {};
    line.append(buffer, static_cast<std::size_t>(got));
  }
  return line.substr(0, line.find('\n'));
}

}  // namespace

SampleServerProcess::~SampleServerProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) ::close(output_);
}

int SampleServerProcess::start(std::string& error) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error = "no pipe for the server's output";
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  std::string program = program_.string();
  std::string portOption = "--port", anyPort = "0";
  char* argv[] = {program.data(), portOption.data(), anyPort.data(), nullptr};
  int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  // Kept open while the server runs: a write to a closed pipe would end it.
  output_ = pipeEnds[0];
  if (spawned != 0) {
    pid_ = -1;
    error = "cannot start " + program;
    return -1;
  }
  std::string line = firstLine(output_);
  std::smatch found;
  static const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+))");
  if (!std::regex_search(line, found, listening)) {
    error = program + " did not report a port (it said \"" + line + "\")";
    return -1;
  }
  port_ = std::stoi(found[1]);
  return port_;
}

}  // namespace qzv::test
