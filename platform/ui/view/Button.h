// A button: a title and pictures per control state (normal, highlighted,
// selected, disabled; a state without its own falls back to normal), the
// title in the style's font. A tap (touch-up-inside, and only that) runs
// the touchUpInside actions and raises the button's signal when it has one
// (the template's signal="commit").
//
// Owned by its superview; main-loop thread only.
#pragma once

#include "platform/ui/view/Control.h"

#include <array>
#include <optional>

namespace qzv {

class Button : public Control {
 public:
  Button();
  ViewKind kind() const override { return ViewKind::button; }

  void setTitle(std::string title, ControlState state = ControlState::normal);
  void setTitleColor(Color color, ControlState state = ControlState::normal);
  void setImage(ImageRef image, ControlState state);
  void setBackgroundImage(ImageRef image, ControlState state = ControlState::normal);
  // The normal-state picture (what "image:url(x.png)" sets on a button).
  void setImage(ImageRef image) override { setImage(std::move(image), ControlState::normal); }
  // The normal-state title (what a template's text or "text:" sets).
  void setText(std::string text) override { setTitle(std::move(text)); }

  using View::image;
  const std::string& title(ControlState state) const;
  const ImageRef& image(ControlState state) const;

  // What the renderer draws now, with the fallback to normal applied.
  const std::string& currentTitle() const;
  Color currentTitleColor() const;
  const ImageRef& currentImage() const;
  const ImageRef& currentBackgroundImage() const;

 protected:
  void touchUpInside(const Touch& touch) override;

 private:
  struct StateLook {
    std::optional<std::string> title;
    std::optional<Color> titleColor;
    std::optional<ImageRef> image;
    std::optional<ImageRef> backgroundImage;
  };
  StateLook& look(ControlState state) { return looks_[static_cast<std::size_t>(state)]; }
  const StateLook& look(ControlState state) const { return looks_[static_cast<std::size_t>(state)]; }
  template <class T>
  const T& pick(std::optional<T> StateLook::*member, const T& fallback) const;

  std::array<StateLook, 4> looks_;
};

}  // namespace qzv
