/*
 * Keeps one optional look per control state and works out from them what to draw. The setters
 * write a single state's slot, title() and image() read exactly one slot, and the getters for the
 * current look share pick(), which applies the fallback. A tap arrives through Control's touch
 * handling and leaves as a signal.
 */
#include "platform/ui/view/Button.h"

namespace qzv {

Button::Button() { declareClass("Button"); }

void Button::setTitle(std::string title, ControlState state) {
  // The View:: qualifier is needed: Button's own setText() calls setTitle(), so an unqualified
  // call would recurse without end.
  if (state == ControlState::normal) View::setText(title);
  look(state).title = std::move(title);
}

void Button::setTitleColor(Color color, ControlState state) { look(state).titleColor = color; }

void Button::setImage(ImageRef image, ControlState state) {
  if (state == ControlState::normal) View::setImage(image);
  look(state).image = std::move(image);
}

void Button::setBackgroundImage(ImageRef image, ControlState state) {
  look(state).backgroundImage = std::move(image);
}

const std::string& Button::title(ControlState state) const {
  static const std::string none;
  const auto& title = look(state).title;
  return title ? *title : none;
}

const ImageRef& Button::image(ControlState state) const {
  static const ImageRef none;
  const auto& image = look(state).image;
  return image ? *image : none;
}

template <class T>
const T& Button::pick(std::optional<T> StateLook::*member, const T& fallback) const {
  // A value that is set but empty still counts: a highlighted title of "" draws no text instead of
  // the normal title.
  if (const auto& own = look(state()).*member) return *own;
  if (const auto& normal = look(ControlState::normal).*member) return *normal;
  return fallback;
}

const std::string& Button::currentTitle() const {
  static const std::string none;
  return pick(&StateLook::title, none);
}

Color Button::currentTitleColor() const { return pick(&StateLook::titleColor, style().textColor); }

const ImageRef& Button::currentImage() const {
  static const ImageRef none;
  return pick(&StateLook::image, none);
}

const ImageRef& Button::currentBackgroundImage() const {
  static const ImageRef none;
  return pick(&StateLook::backgroundImage, none);
}

void Button::touchUpInside(const Touch&) {
  if (!signalName().empty()) raise(signalName());
}

}  // namespace qzv
