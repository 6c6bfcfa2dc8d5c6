#include "tests/support/VirtualDisplay.h"

#include "tests/support/FirstLine.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace qzv::test {

namespace {

// How long a busy machine may take to bring the server up.
constexpr std::chrono::seconds startLimit{60};
// The descriptor on which the server reports its display number.
constexpr int reportFd = 3;

}  // namespace

VirtualDisplay::~VirtualDisplay() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool VirtualDisplay::available() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && ::access((std::filesystem::path(folder) / "Xvfb").c_str(), X_OK) == 0) return true;
  return false;
}

bool VirtualDisplay::start(std::string& error) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error = "no pipe for the display number";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], reportFd);
  std::string program = "Xvfb", displayFd = "-displayfd", fd = std::to_string(reportFd), screen = "-screen",
              first = "0", size = "1024x1400x24", noListen = "-nolisten", tcp = "tcp";
  char* argv[] = {program.data(), displayFd.data(), fd.data(),       screen.data(), first.data(),
                  size.data(),    noListen.data(),  tcp.data(),      nullptr};
  int spawned = ::posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (spawned != 0) {
    ::close(pipeEnds[0]);
    pid_ = -1;
    error = "cannot start Xvfb";
    return false;
  }
  std::string line = firstLine(pipeEnds[0], startLimit);
  ::close(pipeEnds[0]);
  try {
    std::size_t used = 0;
    number_ = std::stoi(line, &used);
    if (used == line.size()) {
      // Windows opened on it draw without OpenGL: the system driver, unloaded
      // before the sanitizer's leak check, would report its caches as leaks.
      ::setenv("SDL_RENDER_DRIVER", "software", 1);
      ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
      return true;
    }
  } catch (const std::exception&) {
  }
  error = "Xvfb reported no display (it said \"" + line + "\")";
  return false;
}

}  // namespace qzv::test
