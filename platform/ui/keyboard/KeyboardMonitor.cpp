/*
 * Raises and lowers the keyboard as the window's first responder changes, and tells observers
 * through notifications. A change posts a check to the loop, which calls show() for a text input
 * and hide() otherwise. A rise or a hide posts its "will" notifications, starts the slide and
 * leaves the "did" notification to a timer held in pending_. shown_ and height_ describe where the
 * keyboard is going, not how far the slide has come.
 */
#include "platform/ui/keyboard/KeyboardMonitor.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/keyboard/KeyboardView.h"
#include "platform/ui/view/TextInput.h"
#include "platform/ui/window/Screen.h"
#include "platform/ui/window/Window.h"

namespace qzv {

KeyboardMonitor::KeyboardMonitor(Application& app) : app_(app) {
  responderChanges_ = app_.notifications().observe(Window::firstResponderChanged, [this](const Notification&) {
    // Moving from one input to another resigns and then makes a first
    // responder: look once both are done.
    if (checkPosted_) return;
    // Further changes before the check runs are covered by it, since it reads the responder only
    // then.
    checkPosted_ = true;
    std::weak_ptr<bool> alive = alive_;
    app_.loop().post([this, alive] {
      // The destructor does not cancel this task, so the expired pointer is what stops it from
      // using a destroyed monitor.
      if (alive.expired()) return;
      checkPosted_ = false;
      firstResponderChanged();
    });
  });
}

KeyboardMonitor::~KeyboardMonitor() {
  app_.loop().cancel(pending_);
  if (keyboard_) keyboard_->removeFromSuperview();
}

Rect KeyboardMonitor::frame() const {
  if (!shown_) return {};
  Size screen = app_.shared<Screen>().size();
  // The resting frame, even during the slide: height 300 on a screen 800 high gives y = 500.
  return {0, screen.height - height_, screen.width, height_};
}

void KeyboardMonitor::endEditing() { app_.shared<Window>().endEditing(); }

void KeyboardMonitor::firstResponderChanged() {
  // The cast gives null both for no responder and for one that takes no text, so either lowers the
  // keyboard.
  auto* input = dynamic_cast<TextInput*>(app_.shared<Window>().firstResponder());
  if (!input) {
    hide();
    return;
  }
  std::shared_ptr<View> inputView = input->inputView();
  // An input view without a height yet gets the default one. The height is read before the pointer
  // is moved into show().
  Points height = inputView && inputView->frame().height > 0 ? inputView->frame().height : defaultHeight;
  show(height, std::move(inputView));
}

void KeyboardMonitor::post(const char* name, const KeyboardInfo& info) {
  app_.notifications().post(name, info);
}

void KeyboardMonitor::show(Points height, std::shared_ptr<View> inputView) {
  Size screen = app_.shared<Screen>().size();
  Rect down{0, screen.height, screen.width, height};
  Rect up{0, screen.height - height, screen.width, height};
  if (inputView != inputView_) {
    if (inputView_) inputView_->removeFromSuperview();
    inputView_ = std::move(inputView);
  }
  // The timer of an unfinished hide() would otherwise take the keyboard down after it has been
  // shown again.
  app_.loop().cancel(pending_);
  pending_ = 0;
  // At an unchanged height only the input view is put in place; nothing slides and no notification
  // goes out.
  if (shown_ && height == height_) {
    if (inputView_ && keyboard_) {
      inputView_->setFrame({0, 0, screen.width, height});
      keyboard_->addSubview(inputView_);
    }
    return;
  }
  // A keyboard already up starts from its old frame: growing from 300 to 350 on a screen 800 high
  // goes from y = 500 to y = 450.
  Rect begin = shown_ ? Rect{0, screen.height - height_, screen.width, height_} : down;
  // Read before shown_ is set, as it decides whether the show notifications are posted besides the
  // frame change.
  bool rising = !shown_;
  shown_ = true;
  height_ = height;
  if (!keyboard_) {
    keyboard_ = View::make<KeyboardView>();
    // Placed below the screen's edge, so the first slide starts out of sight.
    keyboard_->setFrame(down);
  }
  if (!keyboard_->superview()) app_.shared<Window>().addOverlay(keyboard_);
  if (inputView_) {
    inputView_->setFrame({0, 0, screen.width, height});
    keyboard_->addSubview(inputView_);
  }
  KeyboardInfo info{begin, up, duration, AnimationCurve::easeInOut};
  if (rising) post(willShowNotification, info);
  post(willChangeFrameNotification, info);
  // Starting from the current state lets a keyboard caught halfway down turn back from where it
  // is.
  app_.shared<Animator>().run(
      Animation({.duration = seconds(duration), .curve = AnimationCurve::easeInOut, .beginFromCurrentState = true})
          .frame(keyboard_, up));
  if (rising) {
    std::weak_ptr<bool> alive = alive_;
    pending_ = app_.loop().after(seconds(duration), [this, alive, info] {
      if (alive.expired()) return;
      pending_ = 0;
      post(didShowNotification, info);
    });
  }
}

void KeyboardMonitor::hide() {
  // Keeps a second call from repeating the notifications and restarting the slide.
  if (!shown_) return;
  Size screen = app_.shared<Screen>().size();
  Rect up{0, screen.height - height_, screen.width, height_};
  Rect down{0, screen.height, screen.width, height_};
  // Set before posting, so an observer that asks for frame() already gets an empty one.
  shown_ = false;
  // Drops a did-show notification still waiting, which would otherwise arrive after the keyboard
  // began to go down.
  app_.loop().cancel(pending_);
  KeyboardInfo info{up, down, duration, AnimationCurve::easeInOut};
  post(willHideNotification, info);
  post(willChangeFrameNotification, info);
  app_.shared<Animator>().run(
      Animation({.duration = seconds(duration), .curve = AnimationCurve::easeInOut, .beginFromCurrentState = true})
          .frame(keyboard_, down));
  std::weak_ptr<bool> alive = alive_;
  pending_ = app_.loop().after(seconds(duration), [this, alive, info] {
    if (alive.expired()) return;
    pending_ = 0;
    // Both views stay in place until the slide has ended, so that they are seen moving down.
    if (inputView_) inputView_->removeFromSuperview();
    inputView_.reset();
    keyboard_->removeFromSuperview();
    post(didHideNotification, info);
  });
}

}  // namespace qzv
