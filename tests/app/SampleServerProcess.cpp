/*
 * Spawns a server program with its standard output on a pipe, learns its port from the first line
 * it prints, and writes client settings that point at that port. start() has to succeed before
 * writeOverlay(), since base() is built from the port. The process id and the pipe's read end stay
 * with the object until the destructor releases them.
 */
#include "tests/app/SampleServerProcess.h"

#include "platform/core/Json.h"
#include "tests/support/FirstLine.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>

extern char** environ;

namespace qzv::test {

namespace {

// How long a busy machine may take to bring the server up.
constexpr std::chrono::seconds listenLimit{60};

}  // namespace

SampleServerProcess::~SampleServerProcess() {
  // The pipe is closed only after the child is reaped, so output during its shutdown still has a
  // reader.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) ::close(output_);
}

int SampleServerProcess::start(std::string& error) {
  int pipeEnds[2];
  // Close-on-exec keeps both ends out of the child; the copy adddup2 puts on its standard output
  // lacks the flag and survives.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error = "no pipe for the server's output";
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  std::string program = program_.string();
  std::string portOption = "--port", anyPort = "0", stateOption = "--state", state = stateFile_.string();
  char* argv[] = {program.data(), portOption.data(), anyPort.data(), stateOption.data(), state.data(), nullptr};
  // Without a state file the list ends early, leaving just "--port 0".
  if (state.empty()) argv[3] = nullptr;
  int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  // Kept open while the server runs: a write to a closed pipe would end it.
  output_ = pipeEnds[0];
  if (spawned != 0) {
    // posix_spawn leaves the id unspecified on failure, and the destructor signals any positive
    // one.
    pid_ = -1;
    error = "cannot start " + program;
    return -1;
  }
  std::string line = firstLine(output_, listenLimit);
  std::smatch found;
  static const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+))");
  if (!std::regex_search(line, found, listening)) {
    error = program + " did not report a port (it said \"" + line + "\")";
    // The child may still be running here; pid_ stays set so the destructor ends it.
    return -1;
  }
  port_ = std::stoi(found[1]);
  return port_;
}

void SampleServerProcess::writeOverlay(const std::filesystem::path& overlay, const std::filesystem::path& photos,
                                       const std::filesystem::path& album) const {
  std::filesystem::create_directories(album);
  // The temporary stream closes at the end of this statement, so the settings are flushed before
  // returning.
  std::ofstream(overlay) << toJsonText(Json{{"server", base()},
                                            {"camera_dir", photos.string()},
                                            {"photo_library_dir", photos.string()},
                                            {"album_dir", album.string()}})
                         << "\n";
}

}  // namespace qzv::test
