// The one context of a running client. It owns the clock, the main loop, the
// log, the notification centre, the build settings and the data folders, and
// every shared instance: stores, controllers, shared models, the
// instant-messaging client. Nothing else is global, so a test builds a fresh
// Application on a temporary folder and two clients can live in one process.
//
// Main-loop thread only, except loop().post().
#pragma once

#include "platform/core/BuildSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/NotificationCenter.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

namespace qzv {

struct ApplicationOptions {
  // The client's data folder: settings, stores, documents, caches. Created when missing.
  std::filesystem::path dataDir;
  // A settings file overlaid on the defaults (--config); QZV_CONFIG is read too
  // unless `settings` is given.
  std::optional<std::filesystem::path> configFile;
  // Build settings given outright (tests); replaces the file lookup.
  std::optional<BuildSettings> settings;
  // A manual clock that only moves when the loop is advanced (tests).
  bool manualClock = false;
};

class Application {
 public:
  explicit Application(ApplicationOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const Clock& clock() const { return *clock_; }
  TimePoint now() const { return clock_->now(); }
  // The manual clock, or nullptr when the clock is the system's.
  ManualClock* manualClock() { return manual_; }
  MainLoop& loop() { return *loop_; }
  Log& log() { return log_; }
  NotificationCenter& notifications() { return notifications_; }
  const BuildSettings& settings() const { return settings_; }

  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path documentsDir() const;
  std::filesystem::path cachesDir() const;

  // The shared instance of T, made with T(Application&) on first use.
  // Instances are destroyed in the reverse order of their creation.
  template <class T>
  T& shared() {
    if (T* existing = find<T>()) return *existing;
    auto instance = std::make_shared<T>(*this);
    T& reference = *instance;
    instances_.emplace_back(std::type_index(typeid(T)), std::move(instance));
    return reference;
  }

  // Installs `instance` as the shared T, replacing any earlier one (a test
  // double, or an implementation chosen at start-up).
  template <class T, class Impl>
  Impl& install(std::shared_ptr<Impl> instance) {
    std::shared_ptr<T> asBase = instance;
    for (auto& [type, held] : instances_)
      if (type == std::type_index(typeid(T))) {
        held = asBase;
        return *instance;
      }
    instances_.emplace_back(std::type_index(typeid(T)), asBase);
    return *instance;
  }

  // The shared T when one exists, else nullptr.
  template <class T>
  T* find() {
    for (auto& [type, held] : instances_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(held.get());
    return nullptr;
  }

 private:
  std::filesystem::path dataDir_;
  BuildSettings settings_;
  std::unique_ptr<Clock> clock_;
  ManualClock* manual_ = nullptr;
  std::unique_ptr<MainLoop> loop_;
  Log log_;
  NotificationCenter notifications_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> instances_;
};

}  // namespace qzv
