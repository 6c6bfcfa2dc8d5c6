// qzv-sample-server: serves the sample replies and files of a data folder on
// 127.0.0.1 until interrupted.
//   --port N      the port; 0 (the default) picks a free one
//   --data DIR    the data folder (default: the one beside this program's sources)
//   --config FILE settings overlaid on config/default.json and QZV_CONFIG
//                 (app_key, app_secret, api_path)
//   --state FILE  the SQLite file that keeps what members do across runs
//                 (default: kept in memory until the server ends)
//   --fresh       starts the state file afresh (deleting it does the same)
#include "platform/core/BuildSettings.h"
#include "generated/BuildPaths.h"
#include "tools/sample-server/SampleServer.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

int usage() {
  std::fprintf(stderr, "usage: qzv-sample-server [--port N] [--data DIR] [--config FILE] [--state FILE] [--fresh]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::filesystem::path data = std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data";
  std::optional<std::filesystem::path> config;
  std::string state = ":memory:";
  bool fresh = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view option = argv[i];
    if (option == "--fresh") {
      fresh = true;
      continue;
    }
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    if (option == "--port") {
      char* end = nullptr;
      long parsed = std::strtol(value, &end, 10);
      if (*end != '\0' || parsed < 0 || parsed > 65535) return usage();
      port = static_cast<int>(parsed);
    } else if (option == "--data") {
      data = value;
    } else if (option == "--config") {
      config = value;
    } else if (option == "--state") {
      state = value;
    } else {
      return usage();
    }
  }

  // Interrupts are taken by sigwait below; the serving threads inherit the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  if (fresh && state != ":memory:") {
    std::error_code ignored;
    std::filesystem::remove(state, ignored);
  }
  try {
    auto settings = qzv::BuildSettings::load(config);
    qzv::SampleServer server({data, settings.text("app_key"), settings.text("app_secret"),
                              settings.textOr("api_path", "/api/rest"), state});
    int bound = server.start(port);
    if (bound < 0) {
      std::fprintf(stderr, "qzv-sample-server: cannot listen on port %d\n", port);
      return 1;
    }
    std::printf("listening on http://127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qzv-sample-server: %s\n", error.what());
    return 1;
  }
  return 0;
}
