/*
 * Makes the fuzzing process its one Application on the first call. options() creates the data
 * folder and keeps its path in dataDir(), where the exit handler finds it.
 */
#include "tests/fuzz/FuzzApplication.h"
#include "generated/BuildPaths.h"

#include <cstdlib>
#include <filesystem>

namespace qzv::fuzz {

namespace {

std::filesystem::path& dataDir() {
  static std::filesystem::path folder;
  return folder;
}

ApplicationOptions options() {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char folder[] = "/tmp/qzv-fuzz-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  dataDir() = folder;
  // dataDir()'s static exists before this handler is registered, so it is destroyed after the
  // handler has run.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir(), ignored);
  });
  ApplicationOptions options;
  options.dataDir = dataDir();
  options.settings = BuildSettings();
  options.settings->overlayFile(std::filesystem::path(QZV_SOURCE_DIR) / "config" / "test.json");
  options.manualClock = true;
  return options;
}

}  // namespace

Application& fuzzApplication() {
  // Never destroyed: libFuzzer may end the process from any input.
  static Application& app = []() -> Application& {
    auto* made = new Application(options());
    made->log().setEchoToStderr(false);
    return *made;
  }();
  return app;
}

}  // namespace qzv::fuzz
