/*
 * Builds the context in dependency order (settings, clock, the loop that reads the clock, then the
 * data folders) and takes the shared instances down one at a time. The destructor empties the list
 * of view holders first, then of the rest. Each pass looks for the newest entry afresh, so an
 * instance that a destructor creates meanwhile is destroyed too.
 */
#include "platform/core/Application.h"

#include "platform/core/OwnerOnlyFolders.h"

namespace qzv {

Application::Application(ApplicationOptions options)
    : dataDir_(std::move(options.dataDir)),
      settings_(options.settings ? std::move(*options.settings) : BuildSettings::load(options.configFile)) {
  if (options.manualClock) {
    auto manual = std::make_unique<ManualClock>();
    // Moving the unique_ptr below leaves the clock object where it is, so this pointer and the
    // loop's reference stay valid.
    manual_ = manual.get();
    loop_ = std::make_unique<MainLoop>(*manual);
    clock_ = std::move(manual);
  } else {
    clock_ = std::make_unique<SystemClock>();
    loop_ = std::make_unique<MainLoop>(*clock_);
  }
  std::filesystem::create_directories(dataDir_);
  // It holds the member's record and chats: the owner's alone.
  std::filesystem::permissions(dataDir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  for (const auto& folder : {documentsDir(), cachesDir()})
    if (auto error = createOwnerOnlyFolders(folder)) throw std::filesystem::filesystem_error("cannot create", folder, error);
}

Application::~Application() {
  while (destroyNewest(true)) {
  }
  while (destroyNewest(false)) {
  }
}

bool Application::destroyNewest(bool views) {
  for (auto held = instances_.rbegin(); held != instances_.rend(); ++held) {
    if (views && !held->holdsViews) continue;
    // Out of the list before it goes: its destructor may still reach find() or shared().
    std::shared_ptr<void> leaving = std::move(held->instance);
    // A reverse iterator's base() lies one past its element, hence the step first: with held at
    // index 2 of three, next(held).base() is index 2.
    instances_.erase(std::next(held).base());
    leaving.reset();
    return true;
  }
  return false;
}

std::filesystem::path Application::documentsDir() const { return dataDir_ / "Documents"; }
std::filesystem::path Application::cachesDir() const { return dataDir_ / "Library" / "Caches"; }

}  // namespace qzv
