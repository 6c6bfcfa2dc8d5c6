#include "platform/core/Application.h"

namespace qzv {

Application::Application(ApplicationOptions options)
    : dataDir_(std::move(options.dataDir)),
      settings_(options.settings ? std::move(*options.settings) : BuildSettings::load(options.configFile)) {
  if (options.manualClock) {
    auto manual = std::make_unique<ManualClock>();
    manual_ = manual.get();
    loop_ = std::make_unique<MainLoop>(*manual);
    clock_ = std::move(manual);
  } else {
    clock_ = std::make_unique<SystemClock>();
    loop_ = std::make_unique<MainLoop>(*clock_);
  }
  std::filesystem::create_directories(dataDir_);
  std::filesystem::create_directories(documentsDir());
  std::filesystem::create_directories(cachesDir());
}

Application::~Application() {
  while (!instances_.empty()) instances_.pop_back();
}

std::filesystem::path Application::documentsDir() const { return dataDir_ / "Documents"; }
std::filesystem::path Application::cachesDir() const { return dataDir_ / "Library" / "Caches"; }

}  // namespace qzv
