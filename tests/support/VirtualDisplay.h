// An X server of one test's own (Xvfb) for a program to open its window on.
// The server picks a free display number itself and reports it, so that
// tests started at the same moment never race for one. start() returns once
// it takes clients; the destructor ends it and reaps it. Owned by a test;
// one thread.
#pragma once

#include <sys/types.h>

#include <string>

namespace qzv::test {

class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Whether the Xvfb program is on the PATH.
  static bool available();
  // Starts the server with one 1024 x 1400 screen, and has the programs this
  // process starts draw their windows without OpenGL; false with the reason in `error`.
  bool start(std::string& error);
  // What DISPLAY is to name, ":<number>".
  std::string name() const { return ":" + std::to_string(number_); }

 private:
  pid_t pid_ = -1;
  int number_ = -1;
};

}  // namespace qzv::test
