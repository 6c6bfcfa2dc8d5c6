/*
 * Reduces a view tree to one 64-bit number, so that two states of a scene can be compared without
 * keeping a copy of either. The walk goes from parent to children and feeds each visible view's
 * shared properties, then those of its kind, into a running hash. The result depends on the order
 * of the values, so the sequence of the add calls is part of the fingerprint. A property that is
 * not added here can change without changing the number.
 */
#include "platform/render/SceneFingerprint.h"

#include "platform/render/SelfDrawing.h"
#include "platform/ui/image/Image.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ProgressBar.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/Slider.h"
#include "platform/ui/view/Switch.h"
#include "platform/ui/view/TextInput.h"
#include "platform/ui/view/TextView.h"

#include <cstring>
#include <string_view>

namespace qzv {
namespace {

// FNV-1a over the bytes of each value.
class Hasher {
 public:
  // Each byte is mixed in by exclusive or before the multiplication, which wraps modulo 2^64 as
  // unsigned arithmetic does. Earlier bytes affect all later steps, so swapping two different
  // values normally changes the result.
  void bytes(const void* data, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ at[i]) * 1099511628211ull;
  }
  // The bits count, not the numeric value: 0.0 and -0.0 compare equal but hash differently.
  void add(double v) { bytes(&v, sizeof v); }
  void add(int v) { bytes(&v, sizeof v); }
  void add(bool v) { add(v ? 1 : 0); }
  void add(std::uint64_t v) { bytes(&v, sizeof v); }
  // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
  // from "a" then "bc". A bare char pointer would choose the bool overload, so text has to arrive
  // as a string view.
  void add(std::string_view text) {
    add(static_cast<std::uint64_t>(text.size()));
    bytes(text.data(), text.size());
  }
  void add(const Rect& r) { add(r.x), add(r.y), add(r.width), add(r.height); }
  void add(const Point& p) { add(p.x), add(p.y); }
  void add(const Color& c) { add(c.red), add(c.green), add(c.blue), add(c.alpha); }
  // An in-memory picture counts by its id, not its address: a new picture
  // can be made where a freed one was.
  void add(const ImageRef& ref) {
    add(static_cast<int>(ref.source)), add(std::string_view(ref.value));
    add(ref.picture ? ref.picture->id() : std::uint64_t{0});
  }
  void add(const Font& font) { add(std::string_view(font.family)), add(font.size), add(font.bold); }
  void add(const StretchCaps& caps) { add(caps.left), add(caps.top); }
  void add(const ViewStyle& s) {
    // Whether a colour is set is hashed before the colour itself, so an unset background differs
    // from one set to a transparent colour.
    add(s.backgroundColor.has_value());
    if (s.backgroundColor) add(*s.backgroundColor);
    add(s.backgroundImage), add(static_cast<int>(s.backgroundFill)), add(s.backgroundCaps);
    add(s.borderWidth), add(s.borderColor), add(s.cornerRadius);
    add(s.opacity), add(s.clipsToBounds), add(s.font), add(s.textColor), add(static_cast<int>(s.textAlignment));
    add(static_cast<int>(s.lineBreak)), add(s.numberOfLines), add(s.lineHeight), add(static_cast<int>(s.contentMode));
    add(s.imageCaps);
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 1469598103934665603ull;
};

// Adds what only this kind of view shows. The casts are unchecked, so kind() must match the
// object's real class. With no default label, a compiler can warn when a new kind has no case.
void addKind(Hasher& h, const View& view) {
  switch (view.kind()) {
    case ViewKind::label: {
      const auto& label = static_cast<const Label&>(view);
      h.add(label.lineSpacing());
      for (const TextSpan& span : label.spans()) {
        h.add(static_cast<std::uint64_t>(span.start)), h.add(static_cast<std::uint64_t>(span.length));
        h.add(span.color.value_or(Color::clear())), h.add(span.font.value_or(Font{})), h.add(span.underline);
      }
      break;
    }
    case ViewKind::image: {
      const auto& image = static_cast<const ImageView&>(view);
      h.add(image.placeholder()), h.add(image.currentImage());
      break;
    }
    case ViewKind::button: {
      const auto& button = static_cast<const Button&>(view);
      h.add(static_cast<int>(button.state())), h.add(std::string_view(button.currentTitle()));
      h.add(button.currentTitleColor()), h.add(button.currentImage()), h.add(button.currentBackgroundImage());
      break;
    }
    case ViewKind::textField:
    case ViewKind::textView: {
      // Both kinds are read through their common base; only the text view adds its scroll offset.
      const auto& input = static_cast<const TextInput&>(view);
      h.add(std::string_view(input.displayText())), h.add(std::string_view(input.placeholder()));
      h.add(input.placeholderColor()), h.add(input.isFirstResponder());
      if (view.kind() == ViewKind::textView) h.add(static_cast<const TextView&>(view).contentOffset());
      break;
    }
    case ViewKind::switchControl: {
      const auto& control = static_cast<const Switch&>(view);
      h.add(control.isOn()), h.add(control.onTintColor()), h.add(control.isEnabled());
      break;
    }
    case ViewKind::slider:
      h.add(static_cast<const Slider&>(view).fraction());
      break;
    case ViewKind::spinner: {
      const auto& spinner = static_cast<const ActivitySpinner&>(view);
      // Only whether it is running and its style count here, not how far it has turned, so the
      // passing of time alone adds no change.
      h.add(spinner.isAnimating()), h.add(static_cast<int>(spinner.spinnerStyle()));
      break;
    }
    case ViewKind::pageIndicator: {
      const auto& dots = static_cast<const PageIndicator&>(view);
      h.add(dots.numberOfPages()), h.add(dots.currentPage()), h.add(dots.dotColor()), h.add(dots.currentDotColor());
      break;
    }
    case ViewKind::progressBar: {
      const auto& bar = static_cast<const ProgressBar&>(view);
      h.add(bar.progress()), h.add(bar.progressColor()), h.add(bar.trackColor());
      break;
    }
    case ViewKind::view:
    case ViewKind::scrollView:
      break;
  }
  // This is independent of the kind: any view that also implements SelfDrawing adds its version
  // number, which stands for content the hash cannot read itself.
  if (const auto* self = dynamic_cast<const SelfDrawing*>(&view)) h.add(self->contentVersion());
}

void addView(Hasher& h, const View& view) {
  h.add(static_cast<int>(view.kind())), h.add(view.isHidden());
  // A hidden view counts only by its kind and the hidden flag, so changes to its frame, content or
  // children leave the fingerprint as it was.
  if (view.isHidden()) return;
  h.add(view.frame()), h.add(view.boundsOrigin()), h.add(view.rotation()), h.add(view.style());
  h.add(std::string_view(view.text())), h.add(view.image());
  addKind(h, view);
  // The count keeps the nesting distinct. Without it, a view holding B, which holds C, would feed
  // the same sequence as a view holding B and C side by side.
  h.add(static_cast<std::uint64_t>(view.subviews().size()));
  for (const auto& child : view.subviews()) addView(h, *child);
}

}  // namespace

// Starts a fresh hash on each call and includes the root's own frame and style. Different scenes
// can in principle share a number, so equal results mean very probably, not certainly, equal
// scenes.
std::uint64_t SceneFingerprint::of(const View& root) {
  Hasher hasher;
  addView(hasher, root);
  return hasher.value();
}

}  // namespace qzv
