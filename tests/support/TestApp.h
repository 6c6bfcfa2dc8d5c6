// A fresh client context for one test: a temporary data folder removed at the
// end, a manual clock, and the build settings of config/test.json.
#pragma once

#include "platform/core/Application.h"

#include <filesystem>
#include <memory>

namespace qzv::test {

// A temporary folder, removed with its contents when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The build settings tests use: the defaults with config/test.json over them.
BuildSettings testSettings();

class TestApp {
 public:
  TestApp();
  // Another client on the same data folder, as after a restart.
  explicit TestApp(const std::filesystem::path& dataDir);

  Application& app() { return *app_; }
  Application* operator->() { return app_.get(); }
  const std::filesystem::path& dataDir() const { return app_->dataDir(); }

  // Ends this client and starts a new one on the same folder.
  void restart();
  void advance(double seconds) { app_->loop().advance(qzv::seconds(seconds)); }
  void runUntilIdle() { app_->loop().runUntilIdle(); }

 private:
  std::unique_ptr<TempDir> ownDir_;
  std::unique_ptr<Application> app_;
};

}  // namespace qzv::test
