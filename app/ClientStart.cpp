/*
 * Brings up the Application in a fixed order: settings, Application, screen height, the caller's
 * hook, services, subsystems. Either the finished Application is handed to the caller or an exit
 * status is returned, in which case the unique_ptr destroys whatever had been built.
 */
#include "app/ClientStart.h"

#include "app/ClientServices.h"
#include "app/Subsystems.h"
#include "platform/core/Application.h"
#include "platform/core/BuildSettings.h"
#include "platform/ui/window/Screen.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace qzv {

std::variant<std::unique_ptr<Application>, int> startClient(const ClientOptions& options, std::string_view program,
                                                            const Json& overlay,
                                                            const std::function<void(Application&)>& beforeServices) {
  // A string_view need not end in a null character, which "%s" relies on, hence the copy.
  const std::string name(program);
  std::unique_ptr<Application> app;
  try {
    BuildSettings settings = BuildSettings::load(options.configFile);
    // Applied after the load, so that the program's own values are laid over those of the files.
    settings.overlay(overlay);
    app = std::make_unique<Application>(ApplicationOptions{options.dataDir, {}, std::move(settings), false});
  } catch (const ConfigError& failure) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.what());
    return 2;
  } catch (const std::filesystem::filesystem_error& failure) {
    std::fprintf(stderr, "%s: cannot use the data folder %s: %s\n", name.c_str(), options.dataDir.c_str(),
                 failure.code().message().c_str());
    return 2;
  }
  // Set before the hook and the services, so that both already find the chosen height.
  app->shared<Screen>().setSize({Screen::width, options.screenHeight});
  if (beforeServices) beforeServices(*app);
  try {
    installClientServices(*app);
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.what());
    return 1;
  }
  registerSubsystems(*app);
  return app;
}

}  // namespace qzv
