// Presents a view controller's view as a popup over the whole window: a
// transparent backdrop fills the window behind it, the controller's view
// (placed by its own frame) fades in over fadeSeconds. A touch on the
// backdrop closes the popup, telling nobody; close() does the same for
// the screen that opened it. Closing fades the view out and then removes
// both. One popup at a time: presenting another closes the first at once.
//
// One per Application (app.shared<PopupPresenter>()). Main-loop thread only.
#pragma once

#include <functional>
#include <memory>

namespace qzv {

class Application;
class View;
class ViewController;

class PopupPresenter {
 public:
  // Destroyed before the models and services at shutdown (Application::shared).
  static constexpr bool holdsViews = true;
  static constexpr double fadeSeconds = 0.25;

  explicit PopupPresenter(Application& app);
  ~PopupPresenter();
  PopupPresenter(const PopupPresenter&) = delete;
  PopupPresenter& operator=(const PopupPresenter&) = delete;

  // Shows `controller`'s view; `completion` runs once it has faded in.
  void present(std::shared_ptr<ViewController> controller, std::function<void()> completion = {});
  // Fades the popup out; `completion` runs once it is gone (at once when none shows).
  void close(std::function<void()> completion = {});
  ViewController* presented() const { return controller_.get(); }

 private:
  void removeNow();

  Application& app_;
  std::shared_ptr<ViewController> controller_;
  std::shared_ptr<View> backdrop_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
