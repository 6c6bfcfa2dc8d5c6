/*
 * Holds the hooks weakly while their registrations own them, and runs those still alive.
 */
#include "common/SignOutHooks.h"

#include "platform/api/ScreenModel.h"
#include "platform/core/Application.h"

#include <algorithm>

namespace qzv {

SignOutHooks::Registration SignOutHooks::add(Hook hook) {
  // Sweeps out entries of ended registrations, so the list does not keep growing as models come
  // and go.
  std::erase_if(hooks_, [](const std::weak_ptr<Hook>& held) { return held.expired(); });
  auto shared = std::make_shared<Hook>(std::move(hook));
  hooks_.push_back(shared);
  return Registration(std::move(shared));
}

void SignOutHooks::run() {
  // A hook may register another; it runs from the next sign-out on.
  std::vector<std::weak_ptr<Hook>> hooks = hooks_;
  // The lock keeps a hook alive during its call even if its registration ends meanwhile, and skips
  // one that an earlier hook ended.
  for (const std::weak_ptr<Hook>& held : hooks)
    if (std::shared_ptr<Hook> hook = held.lock()) (*hook)();
}

SignOutHooks::Registration SignOutHooks::clearsLoaded(Application& app, ScreenModel& model) {
  return app.shared<SignOutHooks>().add([&model] { model.setLoaded(false); });
}

}  // namespace qzv
