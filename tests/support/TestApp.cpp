/*
 * Gives each test an Application of its own on a scratch data folder. A TestApp either makes and
 * owns a TempDir or borrows a folder from the caller, and both constructors and restart() build
 * the client through makeApp, so a restarted client gets the same settings and manual clock as the
 * first.
 */
#include "tests/support/TestApp.h"
#include "generated/BuildPaths.h"

#include <random>

namespace qzv::test {

TempDir::TempDir() {
  std::random_device random;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("qzv-test-" + std::to_string(random()));
    // False means the name was already taken, so another random one is tried; other failures
    // throw.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

BuildSettings testSettings() {
  BuildSettings settings;
  settings.overlayFile(std::filesystem::path(QZV_SOURCE_DIR) / "config" / "test.json");
  return settings;
}

namespace {
std::unique_ptr<Application> makeApp(const std::filesystem::path& dataDir) {
  ApplicationOptions options;
  options.dataDir = dataDir;
  options.settings = testSettings();
  options.manualClock = true;
  return std::make_unique<Application>(std::move(options));
}
}  // namespace

TestApp::TestApp() : ownDir_(std::make_unique<TempDir>()), app_(makeApp(ownDir_->path())) {}

// ownDir_ stays null here, so the folder outlives this object and its removal is up to the caller.
TestApp::TestApp(const std::filesystem::path& dataDir) : app_(makeApp(dataDir)) {}

void TestApp::restart() {
  // A copy, because the path belongs to the client that the next line destroys.
  auto dataDir = app_->dataDir();
  app_.reset();
  app_ = makeApp(dataDir);
}

}  // namespace qzv::test
