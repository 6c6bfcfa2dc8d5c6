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
  // The client's data folder: settings, stores, documents, caches. Created
  // when missing and made the owner's alone (0700); the constructor throws
  // std::filesystem::filesystem_error when that fails (a file in its place).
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
  // A type that holds views or boards (the window, the root board) declares
  //   static constexpr bool holdsViews = true;
  // At shutdown those go first, newest first, and then every other instance,
  // newest first: a board never outlives a model or service it observes.
  template <class T>
  T& shared() {
    if (T* existing = find<T>()) return *existing;
    auto instance = std::make_shared<T>(*this);
    T& reference = *instance;
    instances_.push_back({std::type_index(typeid(T)), std::move(instance), holdsViews<T>()});
    return reference;
  }

  // Installs `instance` as the shared T, replacing any earlier one (a test
  // double, or an implementation chosen at start-up). Requires a non-null
  // instance; remove<T>() takes one away.
  template <class T, class Impl>
  Impl& install(std::shared_ptr<Impl> instance) {
    std::shared_ptr<T> asBase = instance;
    for (auto& held : instances_)
      if (held.type == std::type_index(typeid(T))) {
        held.instance = asBase;
        return *instance;
      }
    instances_.push_back({std::type_index(typeid(T)), asBase, holdsViews<T>() || holdsViews<Impl>()});
    return *instance;
  }

  // Takes the shared T away (destroying it unless someone else holds it).
  template <class T>
  void remove() {
    std::erase_if(instances_, [](const Held& held) { return held.type == std::type_index(typeid(T)); });
  }

  // The shared T when one exists, else nullptr.
  template <class T>
  T* find() {
    for (auto& held : instances_)
      if (held.type == std::type_index(typeid(T))) return static_cast<T*>(held.instance.get());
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
  struct Held {
    std::type_index type;
    std::shared_ptr<void> instance;
    bool holdsViews;
  };
  template <class T>
  static constexpr bool holdsViews() {
    if constexpr (requires { T::holdsViews; }) return T::holdsViews;
    return false;
  }
  // Destroys the newest instance that holds views (or, when `views` is false,
  // the newest of all); false when there is none.
  bool destroyNewest(bool views);

  std::vector<Held> instances_;
};

}  // namespace qzv
