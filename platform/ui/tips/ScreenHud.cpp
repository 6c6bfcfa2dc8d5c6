/*
 * Keeps at most one spinner panel per screen, in a map keyed by the screen's address, and puts up
 * short text hints that it does not keep. The map owns its panels but only watches the screens;
 * entries of destroyed screens are dropped whenever a spinner is shown or hidden.
 */
#include "platform/ui/tips/ScreenHud.h"

#include "platform/core/Application.h"
#include "platform/ui/board/ViewController.h"
#include "platform/ui/tips/ProgressHud.h"
#include "platform/ui/window/Screen.h"
#include "platform/ui/window/Window.h"

namespace qzv {

ScreenHud::ScreenHud(Application& app) : app_(app) {}

void ScreenHud::forgetGone() {
  for (auto it = kept_.begin(); it != kept_.end();)
    it = it->second.screen.expired() ? kept_.erase(it) : std::next(it);
}

void ScreenHud::showHudInView(ViewController& screen, View& view, std::string hint) {
  forgetGone();
  // A spinner shown before on this screen goes: it would stay for good.
  if (ProgressHud* earlier = this->hud(screen)) {
    // Set before hide(), which reads the flag at once when it does not animate.
    earlier->setRemoveFromSuperviewOnHide(true);
    earlier->hide(false);
  }
  auto hud = View::make<ProgressHud>(app_);
  hud->setLabelText(std::move(hint));
  view.addSubview(hud);
  hud->show(true);
  kept_[&screen] = {screen.weak_from_this(), std::move(hud)};
}

void ScreenHud::hideHud(ViewController& screen) {
  forgetGone();
  if (ProgressHud* hud = this->hud(screen)) hud->hide(true);
}

ProgressHud* ScreenHud::hud(const ViewController& screen) {
  auto it = kept_.find(&screen);
  // A new screen can be given the address of a destroyed one; the expired check keeps it from
  // getting the old screen's panel.
  if (it == kept_.end() || it->second.screen.expired()) return nullptr;
  return it->second.hud.get();
}

Points ScreenHud::hintOffset() const {
  return app_.shared<Screen>().height() == Screen::tallHeight ? 200 : 150;
}

ProgressHud& ScreenHud::showHint(std::string text) { return showHint(std::move(text), 0); }

ProgressHud& ScreenHud::showHint(std::string text, Points yOffset) {
  auto hint = View::make<ProgressHud>(app_);
  hint->setMode(HudMode::text);
  hint->setLabelText(std::move(text));
  hint->setMargin(hintMargin);
  hint->setYOffset(hintOffset() + yOffset);
  hint->setUserInteractionEnabled(false);
  hint->setRemoveFromSuperviewOnHide(true);
  Window& window = app_.shared<Window>();
  window.addOverlay(hint);
  // The order matters: show() takes its size from the superview, so the hint is added first, and
  // it cancels a pending hide, so the delayed hide comes last.
  hint->show(true);
  hint->hide(true, hintSeconds);
  return *hint;
}

}  // namespace qzv
