// The built sample server program (qzv-sample-server) running as a child
// process on a free loopback port with the sample data, for one test; what
// members do is kept in `stateFile` when one is given (as the run command
// keeps it), else for the process's life.
// start() waits until it listens; the destructor ends it with SIGTERM and
// reaps it. Owned by a test; one thread.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace qzv::test {

class SampleServerProcess {
 public:
  explicit SampleServerProcess(std::filesystem::path program, std::filesystem::path stateFile = {})
      : program_(std::move(program)), stateFile_(std::move(stateFile)) {}
  ~SampleServerProcess();
  SampleServerProcess(const SampleServerProcess&) = delete;
  SampleServerProcess& operator=(const SampleServerProcess&) = delete;

  // Starts the program and reads the port it listens on from its first
  // line. Returns the port, or -1 with the reason in `error`.
  int start(std::string& error);
  // "http://127.0.0.1:<port>".
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Writes the client settings the run command gives to `overlay`: this
  // server, the camera and photo library on `photos`, and `album` (made
  // here) as the album the client saves to.
  void writeOverlay(const std::filesystem::path& overlay, const std::filesystem::path& photos,
                    const std::filesystem::path& album) const;

 private:
  std::filesystem::path program_;
  std::filesystem::path stateFile_;
  pid_t pid_ = -1;
  int output_ = -1;  // the read end of the server's standard output
  int port_ = -1;
};

}  // namespace qzv::test
