// qzv-imadmin-host: shows the client's instant-messaging administration
// screens, which no screen of the client opens, on the client's own
// Application and in-process instant-messaging service with the host's
// sample accounts and conversations. Options: those of the qzv program
// (--config, --data, --screen, --headless, --script, --shots) and
//   --show chats|contacts|groups|groupDetail   the conversation list (default), the
//                           contact list, the joined groups, or a group's detail
//   --account NAME          the sample account to sign in (default qzv10005)
// Exit code: 0, 1 when signing in, the window or a script step fails, 2 for
// a bad command line or settings file.
#include "app/ClientOptions.h"
#include "app/ClientStart.h"
#include "generated/BuildPaths.h"
#include "platform/core/Application.h"
#include "platform/device/DeviceFolders.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/ScriptRunner.h"
#include "platform/ui/window/Window.h"
#include "tools/imadmin-host/ImAdminHost.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <variant>

namespace {

constexpr const char* kUsage =
    "qzv-imadmin-host [--show chats|contacts|groups|groupDetail] [--account NAME] [qzv options]\n";

// The host's own sample accounts and conversations on the in-process service.
const qzv::Json kHostData = {{"im_accounts", "tools/sample-server/data/im/imadmin-accounts.json"},
                             {"im_conversations", "tools/sample-server/data/im/imadmin-conversations.json"}};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> rest;
  qzv::ImAdminHost::Root root = qzv::ImAdminHost::Root::chats;
  std::string account = "qzv10005";
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if ((argument == "--show" || argument == "--account") && i + 1 < argc) {
      std::string value = argv[++i];
      if (argument == "--account") {
        account = value;
      } else if (auto named = qzv::ImAdminHost::rootNamed(value)) {
        root = *named;
      } else {
        std::fprintf(stderr, "qzv-imadmin-host: unknown screen %s\n%s", value.c_str(), kUsage);
        return 2;
      }
      continue;
    }
    rest.push_back(std::move(argument));
  }
  std::string error;
  std::optional<qzv::ClientOptions> options = qzv::ClientOptions::parse(rest, error);
  if (!options) {
    std::fprintf(stderr, "qzv-imadmin-host: %s\n%s%s", error.c_str(), kUsage, qzv::ClientOptions::usage());
    return 2;
  }
  auto started = qzv::startClient(*options, "qzv-imadmin-host", kHostData);
  if (const int* status = std::get_if<int>(&started)) return *status;
  std::unique_ptr<qzv::Application>& app = std::get<std::unique_ptr<qzv::Application>>(started);

  qzv::ImAdminHost host(*app);
  const std::filesystem::path accounts =
      qzv::DeviceFolders::resolve(app->settings().textOr("im_accounts", ""), QZV_SOURCE_DIR);
  if (qzv::ImFailure failure = host.signIn(account, accounts)) {
    std::fprintf(stderr, "qzv-imadmin-host: cannot sign in %s: %s\n", account.c_str(), failure->description.c_str());
    return 1;
  }
  host.show(root);
  qzv::Window& window = app->shared<qzv::Window>();
  qzv::DesktopWindow screen(*app, window);
  if (!options->headless && !screen.open("qzv-imadmin-host", error)) {
    std::fprintf(stderr, "qzv-imadmin-host: cannot open the window (%s); try --headless\n", error.c_str());
    return 1;
  }
  if (options->script) {
    qzv::ScriptRunner runner(*app, window, options->shots);
    if (!options->headless) runner.setPump([&screen] { screen.pump(); });
    if (std::optional<qzv::ScriptFailure> failure = runner.runFile(*options->script)) {
      std::fprintf(stderr, "qzv-imadmin-host: %s line %d: %s\n", options->script->c_str(), failure->line,
                   failure->reason.c_str());
      return 1;
    }
    return 0;
  }
  if (options->screenshot) {
    qzv::ScriptRunner runner(*app, window, options->shots);
    return runner.writeSettledShot(*options->screenshot) ? 0 : 1;
  }
  screen.setOnClose([&app] { app->loop().quit(); });
  screen.attach();
  app->loop().run();
  return 0;
}
