// qzv: the phone client on the desktop. Starts the application loop with
// the client's application object and returns its exit code: 0, or 1 when
// a script step fails, the window cannot open or a library loaded after the
// start (the text libraries at the first text) cannot be loaded, 2 for a bad
// command line or settings file. Options: see ClientOptions.h.
#include "app/ClientOptions.h"
#include "app/ClientStart.h"
#include "platform/core/Application.h"
#include "platform/core/SharedLibrary.h"
#include "platform/im/ImPreparedTransport.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/ScriptRunner.h"
#include "platform/ui/text/TextEngine.h"
#include "platform/ui/window/Window.h"
#include "shell/AppDelegate.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <variant>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

// What waits for the first frame: the start-up's held writes, the text
// libraries' loading and the background preparation of the in-process chat
// service.
void afterFirstFrame(qzv::Application& app, qzv::AppDelegate& shell) {
  shell.releaseStartUpWrites();
  app.shared<qzv::TextEngine>().loadLibrariesAhead();
  if (auto* prepared = app.find<qzv::ImPreparedTransport>()) prepared->start();
}

// Until the shell or the window ends it: a closed window, SIGINT or SIGTERM.
// What waits for the first frame follows the window's first one.
void runUntilStopped(qzv::Application& app, qzv::AppDelegate& shell, qzv::DesktopWindow& screen) {
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  auto stop = [&] {
    shell.terminate();
    app.loop().quit();
  };
  screen.setOnClose(stop);
  app.loop().every(std::chrono::milliseconds(100), [&] {
    if (stopRequested) stop();
  });
  bool beforeFirstFrame = true;
  app.loop().setIdleHook([&] {
    qzv::Duration wait = screen.pump();
    if (beforeFirstFrame && screen.framesShown() > 0) {
      beforeFirstFrame = false;
      app.loop().post([&app, &shell] { afterFirstFrame(app, shell); });
    }
    return wait;
  });
  app.loop().run();
  afterFirstFrame(app, shell);
}

// The first frame shot into --screenshot's file, then the end: 1 when it
// cannot be written.
int shootFirstFrame(qzv::Application& app, qzv::AppDelegate& shell, const qzv::ClientOptions& options) {
  qzv::ScriptRunner runner(app, shell.window(), options.shots);
  shell.launch();
  int status = 0;
  if (!runner.writeSettledShot(*options.screenshot)) {
    std::fprintf(stderr, "qzv: cannot write %s\n", options.screenshot->c_str());
    status = 1;
  }
  afterFirstFrame(app, shell);
  shell.terminate();
  return status;
}

// The client from its start to its exit code.
int runClient(const qzv::ClientOptions& options) {
  std::string error;
  // The first-run picture decodes beside the services' start.
  auto started = qzv::startClient(options, "qzv", qzv::Json::object(), qzv::AppDelegate::prepareLaunch);
  if (const int* status = std::get_if<int>(&started)) return *status;
  std::unique_ptr<qzv::Application>& app = std::get<std::unique_ptr<qzv::Application>>(started);
  qzv::AppDelegate shell(*app);
  shell.holdStartUpWrites();
  // The canvas is made before the launch: its memory is faulted in beside it.
  if (options.screenshot) return shootFirstFrame(*app, shell, options);
  qzv::Window& window = shell.window();
  // A headless script draws into its runner's canvas only: no window object.
  std::optional<qzv::DesktopWindow> screen;
  if (!(options.headless && options.script)) screen.emplace(*app, window);
  shell.launch();
  if (!options.headless && !screen->open("qzv", error)) {
    std::fprintf(stderr, "qzv: cannot open the window (%s); try --headless\n", error.c_str());
    afterFirstFrame(*app, shell);
    return 1;
  }

  int status = 0;
  if (options.script) {
    // A script's steps find what the start-up writes.
    afterFirstFrame(*app, shell);
    qzv::ScriptRunner runner(*app, window, options.shots);
    if (screen) runner.setPump([&screen] { screen->pump(); });
    if (std::optional<qzv::ScriptFailure> failure = runner.runFile(*options.script)) {
      std::fprintf(stderr, "qzv: %s line %d: %s\n", options.script->c_str(), failure->line,
                   failure->reason.c_str());
      status = 1;
    }
  } else {
    runUntilStopped(*app, shell, *screen);
    return 0;
  }
  shell.terminate();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<qzv::ClientOptions> options =
      qzv::ClientOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "qzv: %s\n%s", error.c_str(), qzv::ClientOptions::usage());
    return 2;
  }
  try {
    return runClient(*options);
  } catch (const qzv::LibraryError& failure) {
    std::fprintf(stderr, "qzv: %s\n", failure.what());
    return 1;
  }
}
