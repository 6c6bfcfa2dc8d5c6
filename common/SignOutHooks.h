// What the sign-out clears. Each shared model registers one hook (most
// clear their loaded flag, so that their lists load again for the next
// member); the sign-out runs them all, without naming the models. A
// registration is owned by the model and ends with it, so a hook never
// reaches a model that is gone.
//
// One per Application (app.shared<SignOutHooks>()). Main-loop thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace qzv {

class Application;
class ScreenModel;

class SignOutHooks {
 public:
  using Hook = std::function<void()>;

  // Keeps one hook registered for as long as it lives.
  class Registration {
   public:
    Registration() = default;

   private:
    friend class SignOutHooks;
    explicit Registration(std::shared_ptr<Hook> hook) : hook_(std::move(hook)) {}
    std::shared_ptr<Hook> hook_;
  };

  explicit SignOutHooks(Application&) {}
  SignOutHooks(const SignOutHooks&) = delete;
  SignOutHooks& operator=(const SignOutHooks&) = delete;

  // Adds `hook`, run at each sign-out while the registration lives.
  [[nodiscard]] Registration add(Hook hook);
  // Runs the hooks of the live registrations, in the order they were added.
  void run();

  // A model's usual hook: clears its loaded flag at each sign-out.
  [[nodiscard]] static Registration clearsLoaded(Application& app, ScreenModel& model);

 private:
  std::vector<std::weak_ptr<Hook>> hooks_;
};

}  // namespace qzv
