// The HUD helpers every screen has:
//   showHudInView(screen, view, hint)  a spinner with `hint` inside `view`,
//       shown animated and kept as the screen's HUD (one kept per screen; a
//       HUD kept before is taken away at once, so none is left behind);
//   hideHud(screen)                    hides the kept HUD, animated;
//   showHint(text[, yOffset])          a text-only hint on the window that
//       takes no touches, margin 10, hintOffset() points below the centre
//       (plus yOffset; negative moves up), hidden animated after
//       hintSeconds and then removed.
//
// One per Application (app.shared<ScreenHud>()). Main-loop thread only.
#pragma once

#include "platform/ui/view/Geometry.h"

#include <map>
#include <memory>
#include <string>

namespace qzv {

class Application;
class ProgressHud;
class SignalResponder;
class View;
class ViewController;

class ScreenHud {
 public:
  static constexpr double hintSeconds = 2;
  static constexpr Points hintMargin = 10;

  explicit ScreenHud(Application& app);
  ScreenHud(const ScreenHud&) = delete;
  ScreenHud& operator=(const ScreenHud&) = delete;

  void showHudInView(ViewController& screen, View& view, std::string hint);
  void hideHud(ViewController& screen);
  // The HUD kept for `screen`, or null.
  ProgressHud* hud(const ViewController& screen);

  // Returns the hint's view (owned by the window until it is removed).
  ProgressHud& showHint(std::string text);
  ProgressHud& showHint(std::string text, Points yOffset);
  // 200 points on a 568-point screen, else 150.
  Points hintOffset() const;

 private:
  struct Kept {
    std::weak_ptr<SignalResponder> screen;
    std::shared_ptr<ProgressHud> hud;
  };
  void forgetGone();

  Application& app_;
  std::map<const ViewController*, Kept> kept_;
};

}  // namespace qzv
